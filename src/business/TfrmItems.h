#pragma once
#include <QDialog>
#include <QStringList>

class QPushButton;

namespace db { class Table; }
namespace datamodule { class TDMOrvane; }
namespace widgets {
class DataEditor;
class DBDateEdit;
class DBEdit;
class DBLookupCombo;
class DBNumericEdit;
class DBPickEdit;
class DBTimeEdit;
} // namespace widgets

namespace business {

// "添加业务项": one item of the current business record (the data module's tlbOperateItems,
// detail of tlbOperates) with its optional reminder in tlbAlarm.
class TfrmItems : public QDialog
{
    Q_OBJECT
public:
    // NewItem starts a new item on showing; CurrentItem opens the item the dataset stands on,
    // with its reminder (a double click on the business page's item grid).
    enum class Start { NewItem, CurrentItem };

    explicit TfrmItems(datamodule::TDMOrvane &dm, Start start = Start::NewItem, QWidget *parent = nullptr);

    static QStringList inOrOutKinds();  // "收入", "支出", "无收支"
    static QStringList reminderKinds(); // the shorter list of this dialog

    // Closing without "保存" keeps nothing unsaved: typed changes are asked about
    // ("是否保存修改？"), a new item nobody typed into is dropped.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BitBtn2Click(); // 保存(&S)
    void BitBtn3Click(); // 继续添加(&A)
    void BitBtn1Click(); // 获取附件(&G)
    void FlatButtonPrevClick();
    void FlatButtonNextClick();
    void FlatButton1Click(); // 汇率设置>>

    void startItem();
    // True when the dialog may close: the changes saved or dropped as the user answered.
    bool keepOrDropOnClose();
    void dropPending();
    // The save steps, in one transaction; true when the reminder group was filled. Throws when
    // the store refuses, leaving both records as typed.
    bool saveSteps();
    bool reminderFilled();
    // Shows the current item's reminder, or an empty reminder group when it has none.
    void showItemReminder();
    void emptyReminder();
    void convert();

    datamodule::TDMOrvane &m_dm;
    db::Table *m_items;
    db::Table *m_alarm;
    Start m_start;
    bool m_started = false;

    widgets::DBDateEdit *dxDBExecTime;
    widgets::DBEdit *dxDBEdtDescription;
    widgets::DBPickEdit *dxDBPKEdtInorOut;
    widgets::DBNumericEdit *dxDBCalcEdtSum;
    widgets::DBLookupCombo *dxDBLookupEdit1;
    widgets::DBNumericEdit *dxDBEdit1;
    widgets::DBEdit *dxDBEdtMemo;
    widgets::DBTimeEdit *dxDBTEdtAlarmTime;
    widgets::DBDateEdit *dxDBAlarmDate;
    widgets::DBPickEdit *dxDBPickEdtAlarmType;
    widgets::DBEdit *dxDBEdtAlarmMemo;
    QPushButton *FlatButtonPrev;
    QPushButton *FlatButtonNext;
    QPushButton *FlatButton1;
    QPushButton *BitBtn3;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn5;
};

} // namespace business
