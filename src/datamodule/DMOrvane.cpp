/*
 * Builds the data module's shared tables and queries, names each one and keeps them in creation
 * order. The constructor wires the dataset callbacks: post checks on customers and businesses, and
 * scroll handlers that move the main window's attachment panel and title. It also wires colour
 * swatches, delete refusals for the lookup lists and a default currency for new business items.
 * create() opens the lookup tables, and checkReminders() is called separately. Each call into a
 * window goes through a hooks member and is skipped while that hook is unset.
 */
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "datamodule/LookupUse.h"

#include "platform/services/Services.h"
#include "platform/system/Settings.h"

using namespace Qt::StringLiterals;

namespace datamodule {

namespace {
const auto kAttachmentTitle = u"Kelvor中小企业客户管理－附件夹路径："_s;
}

template <typename T> T *TDMOrvane::make(const QString &name)
{
    // Each dataset is a child of the module and is destroyed with it. m_datasets records it in
    // creation order for allDatasets.
    auto *ds = new T(this);
    ds->setObjectName(name);
    m_datasets << ds;
    return ds;
}

TDMOrvane::TDMOrvane(QObject *parent) : QObject(parent)
{
    setObjectName(u"DMOrvane"_s);
    auto table = [this](const QString &name, const QString &file, const QString &index = {}) {
        db::Table *t = make<db::Table>(name);
        t->setTableName(file);
        if (!index.isEmpty())
            t->setIndexName(index);
        return t;
    };
    tlbCust = table(u"tlbCust"_s, u"Customers.db"_s, u"idx_name"_s);
    tlbLinkman = table(u"tlbLinkman"_s, u"Linkmans.db"_s, u"CustNo"_s);
    // Contact persons follow the current customer through the customer-number fields. Businesses
    // follow the customer below, and business items follow the current business.
    tlbLinkman->setMaster(tlbCust, u"CustNO"_s, u"CustNo"_s);
    tlbOperates = table(u"tlbOperates"_s, u"Operates.db"_s, u"CustNo"_s);
    tlbOperates->setMaster(tlbCust, u"CustNo"_s);
    tlbOperates->setExclusive(true);
    tlbOperateItems = table(u"tlbOperateItems"_s, u"OperateItems.DB"_s, u"OperateNo"_s);
    tlbOperateItems->setMaster(tlbOperates, u"OperateNo"_s, u"OperateNO"_s);
    tlbType = table(u"tlbType"_s, u"OperateType.db"_s);
    tlbOrigin = table(u"tlbOrigin"_s, u"OperateOrigin.db"_s);
    // A second dataset over the contacts file with no master, so it sees the contacts of every
    // customer.
    tlbAddressBook = table(u"tlbAddressBook"_s, u"Linkmans.DB"_s);
    tlbAlarm = table(u"tlbAlarm"_s, u"AlarmTab.DB"_s);
    tlbCustList = table(u"tlbCustList"_s, u"TempCustList.db"_s);
    tlbCustList->setExclusive(true);
    tlbTypeColor = table(u"tlbTypeColor"_s, u"TypeColor.DB"_s);
    tlbCustLevel = table(u"tlbCustLevel"_s, u"CustLevel.db"_s);
    tlbExchangeRate = table(u"tlbExchangeRate"_s, u"ExchangeRate.DB"_s);
    tlbCustDist = table(u"tlbCustDist"_s, u"custdistdb.db"_s);
    tlbCustType = table(u"tlbCustType"_s, u"CustType.db"_s);
    tlbCustVocation = table(u"tlbCustVocation"_s, u"CustVocation.db"_s);
    tlbEvolveType = table(u"tlbEvolveType"_s, u"tblEvolveType.db"_s);
    tlbCustomSet = table(u"tlbCustomSet"_s, u"tblCustomSet.db"_s);

    auto query = [this](const QString &name, const QStringList &sql = {}, bool live = false) {
        db::Query *q = make<db::Query>(name);
        if (!sql.isEmpty())
            q->setSql(sql);
        q->setRequestLive(live);
        return q;
    };
    // One row per customer, newest first. The LEFT OUTER JOIN keeps customers without businesses,
    // with an OperateCount of 0.
    QryCustList = query(u"QryCustList"_s,
                        {u"SELECT Customers.CustName_S,Customers.custdistdb, COUNT( Operates.OperateNO ) OperateCount, SUM( Operates.GoalAmount ) SumGoalAmount, Customers.CustLevel, Customers.Isconsult, Customers.CreateTime, Customers.AccessoryPath"_s,
                         u"FROM \"Customers.DB\" Customers"_s, u"   LEFT OUTER JOIN \"Operates.DB\" Operates"_s,
                         u"   ON  (Customers.CustNo = Operates.CustNo)  "_s,
                         u"GROUP BY Customers.CustName_S, Customers.CreateTime, Customers.CustLevel,Customers.Isconsult,Customers.custdistdb, Customers.AccessoryPath"_s,
                         u"ORDER BY Customers.CreateTime DESC"_s});
    // Businesses created between :StartTime and :EndTime. The LEFT OUTER JOIN keeps businesses
    // without a type. orUnclassified builds the type-name expression, and the parameter set just
    // below gives it its text.
    QryOperateList = query(u"QryOperateList"_s,
                           {u"SELECT Customers.CustName_S, Operates.OperateTitle, Operates.GoalAmount, Operates.PaymentAmount, "_s
                            + orUnclassified(u"Operatetype.OperateTypeName"_s)
                            + u" AS OperateTypeName, Operates.EndOperate,Operates.AccessoryPath,Operates.createtime,operates.operateno"
                              " FROM \"Customers.DB\" Customers INNER JOIN \"Operates.DB\" Operates ON (Customers.CustNO = Operates.CustNO)"
                              " LEFT OUTER JOIN \"OperateType.DB\" Operatetype ON (Operates.TypeID = Operatetype.TypeID)"
                              " WHERE (Operates.CreateTime >= :StartTime) AND (Operates.CreateTime <= :EndTime)"_s},
                           true);
    QryOperateList->setParam(unclassifiedParam(), unclassifiedText());
    QryFind = query(u"QryFind"_s);
    QryFind2 = query(u"QryFind2"_s);
    QryFind3 = query(u"QryFind3"_s);
    QryFind4 = query(u"QryFind4"_s);
    QryDeleteSelected = query(u"QryDeleteSelected"_s);
    QryReport1 = query(u"QryReport1"_s);
    QryReport2 = query(u"QryReport2"_s);
    QryReport3 = query(u"QryReport3"_s);
    QryReport4 = query(u"QryReport4"_s);
    QryStatistic = query(u"QryStatistic"_s);
    // Goal and payment totals per customer for businesses signed in :CurYear, largest payments
    // first. The INNER JOIN leaves out customers without such businesses.
    QryAllValuePrint = query(u"QryAllValuePrint"_s,
                             {u"SELECT Customers.CustName_S,Sum(Operates.GoalAmount)  SumOfGoal,SUM( Operates.PaymentAmount ) SumOfPayment"_s,
                              u"FROM \"Customers.DB\" Customers"_s, u"   INNER JOIN \"Operates.DB\" Operates"_s,
                              u"   ON  (Customers.CustNo = Operates.CustNo)  "_s,
                              u"WHERE  EXTRACT( YEAR FROM Operates.SignDate ) = :CurYear"_s, u"GROUP BY Customers.CustName_S"_s,
                              u"ORDER BY SumOfPayment DESC"_s});
    // Contacts whose e-mail is neither empty nor the text 'nil', ordered by e-mail.
    QryMail = query(u"QryMail"_s, {u"SELECT Email, Name, LinkmanNO"_s, u"FROM \"Linkmans.DB\" Linkmans"_s,
                                   u"WHERE   (Email <> 'nil')  "_s, u"   AND  (Email <> '')  "_s, u"ORDER BY Email"_s});
    QryTypeColor = query(u"QryTypeColor"_s, {u"select * from Typecolor.DB"_s}, true);
    QryType = query(u"QryType"_s, {u"select * from operateType.db"_s}, true);
    Query1 = query(u"Query1"_s);
    // Goal totals per business type for businesses signed in :curyear. A business whose TypeID
    // matches no type is left out by the join condition.
    Query2 = query(u"Query2"_s,
                   {u"select  operatetype.operatetypename,sum(operates.goalamount)sumin"_s,
                    u"FROM \"Operates.DB\" Operates,\"Operatetype.DB\" Operatetype"_s,
                    u"where (extract(Year from operates.signdate)=:curyear) and (operatetype.typeid=operates.typeid)"_s,
                    u"group by operatetype.operatetypename"_s, u"order by operatetype.operateTypeName"_s});
    linkmanQuery = query(u"linkmanQuery"_s,
                         {u"select linkmanno, custno, depduty,phoneoffice,fax,name,mobilephone,phonehome ,email,"_s,
                          u"officeaddress,homeaddress,postcode,homepage from \"linkmans.db\""_s});
    qrysummoney = query(u"qrysummoney"_s);
    qryFDRepeat = query(u"qryFDRepeat"_s, {u"Select CustName_S,CustName_A,Address FROM Customers.DB"_s});

    // Display formats fixed on the module's fields.
    tlbOperates->setDisplayFormat(u"GoalAmount"_s, u"￥,0;-￥,0"_s);
    tlbOperates->setDisplayFormat(u"PaymentAmount"_s, u"￥,0;-￥,0"_s);
    tlbOperateItems->setDisplayFormat(u"ItemSun"_s, u",0;-,0"_s);
    // Unlike the other money formats, the negative RMB section puts the minus sign after the
    // currency sign.
    tlbOperateItems->setDisplayFormat(u"RMB"_s, u"￥,0;￥-,0"_s);
    tlbCustList->setDisplayFormat(u"SumGoalAmount"_s, u"￥,0;-￥,0"_s);
    QryAllValuePrint->setDisplayFormat(u"SumOfGoal"_s, u"￥,0;-￥,0"_s);
    QryAllValuePrint->setDisplayFormat(u"SumOfPayment"_s, u"￥,0;-￥,0"_s);

    // tlbCust's check refuses a post without a short name, while tlbOperates' check lets every
    // post go on.
    tlbCust->beforePost = [this](db::Dataset &ds) { return tlbCustBeforePost(ds); };
    tlbOperates->beforePost = [this](db::Dataset &ds) { return tlbOperatesBeforePost(ds); };
    tlbOperates->afterOpen = [this](db::Dataset &ds) { tlbOperatesAfterOpen(ds); };
    tlbOperates->afterScroll = [this](db::Dataset &ds) { tlbOperatesAfterScroll(ds); };
    // The customer list and the business list share one handler, which points the attachment panel
    // at the current row's folder.
    tlbCustList->afterScroll = [this](db::Dataset &ds) { listAfterScroll(ds); };
    QryOperateList->afterScroll = [this](db::Dataset &ds) { listAfterScroll(ds); };
    // A swatch is updated only when its hook is set and the dataset has a row to read PointColor
    // from.
    QryTypeColor->afterScroll = [this](db::Dataset &ds) {
        if (hooks.typeColorSwatch && !ds.isEmpty())
            hooks.typeColorSwatch(ds.field(u"PointColor"_s).asString());
    };
    tlbOrigin->afterScroll = [this](db::Dataset &ds) {
        if (hooks.originSwatch && !ds.isEmpty())
            hooks.originSwatch(ds.field(u"PointColor"_s).asString());
    };
    // A list value that records still hold is not deleted from under them.
    const std::pair<db::Table *, const LookupUse *> lookups[] = {
        {tlbType, &typeUse()},           {tlbOrigin, &originUse()},     {tlbEvolveType, &evolveUse()},
        {tlbCustLevel, &custLevelUse()}, {tlbCustDist, &custDistUse()}, {tlbCustType, &custTypeUse()},
        {tlbCustVocation, &vocationUse()}};
    // Each of the seven lists gets its own refusal check, bound to its own usage description
    // through the copied pointer.
    for (const auto &[list, use] : lookups)
        list->deleteRefusal = [use](const db::Dataset &ds) { return lookupDeleteRefusal(ds, *use); };
    // Every new business item starts with its currency set to RMB.
    tlbOperateItems->onNewRecord = [](db::Dataset &ds) { ds.field(u"CurrID"_s).setValue(u"RMB"_s); };
}

TDMOrvane::~TDMOrvane() = default;

// A copy of the list, in the order the datasets were made.
QList<db::Dataset *> TDMOrvane::allDatasets() const { return m_datasets; }

void TDMOrvane::create()
{
    // 1. Company-type setup still pending.
    if (sys::Settings::read(u"IsFirstRunTime"_s) == u"0"_s && hooks.showTypeSelect)
        hooks.showTypeSelect();

    // 2. Lookup tables, each only if not open. (Reminders come once the main window shows.)
    for (db::Table *t : {tlbCustLevel, tlbCustDist, tlbCustType, tlbExchangeRate, tlbCustVocation, tlbEvolveType})
        t->open();

    // Ready, not run: the business list page and the report that first need them open them, so
    // start-up does not read every business record and contact person.
    QryOperateList->setParam(u"StartTime"_s, QDate(1900, 1, 1));
    // The window runs from 1900-01-01 to today, so the first opening covers every business created
    // up to now.
    QryOperateList->setParam(u"EndTime"_s, sys::clock().today());
}

void TDMOrvane::checkReminders()
{
    // The reminder table is opened on each call. If it holds no reminders at all, nothing else
    // happens.
    tlbAlarm->open();
    if (tlbAlarm->isEmpty())
        return;
    const QDate today = sys::clock().today();
    // Today is looked up first, then tomorrow. If neither is found, no sound plays and no window
    // opens.
    if (!tlbAlarm->locate(u"AlarmDate"_s, today) && !tlbAlarm->locate(u"AlarmDate"_s, today.addDays(1)))
        return;
    // The sound plays on while the reminder window waits for the user.
    sys::sound().play(datamodule::AppPath + u"data/dingdong.wav"_s);
    if (hooks.showAlarm)
        hooks.showAlarm();
}

// The caption is the fixed title text followed directly by the folder path.
QString TDMOrvane::attachmentTitle(const QString &folderPath) { return kAttachmentTitle + folderPath; }

void TDMOrvane::updateAttachmentTitle()
{
    // Both hooks are needed because the caption is built from the folder the panel itself reports.
    if (hooks.setMainCaption && hooks.attachmentPanelPath)
        hooks.setMainCaption(attachmentTitle(hooks.attachmentPanelPath()));
}

void TDMOrvane::syncAttachmentPanel(const QString &folder)
{
    if (hooks.pointAttachmentPanel)
        hooks.pointAttachmentPanel(folder);
    // The title is refreshed even when the pointing hook is unset or fails, so the caption shows
    // the folder the panel really holds.
    updateAttachmentTitle();
}

bool TDMOrvane::tlbCustBeforePost(db::Dataset &ds)
{
    // Returning false stops the post, so the memo copy below only happens for a customer that will
    // be written.
    if (ds.field(u"CustName_S"_s).isNull())
        return false; // nothing is written for a customer without a short name
    if (hooks.custMemoText)
        if (const auto memo = hooks.custMemoText())
            ds.field(u"CustMemo"_s).setValue(*memo);
    return true;
}

bool TDMOrvane::tlbOperatesBeforePost(db::Dataset &ds)
{
    // Only a completion sets the completion fields; an ordinary save keeps the record's
    // completion, and a new record starts open.
    if (ds.field(u"EndOperate"_s).isNull())
        ds.field(u"EndOperate"_s).setValue(false);
    return true;
}

void TDMOrvane::enableFinalCase(db::Dataset &ds)
{
    // The button is enabled only while the current business is not completed.
    if (hooks.setFinalCaseEnabled)
        hooks.setFinalCaseEnabled(!ds.field(u"EndOperate"_s).asBoolean());
}

void TDMOrvane::tlbOperatesAfterOpen(db::Dataset &ds) { enableFinalCase(ds); }

void TDMOrvane::tlbOperatesAfterScroll(db::Dataset &ds)
{
    // "业务完成" follows the current record however it was reached (the markers only keep the
    // attachment panel still).
    enableFinalCase(ds);
    // During a pause only the button state above is updated; the panel and the title are left
    // alone.
    if (scrollSyncPaused())
        return;
    // While the business record is being edited, the panel stays where it is, but the title is
    // still refreshed at the end.
    if (!ds.isEditing()) {
        const db::Field &path = ds.field(u"AccessoryPath"_s);
        if (!path.isNull()) {
            // The get-files button is enabled only when the record's own folder could be shown.
            // Otherwise it is left as it was.
            const bool shown = hooks.pointAttachmentPanel && hooks.pointAttachmentPanel(datamodule::accessoryFolder(path.asString()));
            if (shown) {
                if (hooks.setGetFilesEnabled)
                    hooks.setGetFilesEnabled(true);
            } else if (hooks.pointAttachmentPanel) {
                // The record's folder is gone: fall back to the customer's folder, or the root.
                const bool custOpen = tlbCust->isActive() && !tlbCust->field(u"AccessoryPath"_s).isNull();
                hooks.pointAttachmentPanel(custOpen ? datamodule::accessoryFolder(tlbCust->field(u"AccessoryPath"_s).asString())
                                                    : datamodule::AccessoryRoot);
            }
        }
    }
    updateAttachmentTitle();
}

void TDMOrvane::listAfterScroll(db::Dataset &ds)
{
    if (scrollSyncPaused())
        return;
    const db::Field &path = ds.field(u"AccessoryPath"_s);
    // A row without a folder sends the panel to the attachment root; any other row sends it to
    // that row's folder.
    syncAttachmentPanel(path.isNull() ? datamodule::AccessoryRoot : datamodule::accessoryFolder(path.asString()));
}

} // namespace datamodule
