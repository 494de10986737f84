/*
 * Builds and runs the customer detail dialog over tlbCust. The constructor takes every box from
 * one BoxSet, lays them out in three two-column groups plus the memo, chains Enter through them
 * and renames the custom-field captions from tlbCustomSet. The dialog's save() and print()
 * overrides lead to BitBtn6Click and BitBtn2Click. Saving posts through saveCustomer and refreshes
 * the business records. It then notifies listeners and the attachment panel before closing the
 * dialog.
 */
#include "customers/Tfrmcustdetail.h"

#include "customers/CustomerBoxes.h"
#include "customers/CustomerMemo.h"
#include "customers/CustomerRules.h"
#include "customers/FormParts.h"
#include "platform/report/ReportEngine.h"
#include "platform/services/Services.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBHyperLinkEdit.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/EnterChain.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace customers {

Tfrmcustdetail::Tfrmcustdetail(datamodule::TDMOrvane *dm, QWidget *parent)
    : RecordDetailDialog(*dm, u"客户详情"_s, u"BitBtn6"_s, form::customerNoteWidth(), parent), m_dm(dm)
{
    setObjectName(u"frmcustdetail"_s);
    BitBtn6 = saveButton();
    // Every customer box, built for the detail window and bound to tlbCust. The get and caption
    // calls below only pick members out of this one set, so each box exists once whether or not a
    // group shows it.
    const BoxSet boxes(customerBoxes(), BoxWindow::Detail, *dm, dm->tlbCust);
    using widgets::DBEdit;
    using widgets::DBHyperLinkEdit;
    using widgets::DBLookupCombo;
    dxDBCustNO = boxes.get<DBEdit>(u"CustNum"_s);
    takeCustomerBoxes(boxes);
    dxDBEditCustName_A = boxes.get<DBEdit>(u"CustName_A"_s);
    dxDBLookupEdit4 = boxes.get<DBLookupCombo>(u"CustVocation"_s);
    dxDBEdit4 = boxes.get<DBEdit>(u"Superior"_s);
    dxDBEdit6 = boxes.get<DBEdit>(u"Bank"_s);
    dxDBEdit1 = boxes.get<DBEdit>(u"AccountID"_s);
    dxDBEdit2 = boxes.get<DBEdit>(u"TaxID"_s);
    dxDBEdit3 = boxes.get<DBEdit>(u"LawPerson"_s);
    dxDBEdit5 = boxes.get<DBEdit>(u"GeneralMan"_s);
    dxDBEditCustom1 = boxes.get<DBEdit>(u"Custom1"_s);
    dxDBEditCustom2 = boxes.get<DBEdit>(u"Custom2"_s);
    dxDBEditCustom3 = boxes.get<DBEdit>(u"Custom3"_s);
    Label14 = boxes.caption(u"Custom1"_s);
    Label15 = boxes.caption(u"Custom2"_s);
    Label17 = boxes.caption(u"Custom3"_s);

    QGridLayout *g = addGroup(u"基本资料"_s);
    // addPair puts a caption and its box at (row, column). Columns 0 and 1 place two fields on
    // each row, so CustNum and CustLevel share row 0.
    boxes.addPair(g, 0, 0, u"CustNum"_s);
    boxes.addPair(g, 0, 1, u"CustLevel"_s);
    boxes.addPair(g, 1, 0, u"CustName_S"_s);
    boxes.addPair(g, 1, 1, u"CustDistdb"_s);
    boxes.addPair(g, 2, 0, u"BussinessLicence"_s);
    boxes.addPair(g, 2, 1, u"CustTypeName"_s);
    boxes.addPair(g, 3, 0, u"CustName_A"_s);
    boxes.addPair(g, 3, 1, u"CustVocation"_s);
    boxes.addPair(g, 4, 0, u"Superior"_s);

    g = addGroup(u"联系方式"_s);
    boxes.addPair(g, 0, 0, u"Address"_s);
    boxes.addPair(g, 0, 1, u"PostCode"_s);
    boxes.addPair(g, 1, 0, u"Phone1"_s);
    boxes.addPair(g, 1, 1, u"Phone2"_s);
    boxes.addPair(g, 2, 0, u"Fax"_s);
    boxes.addPair(g, 2, 1, u"Email"_s);
    boxes.addPair(g, 3, 0, u"HomePage"_s);

    // One group for the finance boxes and the custom fields, packed two to a row, keeps the
    // window within a 1366 x 768 screen with a task bar.
    g = addGroup(u"财务、管理与自定义"_s);
    boxes.addPair(g, 0, 0, u"Bank"_s);
    boxes.addPair(g, 0, 1, u"AccountID"_s);
    boxes.addPair(g, 1, 0, u"TaxID"_s);
    boxes.addPair(g, 1, 1, u"LawPerson"_s);
    boxes.addPair(g, 2, 0, u"GeneralMan"_s);
    boxes.addPair(g, 2, 1, u"Custom1"_s);
    boxes.addPair(g, 3, 0, u"Custom2"_s);
    boxes.addPair(g, 3, 1, u"Custom3"_s);

    addMemo(dxMemoCust);
    resize(680, 620);

    // The declarations follow this window's Enter chain.
    widgets::EnterChain::install(boxes.boxes());

    // Opening: the vocation list, and the custom-field captions where some are set.
    dm->tlbCustVocation->open();
    // One caption per custom field replaces the caption the box declarations gave. BitBtn2Click
    // later hands the same label texts to the report.
    const QStringList captions = customFieldCaptions(*dm->tlbCustomSet);
    Label14->setText(captions[0]);
    Label15->setText(captions[1]);
    Label17->setText(captions[2]);
}

void Tfrmcustdetail::showEvent(QShowEvent *event)
{
    RecordDetailDialog::showEvent(event);
    // Focus moves only after the base class has handled the show, so every opening starts typing
    // in the customer number box.
    dxDBCustNO->setFocus(Qt::OtherFocusReason);
}

void Tfrmcustdetail::BitBtn6Click()
{
    if (!form::requiredBoxesFilled(detailCheckOrder(), dxDBLookupEdit1, dxDBLookupEdit2, dxDBEditCustN_S)
        || !form::shortNameUsable(dxDBEditCustN_S))
        return;
    db::Table &cust = *m_dm->tlbCust;
    const QString shortName = dxDBEditCustN_S->text();
    // A new customer is dated the day it is saved here; an existing one keeps its date.
    std::optional<QVariant> created;
    // Only a record in Insert state is given a creation date. For an edited record, created stays
    // empty and saveCustomer gets no date.
    if (cust.state() == db::State::Insert)
        created = QVariant(sys::clock().today());
    // A refused post throws: the caller's guard reports it and the window stays open.
    const QString folder = saveCustomer(cust, shortName, created);
    // A new short name may have moved the business records' folders.
    if (m_dm->tlbOperates->isActive())
        m_dm->tlbOperates->refresh();
    sys::sound().play(datamodule::AppPath + u"data/SaveWav.wav"_s);
    // Listeners hear of the save before the panel is pointed at the folder saveCustomer returned
    // and before accept() ends the dialog.
    emit customerSaved();
    m_dm->syncAttachmentPanel(folder);
    accept();
}

void Tfrmcustdetail::BitBtn2Click()
{
    auto &engine = report::ReportEngine::instance();
    // The engine is one shared instance: the dataset is set, the engine cleared and CustDetail.frf
    // loaded afresh on every print.
    engine.setDataset(m_dm->tlbCust);
    engine.clear();
    engine.loadFromFile(datamodule::AppPath + u"data/Report/CustDetail.frf"_s);
    // The report's CustomName texts get the captions now on the labels, so printed custom fields
    // carry the same names as the window.
    engine.setText(u"CustomName1"_s, Label14->text());
    engine.setText(u"CustomName2"_s, Label15->text());
    engine.setText(u"CustomName3"_s, Label17->text());
    engine.showReport(this);
}

// The qualified name is required: an unqualified call would find this member function and call
// itself.
void Tfrmcustdetail::stampMemo(widgets::DBMemo *memo) { customers::stampMemo(memo); }

void Tfrmcustdetail::enlargeMemo()
{
    // The large editor gets the short name as currently typed, which may not be saved yet.
    showLargeCustomerMemo(this, *m_dm, dxDBEditCustN_S->text(), dxMemoCust);
}

} // namespace customers
