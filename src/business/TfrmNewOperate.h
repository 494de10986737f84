#pragma once
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace datamodule { class TDMOrvane; }
namespace widgets {
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupCombo;
class DBNumericEdit;
class GroupedGrid;
} // namespace widgets

namespace business {

// "业务档案", the business page: the main fields of the current business record (tlbOperates,
// detail of tlbCust), the customer's business records and the items of the current one
// (tlbOperateItems). Never shown as a window: the main window puts pnOperate into its business
// tab. The boxes follow the shared datasets.
class TfrmNewOperate : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmNewOperate(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);
    ~TfrmNewOperate() override;

    // The main window showed the business tab: the customer box shows the current customer,
    // "添加事项" follows whether a record is shown, "新建业务" and "保存" are enabled.
    void pageEntered();

    // Handlers of the page's buttons.
    void fbtnNewOperateClick();
    void fbtnOperateSaveClick();
    void fbtnDelOperateClick();
    void fbtnOperateMemoClick(); // 详情
    void fbtnAddItemClick();
    void fbtnDelItemClick();
    void fbtnGetFilesClick();
    void fbtnFinalCaseClick();
    // The item grid: a double click opens the item dialog on that item; "闹钟" its reminder.
    void itemDoubleClicked(int row);
    void alarmClicked(int row);

    // The attachment path (customer path + "\" + title) of the record whose title was last
    // left in the title box; the detail window saves into it too.
    QString OperateFolder;

    QWidget *pnOperate; // the content, moved into the main window's business tab

    widgets::DBLookupCombo *dxLKEdtCustN_S;
    widgets::DBDateEdit *dxDBEdtCreateTime;
    widgets::DBEdit *dxDBEdtOperateTitle;
    widgets::DBLookupCombo *dxDBLEdtType, *dxDBLEdtOrigin, *dxDBLookupEdit1;
    widgets::DBNumericEdit *dxDBCalcEdtGoal, *dxDBCalcEdtPayment;
    widgets::DBDateEdit *dxDBSignDate, *dxDBDateEdit1;
    widgets::DBGrid *dxDGOperate;
    widgets::GroupedGrid *dxDGOperateItems;
    QPushButton *fbtnNewOperate, *fbtnOperateSave, *fbtnDelOperate, *fbtnOperateMemo, *fbtnAddItem, *fbtnDelItem,
        *fbtnGetFiles, *fbtnFinalCase;

signals:
    // The customer box's text changed: the main window captions the customer tab with it.
    void customerBoxTextChanged(const QString &text);
    // A customer was chosen in the customer box: the customer page shows its creation date and
    // enables "保存客户".
    void customerChosen(const QString &createTimeText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBoxes();
    QWidget *buildItems();
    void wireRules();
    // Saving: the two required boxes, then the title's folder name; false (the user told why)
    // when the record may not be saved.
    bool checksPass();
    // The title-on-entry rule when the title box is left.
    void titleLeft();
    // The customer's folder, or the root when it has none.
    QString customerFolder() const;
    void openLists();
    void customerPopupHidden();
    void operateRowClicked();
    void run(const std::function<void()> &handler);

    datamodule::TDMOrvane &m_dm;
    QPointer<QWidget> m_panel;
    QString m_titleOnEntry;
    bool m_customerPopup = false;
};

} // namespace business
