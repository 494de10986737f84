#pragma once
#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db { class Dataset; }
namespace datamodule { class TDMOrvane; }

namespace shell {

// Backup and restore of the data folder and the attachment tree. The window's caption decides
// the task ("备份数据库" or "恢复数据库"); the commands set it up through setUpBackup/setUpRestore.
class TfrmOperateDatabase : public QDialog
{
    Q_OBJECT
public:
    // dm: the datasets closed while the files are copied (none without one).
    explicit TfrmOperateDatabase(datamodule::TDMOrvane *dm, QWidget *parent = nullptr);

    static QString backupCaption();  // "备份数据库"
    static QString restoreCaption(); // "恢复数据库"
    void setUpBackup();
    void setUpRestore();

    // The data module's datasets each task closes and the backup reopens, in their orders.
    static QList<db::Dataset *> backupCloseOrder(const datamodule::TDMOrvane &dm);
    static QList<db::Dataset *> backupReopenOrder(const datamodule::TDMOrvane &dm);
    static QList<db::Dataset *> restoreCloseOrder(const datamodule::TDMOrvane &dm);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUp(const QString &caption, const QString &label);
    void Button1Click();
    void Button2Click();
    bool exportServerDatabase(const QString &backupDataFolder);
    void backup();
    void restore();

    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *Button2;
    QPushButton *Button1;
    QPushButton *BtnClose;
    QPointer<datamodule::TDMOrvane> m_dm;
};

// The commands "数据备份" and "数据恢复": a new window set up for the task, shown modally.
void runBackupCommand(datamodule::TDMOrvane *dm, QWidget *parent);
void runRestoreCommand(datamodule::TDMOrvane *dm, QWidget *parent);

} // namespace shell
