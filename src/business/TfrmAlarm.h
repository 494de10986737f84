#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

namespace db { class Table; }
namespace datamodule { class TDMOrvane; }
namespace widgets {
class DBDateEdit;
class DBGrid;
class DBMemo;
class DBPickEdit;
class DBTimeEdit;
} // namespace widgets

namespace business {

// "闹钟设置": the reminders of the data module's tlbAlarm in a grid, with boxes for the
// current one. Shows whatever reminder tlbAlarm stands on; construct and exec().
class TfrmAlarm : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAlarm(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);

    // The kinds offered in the kind box, and the shorter list of the grid's kind column.
    static QStringList alarmKinds();
    static QStringList gridKinds();

    void done(int result) override;

    // The line above the grid: how many reminders fall on today and tomorrow, e.g.
    // "今天有 2 项闹钟事项，明天有 1 项。"; empty when none does.
    static QString dueText(int today, int tomorrow);
    // One due reminder under that line: "今天 10:30 电话联系：客户“华信”，业务“年度画册”"; one
    // set in this window, without a business record, shows its memo instead.
    struct DueReminder
    {
        bool tomorrow;
        QString time, kind, customer, business, memo;
    };
    static QString dueLine(const DueReminder &due);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fbtnAddClick();
    void fbtnSaveClick();
    void fbtnDeleteClick();

    void showDue();

    db::Table *m_alarm;
    QLabel *lblDue;
    widgets::DBGrid *dxDGAlarm;
    widgets::DBTimeEdit *dxDBTimeAlarm;
    widgets::DBDateEdit *dxDBDateAlarm;
    widgets::DBPickEdit *dxDBPickAlarmType;
    widgets::DBMemo *dxDBMemoAlarm;
    QPushButton *fbtnAdd;
    QPushButton *fbtnSave;
    QPushButton *fbtnDelete;
};

} // namespace business
