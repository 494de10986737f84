#pragma once
#include "customers/FindStatements.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace datamodule { class TDMOrvane; }
namespace widgets {
class DBDateEdit;
class DBGrid;
} // namespace widgets

namespace customers {

struct FindKindLayout;

// "查询": searches customers, business records, their items ("业务流") or contact persons by
// typed conditions, and opens, deletes or prints what it found. Construct and exec().
class TfrmFind : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFind(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);

    QComboBox *FlatComboBoxFind;
    QLabel *lblCondition, *lblCondition2, *lblCondition3, *Label4, *Label5, *Label6, *Label7, *lblStartDate,
        *lblEndDate, *LblResult;
    QLineEdit *fedtCondition, *fedtCondition2, *fedtCondition3, *FlatEdit1, *FlatEdit2, *FlatEdit3, *FlatEdit4;
    widgets::DBDateEdit *startdate, *enddate;
    widgets::DBGrid *dxDBGrid1;
    QPushButton *FlatButton, *BitBtn1, *BitBtn3, *BitBtn4, *BitBtn2;

    void FlatComboBoxFindChange();
    void FlatButtonClick(); // "开始查询(&F)"
    bool BitBtn1Click();    // "打开"; true when a result was opened
    void BitBtn3Click();    // "删除"
    void BitBtn4Click();    // "打印"

signals:
    // A customer or contact result was opened: the customer page shows it.
    void customerOpened(const QString &shortName, const QString &createTimeText);
    // A business record or item result was opened: the business page shows it.
    void businessOpened(const QString &shortName, const QString &createTimeText);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    std::optional<FindKind> chosenKind() const;
    FindConditions conditions() const;
    void search();
    void showKind(const FindKindLayout &layout);
    void run(const std::function<void()> &handler);

    datamodule::TDMOrvane &m_dm;
    std::optional<FindKind> m_lastKind;           // what "打开" and "删除" act on
    std::optional<FindStatement> m_lastStatement; // what "打印" prints
    bool m_awayToOwnWindow = false;               // deactivated by a message box or preview of ours
};

} // namespace customers
