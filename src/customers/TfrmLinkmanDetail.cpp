/*
 * Edits the current tlbLinkman record in a detail dialog built on RecordDetailDialog. The
 * constructor takes the shared contact boxes from a BoxSet bound to tlbLinkman. It lays out a
 * contact-method group, a personal-details group and the memo, then chains Enter through the
 * boxes. Saving writes the record only when a contact is shown, then closes the dialog. Printing
 * copies each box's current text into a report loaded from file, so unsaved edits print as well.
 */
#include "customers/TfrmLinkmanDetail.h"

#include "customers/ContactBoxes.h"
#include "customers/CustomerMemo.h"
#include "customers/CustomerRules.h"
#include "platform/report/ReportEngine.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBHyperLinkEdit.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/EnterChain.h"
#include "platform/widgets/RecordActions.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace customers {

TfrmLinkmanDetail::TfrmLinkmanDetail(datamodule::TDMOrvane *dm, QWidget *parent)
    : RecordDetailDialog(*dm, u"编辑联系人详情"_s, u"BitBtn1"_s, 0, parent), m_dm(dm)
{
    setObjectName(u"frmLinkmanDetail"_s);
    BitBtn1 = saveButton();
    const BoxSet boxes(contactBoxes(), BoxWindow::Detail, *dm, dm->tlbLinkman);
    using widgets::DBEdit;
    using widgets::DBHyperLinkEdit;
    // The inherited contact boxes, such as dxDBEditLKName used by showEvent and the print step,
    // come from this same box set.
    takeContactBoxes(boxes);
    dxDBDateEdit1 = boxes.get<widgets::DBDateEdit>(u"Birthdy"_s);
    dxDBEdit2 = boxes.get<DBEdit>(u"Nativeplace"_s);
    dxDBEdit3 = boxes.get<DBEdit>(u"Taste"_s);
    dxDBEdit4 = boxes.get<DBEdit>(u"Charact"_s);
    dxDBEdit5 = boxes.get<DBEdit>(u"Weakness"_s);
    dxMemoCust = boxes.get<widgets::DBMemo>(u"LinkmanMemo"_s);

    QGridLayout *g = addGroup(u"联系方式"_s);
    addContactBoxes(boxes, g);

    g = addGroup(u"个人情况"_s);
    // Three rows of pairs, two per row; the last row holds a single pair.
    boxes.addPair(g, 0, 0, u"Birthdy"_s);
    boxes.addPair(g, 0, 1, u"Nativeplace"_s);
    boxes.addPair(g, 1, 0, u"Taste"_s);
    boxes.addPair(g, 1, 1, u"Charact"_s);
    boxes.addPair(g, 2, 0, u"Weakness"_s);

    addMemo(dxMemoCust);
    resize(600, 560);

    // The declarations follow this window's Enter chain.
    widgets::EnterChain::install(boxes.boxes());
}

void TfrmLinkmanDetail::showEvent(QShowEvent *event)
{
    // The base shows the dialog first, so the name box gets the focus after any focus the base
    // sets.
    RecordDetailDialog::showEvent(event);
    dxDBEditLKName->setFocus(Qt::OtherFocusReason);
}

void TfrmLinkmanDetail::BitBtn1Click()
{
    db::Table &lk = *m_dm->tlbLinkman;
    // No contact shown: editing would make an empty one.
    if (contactShown(lk))
        widgets::saveRecord(lk);
    // accept() closes the dialog whether or not a record was saved.
    accept();
}

void TfrmLinkmanDetail::BitBtn2Click()
{
    auto &engine = report::ReportEngine::instance();
    // The engine is one shared instance; dropping its dataset and clearing it keeps a previous
    // report's data out of this one.
    engine.setDataset(nullptr);
    engine.clear();
    engine.loadFromFile(datamodule::AppPath + u"data/Report/LinkmansDetail.frf"_s);
    const QList<std::pair<QString, QLineEdit *>> boxes{
        {u"Name"_s, dxDBEditLKName},           {u"DepDuty"_s, dxDBEditLKDepDuty},
        {u"PhoneOffice"_s, dxDBEditLKOPhone},  {u"FAX"_s, dxDBEditLKFax},
        {u"MobilePhone"_s, dxDBEditLKMPhone},  {u"PhoneHome"_s, dxDBEditLKHPhone},
        {u"Email"_s, dxDBHLEdtLKEmail},        {u"PostCode"_s, dxDBEditLKPostCode},
        {u"OfficeAddress"_s, dxDBEditLKOAddress}, {u"HomeAddress"_s, dxDBEditLKHAddress},
        {u"HomePage"_s, dxDBHLEdtLKHomePage},  {u"birthday"_s, dxDBDateEdit1},
        {u"nativeplace"_s, dxDBEdit2},         {u"taste"_s, dxDBEdit3},
        {u"character"_s, dxDBEdit4},           {u"weakness"_s, dxDBEdit5}};
    // Each report variable gets the box's displayed text, not the stored field, so edits not yet
    // saved appear in the printout.
    for (const auto &[name, box] : boxes)
        engine.setText(name, box->text());
    engine.setText(u"LinkmanMemo"_s, dxMemoCust->text());
    engine.showReport(this);
}

// Qualified with the namespace so the call reaches the shared free function instead of this
// override.
void TfrmLinkmanDetail::stampMemo(widgets::DBMemo *memo) { customers::stampMemo(memo); }

void TfrmLinkmanDetail::enlargeMemo()
{
    // The enlarged memo gets the contact's name as the box currently shows it.
    showLargeContactMemo(this, *m_dm, dxDBEditLKName->text());
}

} // namespace customers
