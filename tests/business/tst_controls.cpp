// Every control the design names in the reminder and memo windows: there, of its class, bound
// to its field, carrying its caption.
#include "DataModuleFixture.h"
#include "DesignedControls.h"
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "business/TFrmExchangeRate.h"
#include "business/TFrmMemo1.h"
#include "business/TfrmAlarm.h"
#include "business/TfrmItems.h"
#include "business/TfrmMemo.h"
#include "business/TfrmEndOperate.h"
#include "business/TfrmNewOperate.h"
#include "business/TfrmOperateDetail.h"
#include "business/TfrmEvolveTypeSet.h"
#include "business/TfrmOperateList.h"
#include "business/TfrmOperateNewStyle.h"
#include "business/TfrmSetOperateAttr.h"
#include "business/TfrmTypeConfirm.h"
#include "business/TfrmTypeSelect.h"
#include "datamodule/DMOrvane.h"

using namespace Qt::StringLiterals;
using designed::bound;
using designed::captioned;
using designed::named;

namespace {

// Qt class name shared by every button row in this file.
constexpr const char *Button = "QPushButton";

// The parts both memo windows share; bound: where the window binds its memo box itself.
void memoWindow(const QString &dataset, const QString &field)
{
    captioned({}, "QLabel", u"备注事项："_s);
    named(u"lblNotice"_s, "QLabel");
    // With an empty dataset the memo box is checked by name and class only; otherwise it is also
    // checked against its dataset and field.
    if (dataset.isEmpty())
        named(u"dxDBMemoGeneral"_s, "widgets::DBMemo");
    else
        bound(u"dxDBMemoGeneral"_s, "widgets::DBMemo", dataset, field);
    // A plain text box is expected next to the bound memo.
    named(u"dxMemoGeneral"_s, "QPlainTextEdit");
    captioned({}, Button, u"插入时间"_s);
    captioned({}, Button, u"获取附件"_s);
    captioned({}, Button, u"保存"_s);
}

} // namespace

// DataModuleFixture is inherited privately and supplies the shared data module that every window
// is built over.
class TestBusinessControls : public QObject, private DataModuleFixture
{
    Q_OBJECT
private slots:
    // One data module for all rows: the windows only show it.
    void initTestCase() { setUpDataModule(); }
    // Tears down what setUpDataModule made, once after all rows.
    void cleanupTestCase() { tearDownDataModule(); }

    void alarm_data()
    {
        // Columns come first, before any row in each data function.
        designed::addColumns();
        const QString alarm = u"tlbAlarm"_s;
        // A grid row gives a dataset but no field, because the grid is bound to the whole table.
        bound(u"dxDGAlarm"_s, "widgets::DBGrid", alarm);
        captioned({}, "QLabel", u"闹钟事项"_s);
        captioned({}, "QGroupBox", u"闹钟设置"_s);
        // Unnamed rows: these controls are found by class together with their dataset and field.
        bound({}, "widgets::DBTimeEdit", alarm, u"AlarmTime"_s);
        bound({}, "widgets::DBDateEdit", alarm, u"AlarmDate"_s);
        bound({}, "widgets::DBPickEdit", alarm, u"AlarmType"_s);
        bound({}, "widgets::DBMemo", alarm, u"AlarmMemo"_s);
        captioned({}, Button, u"添加"_s);
        captioned({}, Button, u"保存"_s);
        captioned({}, Button, u"删除"_s);
    }
    void alarm() { designed::verifyRow(built<business::TfrmAlarm>()); }

    void exchangeRate_data()
    {
        designed::addColumns();
        const QString rates = u"tlbExchangeRate"_s;
        bound(u"dxDBGrid1"_s, "widgets::DBGrid", rates);
        bound(u"dxDBEdtCurrID"_s, "widgets::DBEdit", rates, u"CurrID"_s);
        bound(u"dxDBEdtCurrName"_s, "widgets::DBEdit", rates, u"CurrName"_s);
        // Rate uses the numeric edit while the two text fields use DBEdit.
        bound(u"dxDBEdtRate"_s, "widgets::DBNumericEdit", rates, u"Rate"_s);
        captioned({}, "QLabel", u"币别代码："_s);
        captioned({}, "QLabel", u"币别名称："_s);
        // The caption keeps its inner spaces, as it appears in the window.
        captioned({}, "QLabel", u"汇    率："_s);
        captioned(u"btnAdd"_s, Button, u"添加"_s);
        captioned(u"btnSave"_s, Button, u"保存"_s);
        captioned(u"btnDelete"_s, Button, u"删除"_s);
    }
    void exchangeRate() { designed::verifyRow(built<business::TFrmExchangeRate>()); }

    void items_data()
    {
        designed::addColumns();
        const QString items = u"tlbOperateItems"_s;
        // This window binds to two datasets: the item fields to tlbOperateItems and the optional
        // reminder fields to tlbAlarm.
        const QString alarm = u"tlbAlarm"_s;
        captioned({}, "QLabel", u"业务项标识"_s);
        captioned(u"FlatButtonPrev"_s, Button, u"上一条"_s);
        captioned(u"FlatButtonNext"_s, Button, u"下一条"_s);
        captioned({}, "QGroupBox", u"记录第1条(必填内容)"_s);
        captioned({}, "QLabel", u"发生日期"_s);
        bound(u"dxDBExecTime"_s, "widgets::DBDateEdit", items, u"ExecDate"_s);
        captioned({}, "QLabel", u"事项描述"_s);
        bound(u"dxDBEdtDescription"_s, "widgets::DBEdit", items, u"ItemDescription"_s);
        captioned({}, "QLabel", u"收支情况"_s);
        bound(u"dxDBPKEdtInorOut"_s, "widgets::DBPickEdit", items, u"InOrOut"_s);
        captioned({}, "QLabel", u"金    额"_s);
        // The field name is given as ItemSun, the name this row checks the binding against.
        bound(u"dxDBCalcEdtSum"_s, "widgets::DBNumericEdit", items, u"ItemSun"_s);
        // The currency lookup has no caption row of its own.
        bound(u"dxDBLookupEdit1"_s, "widgets::DBLookupCombo", items, u"CurrID"_s);
        captioned(u"FlatButton1"_s, Button, u"汇率设置>>"_s);
        captioned({}, "QLabel", u"折人民币"_s);
        bound(u"dxDBEdit1"_s, "widgets::DBNumericEdit", items, u"RMB"_s);
        bound(u"dxDBEdtMemo"_s, "widgets::DBEdit", items, u"ItemMemo"_s);
        captioned({}, "QGroupBox", u"闹钟设置(选填内容)"_s);
        captioned({}, "QLabel", u"时    间"_s);
        // The reminder controls here bind to the same tlbAlarm fields as the reminder window.
        bound(u"dxDBTEdtAlarmTime"_s, "widgets::DBTimeEdit", alarm, u"AlarmTime"_s);
        captioned({}, "QLabel", u"日    期"_s);
        bound(u"dxDBAlarmDate"_s, "widgets::DBDateEdit", alarm, u"AlarmDate"_s);
        captioned({}, "QLabel", u"事    项"_s);
        bound(u"dxDBPickEdtAlarmType"_s, "widgets::DBPickEdit", alarm, u"AlarmType"_s);
        bound(u"dxDBEdtAlarmMemo"_s, "widgets::DBEdit", alarm, u"AlarmMemo"_s);
        // The captions include the & mnemonic marker, so the row compares it as part of the text.
        captioned(u"BitBtn3"_s, Button, u"继续添加(&A)"_s);
        captioned(u"BitBtn1"_s, Button, u"获取附件(&G)"_s);
        captioned(u"BitBtn2"_s, Button, u"保存(&S)"_s);
        captioned(u"BitBtn5"_s, Button, u"关  闭(&C)"_s);
    }
    void items() { designed::verifyRow(built<business::TfrmItems>()); }

    void memo_data()
    {
        designed::addColumns();
        // The plain memo window binds its memo box itself, so no dataset or field is given.
        memoWindow({}, {});
    }
    void memo() { designed::verifyRow(built<business::TfrmMemo>()); }

    void customerMemo_data()
    {
        designed::addColumns();
        // The customer memo window is checked against tlbCust.CustMemo.
        memoWindow(u"tlbCust"_s, u"CustMemo"_s);
    }
    void customerMemo() { designed::verifyRow(built<business::TFrmMemo1>()); }

    void newOperate_data()
    {
        designed::addColumns();
        const QString ops = u"tlbOperates"_s;
        named(u"pnOperate"_s, "QFrame");
        // The customer lookup is only named, not bound.
        named(u"dxLKEdtCustN_S"_s, "widgets::DBLookupCombo");
        bound(u"dxDBEdtCreateTime"_s, "widgets::DBDateEdit", ops, u"CreateTime"_s);
        bound(u"dxDBEdtOperateTitle"_s, "widgets::DBEdit", ops, u"OperateTitle"_s);
        bound(u"dxDBLEdtType"_s, "widgets::DBLookupCombo", ops, u"TypeID"_s);
        bound(u"dxDBLEdtOrigin"_s, "widgets::DBLookupCombo", ops, u"OriginID"_s);
        bound(u"dxDBLookupEdit1"_s, "widgets::DBLookupCombo", ops, u"Evolve"_s);
        bound(u"dxDBCalcEdtGoal"_s, "widgets::DBNumericEdit", ops, u"GoalAmount"_s);
        bound(u"dxDBSignDate"_s, "widgets::DBDateEdit", ops, u"SignDate"_s);
        bound(u"dxDBDateEdit1"_s, "widgets::DBDateEdit", ops, u"PaymentDate"_s);
        bound(u"dxDBCalcEdtPayment"_s, "widgets::DBNumericEdit", ops, u"PaymentAmount"_s);
        bound(u"dxDGOperate"_s, "widgets::DBGrid", ops);
        // The items grid is a GroupedGrid over tlbOperateItems, while the grid above it shows
        // tlbOperates.
        bound(u"dxDGOperateItems"_s, "widgets::GroupedGrid", u"tlbOperateItems"_s);
        // Adds one unnamed label row for each of the ten captions.
        for (const QString &label : {u"客户名称"_s, u"建档日期"_s, u"业务标题"_s, u"业务类型"_s, u"业务来源"_s,
                                     u"业务进展"_s, u"合同金额"_s, u"签约日期"_s, u"付款期限"_s, u"预计毛利"_s})
            captioned({}, "QLabel", label);
        captioned({}, "QGroupBox", u"业务流"_s);
        captioned(u"fbtnNewOperate"_s, Button, u"新建业务"_s);
        captioned(u"fbtnOperateSave"_s, Button, u"保存"_s);
        captioned(u"fbtnDelOperate"_s, Button, u"删除"_s);
        captioned(u"fbtnOperateMemo"_s, Button, u"详情"_s);
        captioned(u"fbtnAddItem"_s, Button, u"添加事项"_s);
        // Two buttons carry the caption 删除; their names keep them apart.
        captioned(u"fbtnDelItem"_s, Button, u"删除"_s);
        captioned(u"fbtnGetFiles"_s, Button, u"获取附件"_s);
        captioned(u"fbtnFinalCase"_s, Button, u"业务完成"_s);
    }
    void newOperate() { designed::verifyRow(built<business::TfrmNewOperate>()); }

    void operateDetail_data()
    {
        designed::addColumns();
        const QString ops = u"tlbOperates"_s;
        // As in the new-business window, the customer lookup is checked by name and class only.
        named(u"dxLKEdtCustN_S"_s, "widgets::DBLookupCombo");
        bound(u"dxDBEdtCreateTime"_s, "widgets::DBDateEdit", ops, u"CreateTime"_s);
        bound(u"dxDBTitle"_s, "widgets::DBEdit", ops, u"OperateTitle"_s);
        bound(u"dxDBOperateNO"_s, "widgets::DBEdit", ops, u"Operatenum"_s);
        bound(u"dxDBLookupType"_s, "widgets::DBLookupCombo", ops, u"TypeID"_s);
        bound(u"dxDBLookupOrigin"_s, "widgets::DBLookupCombo", ops, u"OriginID"_s);
        bound(u"dxDBLookupEdit1"_s, "widgets::DBLookupCombo", ops, u"Evolve"_s);
        // This box is bound to GoalAmount, the same field as dxDBCalcEdtGoal in the new-business
        // window.
        bound(u"dxDBPayMount"_s, "widgets::DBNumericEdit", ops, u"GoalAmount"_s);
        bound(u"dxDBviaDate"_s, "widgets::DBDateEdit", ops, u"SignDate"_s);
        bound(u"dxDBStartDate"_s, "widgets::DBDateEdit", ops, u"DeliverDate"_s);
        bound(u"dxDBEndDate"_s, "widgets::DBDateEdit", ops, u"PaymentDate"_s);
        bound(u"dxDBEditGotmoney"_s, "widgets::DBNumericEdit", ops, u"Gotmoney"_s);
        bound(u"dxDBEditResidualMoney"_s, "widgets::DBNumericEdit", ops, u"ResidualMoney"_s);
        bound(u"dxDBEdit4"_s, "widgets::DBEdit", ops, u"BargainNo"_s);
        bound(u"dxDBSpec"_s, "widgets::DBEdit", ops, u"GoodsType"_s);
        bound(u"dxDBCalcEdit1"_s, "widgets::DBNumericEdit", ops, u"PaymentAmount"_s);
        // The ratio label is only named; its text is not checked.
        named(u"lblRatio"_s, "QLabel");
        bound(u"dxDBEdit5"_s, "widgets::DBEdit", ops, u"PaymentMode"_s);
        bound(u"dxDBEdit6"_s, "widgets::DBEdit", ops, u"Linkmans"_s);
        // The business memo is a DBMemo bound to OperateMemo.
        bound(u"dxMemoCust"_s, "widgets::DBMemo", ops, u"OperateMemo"_s);
        captioned({}, "QLabel", u"毛利率"_s);
        captioned({}, "QLabel", u"联络人"_s);
        captioned(u"FbtnAddTime"_s, Button, u"插入时间"_s);
        captioned(u"FbtnLarge"_s, Button, u"放大"_s);
        captioned(u"BitBtn1"_s, Button, u"保存(&S)"_s);
        captioned(u"BitBtn2"_s, Button, u"打印"_s);
        captioned(u"BitBtn3"_s, Button, u"获取附件(&G)"_s);
        captioned(u"BitBtn4"_s, Button, u"帮助(&H)"_s);
        captioned(u"BitBtn5"_s, Button, u"关闭(&C)"_s);
    }
    void operateDetail() { designed::verifyRow(built<business::TfrmOperateDetail>()); }

    void endOperate_data()
    {
        designed::addColumns();
        // The radio group is a QGroupBox holding four radio buttons, each checked by caption.
        captioned(u"RadioGroup1"_s, "QGroupBox", u"完成情况"_s);
        captioned({}, "QRadioButton", u"完成－合同履行完毕"_s);
        captioned({}, "QRadioButton", u"中止－合同因故中止,待继续履行"_s);
        captioned({}, "QRadioButton", u"解除－双方同意解除合同"_s);
        captioned({}, "QRadioButton", u"纠纷－合同产生法律纠纷"_s);
        captioned(u"BitBtn1"_s, Button, u"确定"_s);
        captioned(u"BitBtn2"_s, Button, u"关闭"_s);
    }
    void endOperate() { designed::verifyRow(built<business::TfrmEndOperate>()); }
    void operateList_data()
    {
        designed::addColumns();
        // The list window's panel is checked only as a QWidget.
        named(u"pnOperateList"_s, "QWidget");
        captioned({}, "QLabel", u"从"_s);
        // The date and pick boxes are only named: they filter the list and are not bound to a
        // field.
        named(u"dxDateEdit1"_s, "widgets::DBDateEdit");
        captioned({}, "QLabel", u"到"_s);
        named(u"dxDateEdit2"_s, "widgets::DBDateEdit");
        named(u"dxPickEdit1"_s, "widgets::DBPickEdit");
        captioned(u"FlatButton1"_s, Button, u"刷新"_s);
        named(u"bnum"_s, "QLabel");
        // The list grid is bound to the QryOperateList query rather than to a table.
        bound(u"dxDBGridOperateList"_s, "widgets::GroupedGrid", u"QryOperateList"_s);
    }
    void operateList() { designed::verifyRow(built<business::TfrmOperateList>()); }

    void setOperateAttr_data()
    {
        designed::addColumns();
        const QString types = u"tlbType"_s;
        const QString origins = u"tlbOrigin"_s;
        // The two tab pages are checked only as widgets.
        named(u"dxTabSheet1"_s, "QWidget");
        named(u"dxTabSheet2"_s, "QWidget");
        bound(u"dxDBGrid1"_s, "widgets::DBGrid", types);
        bound(u"dxDBGrid2"_s, "widgets::DBGrid", origins);
        named(u"Panel6"_s, "QWidget");
        captioned({}, "QLabel", u"请选择业务大类："_s);
        // The field name FristTypeName is given as it stands.
        bound(u"dxDBPickEdtFristType"_s, "widgets::DBPickEdit", types, u"FristTypeName"_s);
        captioned(u"FlatButtonNewStyle"_s, Button, u"新增大类>>"_s);
        captioned({}, "QLabel", u"输入小类简称："_s);
        bound(u"dxDBEdtTypeName_S"_s, "widgets::DBEdit", types, u"OperateTypeName_S"_s);
        captioned({}, "QLabel", u"（不超过5个汉字）"_s);
        captioned({}, "QLabel", u"业务类型全称："_s);
        bound(u"dxDBEdtTypeName"_s, "widgets::DBEdit", types, u"OperateTypeName"_s);
        captioned(u"btnTypeAdd"_s, Button, u"添加"_s);
        captioned(u"btnTypeSave"_s, Button, u"保存"_s);
        captioned(u"btnTypeDelete"_s, Button, u"删除"_s);
        named(u"Panel7"_s, "QWidget");
        captioned({}, "QLabel", u"业务来源名称："_s);
        bound(u"dxDBEdtOriginName"_s, "widgets::DBEdit", origins, u"OperateOriginName"_s);
        captioned({}, "QLabel", u"业务来源显示颜色："_s);
        bound(u"dxDBPickEdtOriginColor"_s, "widgets::DBPickEdit", origins, u"PointColor"_s);
        // A ColourSwatch sits next to the colour pick box.
        named(u"shpOriginColor"_s, "business::ColourSwatch");
        captioned(u"btnOriginAdd"_s, Button, u"添加"_s);
        captioned(u"btnOriginSave"_s, Button, u"保存"_s);
        captioned(u"btnOriginDelete"_s, Button, u"删除"_s);
    }
    void setOperateAttr() { designed::verifyRow(built<business::TfrmSetOperateAttr>()); }

    void operateNewStyle_data()
    {
        designed::addColumns();
        const QString groups = u"QryTypeColor"_s;
        // The new-style window works on the QryTypeColor query.
        bound(u"dxDBGrid1"_s, "widgets::DBGrid", groups);
        captioned({}, "QLabel", u"业务类型："_s);
        bound(u"dxDBEdtFristTypeName"_s, "widgets::DBEdit", groups, u"FristTypeName"_s);
        captioned({}, "QLabel", u"显示颜色："_s);
        bound(u"dxDBPickEdtPointColor"_s, "widgets::DBPickEdit", groups, u"PointColor"_s);
        named(u"shpColor"_s, "business::ColourSwatch");
        captioned(u"btnAdd"_s, Button, u"添加"_s);
        captioned(u"btnSave"_s, Button, u"保存"_s);
        captioned(u"btnDelete"_s, Button, u"删除"_s);
    }
    void operateNewStyle() { designed::verifyRow(built<business::TfrmOperateNewStyle>()); }

    void evolveTypeSet_data()
    {
        designed::addColumns();
        // Both the grid and the edit box use tlbEvolveType.
        bound(u"dxDBGrid1"_s, "widgets::DBGrid", u"tlbEvolveType"_s);
        captioned({}, "QLabel", u"业务进展："_s);
        bound(u"dxDBEdtEvolveName"_s, "widgets::DBEdit", u"tlbEvolveType"_s, u"EvolveName"_s);
        captioned(u"btnAdd"_s, Button, u"添加"_s);
        captioned(u"btnSave"_s, Button, u"保存"_s);
        captioned(u"btnDelete"_s, Button, u"删除"_s);
    }
    void evolveTypeSet() { designed::verifyRow(built<business::TfrmEvolveTypeSet>()); }

    void typeSelect_data()
    {
        designed::addColumns();
        // These labels are found by both name and caption.
        captioned(u"Label1"_s, "QLabel", u"在您第一次使用本软件时，首先请您仔细阅读本软件的"_s);
        captioned(u"Label7"_s, "QLabel", u"情况进行[业务类型]的设置："_s);
        captioned(u"RadioGroup1"_s, "QGroupBox", u"公司类型"_s);
        captioned({}, "QRadioButton", u"广告公司"_s);
        captioned({}, "QRadioButton", u"律师事务所"_s);
        named(u"Memo1"_s, "QPlainTextEdit");
        captioned(u"btnNext"_s, Button, u"下一步"_s);
        captioned(u"btnCustom"_s, Button, u"自定义公司类型"_s);
    }
    void typeSelect() { designed::verifyRow(built<business::TfrmTypeSelect>()); }

    void typeConfirm_data()
    {
        designed::addColumns();
        captioned({}, "QLabel", u"您的公司类型是："_s);
        // The caption checked here equals the company name passed to the window in typeConfirm.
        captioned(u"lblCompanyType"_s, "QLabel", u"律师事务所"_s);
        captioned({}, "QLabel", u"系统预设置的业务类型如下："_s);
        named(u"Memo1"_s, "QPlainTextEdit");
        captioned(u"btnPrior"_s, Button, u"上一步"_s);
        captioned(u"btnOK"_s, Button, u"确定"_s);
    }
    // Built directly with extra constructor arguments instead of through built; the temporary
    // unique_ptr lives until the end of the full expression, so the window exists throughout
    // verifyRow and is destroyed right after it.
    void typeConfirm() { designed::verifyRow(std::make_unique<business::TfrmTypeConfirm>(*m_dm, 8, u"律师事务所"_s).get()); }
};

QTEST_MAIN(TestBusinessControls)
#include "tst_controls.moc"
