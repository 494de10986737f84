/*
 * Edits the current tlbOperates record in a dialog built on RecordDetailDialog: a customer box and
 * one bound editor per business field, laid out in two groups above the memo and chained for the
 * Enter key. Saving checks the required boxes, posts, plays the save sound, points the attachment
 * panel at the record's folder and only then closes. The "毛利率" label is recomputed from the
 * contract and profit amounts as they are typed, and checked with a warning when the profit box is
 * left. Printing fills a report template from the boxes' shown texts. The memo actions push the
 * memo box's pending text into the record before they stamp or enlarge it.
 */
#include "business/TfrmOperateDetail.h"

#include "business/MemoStamp.h"
#include "business/OperateEditors.h"
#include "business/OperateRules.h"
#include "business/TfrmMemo.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "platform/report/ReportEngine.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBNumericEdit.h"
#include "platform/widgets/EnterChain.h"
#include "platform/widgets/FormBuilders.h"
#include "platform/widgets/RecordActions.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace business {

// The base dialog takes the caption and "BitBtn1" as the object name of its save button, which
// saveButton() then returns.
TfrmOperateDetail::TfrmOperateDetail(datamodule::TDMOrvane &dm, const QString &operateFolder, QWidget *parent)
    : RecordDetailDialog(dm, u"编辑业务详情"_s, u"BitBtn1"_s, 0, parent), m_dm(dm), m_operateFolder(operateFolder)
{
    setObjectName(u"frmOperateDetail"_s);
    // BitBtn1 holds the base dialog's own save button, and save() runs BitBtn1Click.
    BitBtn1 = saveButton();
    db::Table *ops = dm.tlbOperates;
    using widgets::form::editor;
    // The customer box is not bound to ops here; showEvent sets its key to the current customer.
    dxLKEdtCustN_S = editors::customerBox(u"dxLKEdtCustN_S"_s, dm);
    dxDBEdtCreateTime = editor<widgets::DBDateEdit>(u"dxDBEdtCreateTime"_s, ops, u"CreateTime"_s);
    dxDBTitle = editor<widgets::DBEdit>(u"dxDBTitle"_s, ops, u"OperateTitle"_s);
    dxDBOperateNO = editor<widgets::DBEdit>(u"dxDBOperateNO"_s, ops, u"Operatenum"_s);
    dxDBLookupType = editors::typeBox(u"dxDBLookupType"_s, dm, ops);
    dxDBLookupOrigin = editors::originBox(u"dxDBLookupOrigin"_s, dm, ops);
    dxDBLookupEdit1 = editors::evolveBox(u"dxDBLookupEdit1"_s, dm, ops);
    dxDBPayMount = editor<widgets::DBNumericEdit>(u"dxDBPayMount"_s, ops, u"GoalAmount"_s);
    dxDBPayMount->setRefusesNegative(true); // a contract is never worth less than nothing
    dxDBviaDate = editor<widgets::DBDateEdit>(u"dxDBviaDate"_s, ops, u"SignDate"_s);
    dxDBStartDate = editor<widgets::DBDateEdit>(u"dxDBStartDate"_s, ops, u"DeliverDate"_s);
    dxDBEndDate = editor<widgets::DBDateEdit>(u"dxDBEndDate"_s, ops, u"PaymentDate"_s);
    dxDBEditGotmoney = editor<widgets::DBNumericEdit>(u"dxDBEditGotmoney"_s, ops, u"Gotmoney"_s);
    dxDBEditResidualMoney = editor<widgets::DBNumericEdit>(u"dxDBEditResidualMoney"_s, ops, u"ResidualMoney"_s);
    dxDBEdit4 = editor<widgets::DBEdit>(u"dxDBEdit4"_s, ops, u"BargainNo"_s);
    dxDBSpec = editor<widgets::DBEdit>(u"dxDBSpec"_s, ops, u"GoodsType"_s);
    dxDBCalcEdit1 = editor<widgets::DBNumericEdit>(u"dxDBCalcEdit1"_s, ops, u"PaymentAmount"_s);
    lblRatio = new QLabel;
    lblRatio->setObjectName(u"lblRatio"_s);
    dxDBEdit5 = editor<widgets::DBEdit>(u"dxDBEdit5"_s, ops, u"PaymentMode"_s);
    dxDBEdit6 = editor<widgets::DBEdit>(u"dxDBEdit6"_s, ops, u"Linkmans"_s);
    dxMemoCust = editor<widgets::DBMemo>(u"dxMemoCust"_s, ops, u"OperateMemo"_s);
    // Tab is typed into the memo text instead of moving focus to the next widget.
    dxMemoCust->setTabChangesFocus(false);
    // The four amount boxes share editors::amountFormat().
    for (widgets::DBNumericEdit *amount : {dxDBPayMount, dxDBEditGotmoney, dxDBEditResidualMoney, dxDBCalcEdit1})
        amount->setDisplayFormat(editors::amountFormat());
    // Written by the business page's "详情" from the income items.
    dxDBEditGotmoney->setReadOnly(true);
    dxDBEditResidualMoney->setReadOnly(true);

    using widgets::form::addPair;
    using widgets::form::addWide;
    using widgets::form::caption;
    // addWide lets a box span the whole row; addPair(g, row, column) puts two caption-box pairs
    // side by side on a row.
    QGridLayout *g = addGroup(u"业务资料"_s);
    addWide(g, 0, caption(u"客户名称"_s), dxLKEdtCustN_S);
    addWide(g, 1, caption(u"业务标题"_s), dxDBTitle);
    addPair(g, 2, 0, caption(u"建档日期"_s), dxDBEdtCreateTime);
    addPair(g, 2, 1, caption(u"业务编号"_s), dxDBOperateNO);
    addPair(g, 3, 0, caption(u"业务类型"_s), dxDBLookupType);
    addPair(g, 3, 1, caption(u"业务来源"_s), dxDBLookupOrigin);
    addPair(g, 4, 0, caption(u"业务进展"_s), dxDBLookupEdit1);

    g = addGroup(u"合同与货款"_s);
    addPair(g, 0, 0, caption(u"合同金额"_s), dxDBPayMount);
    addPair(g, 0, 1, caption(u"签约日期"_s), dxDBviaDate);
    addPair(g, 1, 0, caption(u"交货日期"_s), dxDBStartDate);
    addPair(g, 1, 1, caption(u"付款期限"_s), dxDBEndDate);
    addPair(g, 2, 0, caption(u"已收货款"_s), dxDBEditGotmoney);
    addPair(g, 2, 1, caption(u"未收货款"_s), dxDBEditResidualMoney);
    addPair(g, 3, 0, caption(u"合同编号"_s), dxDBEdit4);
    addPair(g, 3, 1, caption(u"货品规格"_s), dxDBSpec);
    addPair(g, 4, 0, caption(u"预计毛利"_s), dxDBCalcEdit1);
    addPair(g, 4, 1, caption(u"毛利率"_s), lblRatio);
    addPair(g, 5, 0, caption(u"付款方式"_s), dxDBEdit5);
    addPair(g, 5, 1, caption(u"联络人"_s), dxDBEdit6);

    addMemo(dxMemoCust);
    resize(640, 600);

    // Enter moves through the boxes in this order, from the customer box to the memo.
    widgets::EnterChain::install({dxLKEdtCustN_S, dxDBEdtCreateTime, dxDBTitle, dxDBOperateNO, dxDBLookupType,
                                  dxDBLookupOrigin, dxDBLookupEdit1, dxDBPayMount, dxDBviaDate, dxDBStartDate,
                                  dxDBEndDate, dxDBEditGotmoney, dxDBEditResidualMoney, dxDBEdit4, dxDBSpec,
                                  dxDBCalcEdit1, dxDBEdit5, dxDBEdit6, dxMemoCust});
    // The lambda passed here is empty, so nothing extra runs after the customer box moves the
    // customer.
    editors::moveCustomerWithList(dxLKEdtCustN_S, dm, [] {});
    // Leaving "预计毛利" runs the check with warn set; sys::guarded reports anything thrown inside it.
    connect(dxDBCalcEdit1, &widgets::DBNumericEdit::exited, this,
            [this] { sys::guarded(this, [this] { showGrossMargin(true); }); });
    // "毛利率" follows both amounts as they are typed (and as a record shows them).
    for (widgets::DBNumericEdit *box : {dxDBPayMount, dxDBCalcEdit1})
        connect(box, &QLineEdit::textChanged, lblRatio, [this] { showGrossMargin(false); });
}

// Runs on each showing. When tlbCust is closed or empty, the customer box keeps its value.
void TfrmOperateDetail::showEvent(QShowEvent *event)
{
    RecordDetailDialog::showEvent(event);
    const db::Table &cust = *m_dm.tlbCust;
    if (cust.isActive() && !cust.isEmpty())
        dxLKEdtCustN_S->setKeyValue(cust.field(u"CustNo"_s).value());
}

// The creation date is trimmed, so a date box that holds only spaces counts as empty.
bool TfrmOperateDetail::requiredFilled()
{
    return widgets::form::requiredFilled({
        {dxDBLookupOrigin, dxDBLookupOrigin->text(), u"请输入业务来源！"_s},
        {dxDBTitle, dxDBTitle->text(), u"请输入业务标题！"_s},
        {dxDBLookupType, dxDBLookupType->text(), u"请输入业务类型！"_s},
        {dxDBLookupEdit1, dxDBLookupEdit1->text(), u"请输入业务进展！"_s},
        {dxDBEdtCreateTime, dxDBEdtCreateTime->text().trimmed(), u"请输入建档日期！"_s},
    });
}

void TfrmOperateDetail::BitBtn1Click()
{
    if (!requiredFilled())
        return;
    // requiredFilled has already returned true at this point, so an empty required box never
    // reaches the post.
    db::Table &ops = *m_dm.tlbOperates;
    // A refused post throws: the error is reported and the window stays open.
    widgets::saveRecord(ops);
    sys::sound().play(datamodule::AppPath + u"data/SaveWav.wav"_s);
    // The record's stored AccessoryPath wins. When it is empty, the folder passed in at
    // construction is used. The result of ensureOperateFolder is what the attachment panel shows.
    const QString stored = ops.field(u"AccessoryPath"_s).asString();
    m_dm.syncAttachmentPanel(ensureOperateFolder(stored.isEmpty() ? m_operateFolder : stored));
    // accept() comes last, so a post that throws leaves the dialog open.
    accept();
}

// Cases, with warn false: the label gets the computed text, or is cleared when there is none. With
// warn true and a contract of 0 and a profit of 500: no text and both boxes are typed, so
// "请输入合同金额！" is shown and the label keeps its old text. With warn true and either box blank:
// nothing happens.
void TfrmOperateDetail::showGrossMargin(bool warn)
{
    // The boxes' values, not their texts: a formatted amount is rounded to whole yuan.
    const QVariant contract = dxDBPayMount->value();
    const QVariant profit = dxDBCalcEdit1->value();
    // Checked on the texts, so the warning only comes when both boxes actually hold input.
    const bool bothTyped = !dxDBPayMount->text().trimmed().isEmpty() && !dxDBCalcEdit1->text().trimmed().isEmpty();
    const std::optional<QString> text = contract.isNull() || profit.isNull()
                                            ? std::nullopt
                                            : grossMarginText(contract.toDouble(), profit.toDouble());
    if (!text && warn && bothTyped) {
        sys::warn(u"请输入合同金额！"_s);
        return;
    }
    if (text || !warn)
        lblRatio->setText(text.value_or(QString()));
}

// ReportEngine is a single shared instance. Its dataset is dropped and it is cleared before
// loading, so nothing set up by an earlier report carries over.
void TfrmOperateDetail::BitBtn2Click()
{
    auto &engine = report::ReportEngine::instance();
    engine.setDataset(nullptr);
    engine.clear();
    engine.loadFromFile(datamodule::AppPath + u"data/Report/OperateDetail.frf"_s);
    // The report gets the texts as the boxes show them, so the amounts and the ratio print
    // formatted.
    const std::pair<QString, QString> variables[] = {
        {u"custname_s"_s, dxLKEdtCustN_S->currentText()},
        {u"createtime"_s, dxDBEdtCreateTime->text()},
        {u"operatetitle"_s, dxDBTitle->text()},
        {u"TypeName"_s, dxDBLookupType->text()},
        {u"OperateOriginName"_s, dxDBLookupOrigin->text()},
        {u"Evolve"_s, dxDBLookupEdit1->text()},
        {u"GoalAmount"_s, dxDBPayMount->text()},
        {u"SignDate"_s, dxDBviaDate->text()},
        {u"DeliverDate"_s, dxDBStartDate->text()},
        {u"PaymentDate"_s, dxDBEndDate->text()},
        {u"GotMoney"_s, dxDBEditGotmoney->text()},
        {u"ResidualMoney"_s, dxDBEditResidualMoney->text()},
        {u"BargainNO"_s, dxDBEdit4->text()},
        {u"GoodsType"_s, dxDBSpec->text()},
        {u"PaymentAmount"_s, dxDBCalcEdit1->text()},
        {u"PaymentMode"_s, dxDBEdit5->text()},
        {u"Linkmans"_s, dxDBEdit6->text()},
        {u"Radio"_s, lblRatio->text()},
        {u"memo"_s, dxMemoCust->toPlainText()},
    };
    for (const auto &[name, text] : variables)
        engine.setText(name, text);
    engine.showReport(this);
}

// The memo passed in is used only to push its pending edit into the record. The stamp always goes
// to tlbOperates' OperateMemo.
void TfrmOperateDetail::stampMemo(widgets::DBMemo *memo)
{
    if (memo->isEditorModified() && memo->dataset() && memo->dataset()->isEditing())
        memo->updateRecord();
    business::stampMemo(*m_dm.tlbOperates, u"OperateMemo"_s);
}

void TfrmOperateDetail::enlargeMemo()
{
    db::Table &ops = *m_dm.tlbOperates;
    // The box's pending text goes into the record first, so the larger window shows it.
    if (dxMemoCust->isEditorModified() && ops.isEditing())
        dxMemoCust->updateRecord();
    TfrmMemo memo(m_dm, this);
    memo.setNotice(u"业务--"_s + dxDBTitle->text());
    // In browse state the record's text is put into the larger box directly; in any other state
    // only bindMemo supplies it.
    if (ops.state() == db::State::Browse)
        memo.dxMemoGeneral->setPlainText(ops.field(u"OperateMemo"_s).asString());
    memo.bindMemo(&ops, u"OperateMemo"_s);
    memo.exec();
}

} // namespace business
