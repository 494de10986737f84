/*
 * Defines every table of the store once and turns the definitions into statements for SQLite or
 * PostgreSQL. createStatements emits, per engine, helper functions (server only), the tables,
 * their indexes, the keep-items rule and an RMB exchange row. installSchema runs them in one
 * transaction. openDatabase opens the database behind a data folder. It creates the database when
 * missing: on the server in place, and for a file in a scratch folder under a cross-program lock,
 * then renamed into place. An existing database gets only its index statements re-run, which are
 * all IF NOT EXISTS.
 */
#include "store/Schema.h"
#include "store/StarterLists.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/system/FaultPoint.h"
#include "platform/system/LockFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;
using db::FieldDef;
using db::FieldType;

namespace store {

namespace {

// String fields carry their size; other fields get size 0 from F.
FieldDef S(const QString &n, int size, bool required = false) { return {n, FieldType::String, size, required}; }
FieldDef F(const QString &n, FieldType t, bool required = false) { return {n, t, 0, required}; }

// The order of the tables matters: copyRows inserts in this order and deletes in reverse, so
// Operates must stay before OperateItems.
QVector<TableDef> buildSchema()
{
    constexpr auto Memo = FieldType::Memo;
    constexpr auto AutoInc = FieldType::AutoInc;
    constexpr auto Int = FieldType::Integer;
    constexpr auto Money = FieldType::Currency;
    constexpr auto Num = FieldType::Float;
    constexpr auto Bool = FieldType::Boolean;
    constexpr auto Date = FieldType::Date;
    constexpr auto Time = FieldType::Time;

    QVector<TableDef> t;
    // Each entry gives file name, table name, fields, primary key columns and indexes. Each index
    // is a name, its columns, and whether it ignores case.
    t.append({u"Customers.db"_s, u"Customers"_s,
              {F(u"CustNo"_s, AutoInc), S(u"CustName_S"_s, 10, true), S(u"CustName_A"_s, 50), S(u"BussinessLicence"_s, 30),
               S(u"CorporationDeputy"_s, 30), S(u"Address"_s, 120), S(u"PostCode"_s, 6), S(u"Phone1"_s, 30),
               S(u"Phone2"_s, 30), S(u"Fax"_s, 30), S(u"Email"_s, 50), S(u"HomePage"_s, 50), F(u"CustMemo"_s, Memo),
               F(u"CreateTime"_s, Date), S(u"AccessoryPath"_s, 255), F(u"IsConsult"_s, Bool), S(u"CustLevel"_s, 30),
               S(u"CustDistdb"_s, 30), S(u"CustNum"_s, 50), S(u"CustTypeName"_s, 30), S(u"CustVocation"_s, 30),
               S(u"Superior"_s, 30), S(u"Bank"_s, 100), S(u"AccountID"_s, 50), S(u"TaxID"_s, 50), S(u"LawPerson"_s, 30),
               S(u"GeneralMan"_s, 30), S(u"Custom1"_s, 50), S(u"Custom2"_s, 50), S(u"Custom3"_s, 50)},
              {u"CustNo"_s},
              {{u"idx_name"_s, {u"CustName_S"_s}, true}}});
    t.append({u"Linkmans.db"_s, u"Linkmans"_s,
              {F(u"LinkmanNO"_s, AutoInc), F(u"CustNo"_s, Int), S(u"Name"_s, 10), S(u"DepDuty"_s, 30),
               S(u"PhoneOffice"_s, 30), S(u"Fax"_s, 30), S(u"MobilePhone"_s, 30), S(u"PhoneHome"_s, 30), S(u"Email"_s, 50),
               S(u"OfficeAddress"_s, 50), S(u"HomeAddress"_s, 50), S(u"PostCode"_s, 6), S(u"HomePage"_s, 50),
               F(u"LinkmanMemo"_s, Memo), S(u"Nativeplace"_s, 30), S(u"Taste"_s, 50), S(u"Charact"_s, 50),
               S(u"Weakness"_s, 50), F(u"Birthdy"_s, Date), F(u"selected"_s, Bool)},
              {u"LinkmanNO"_s},
              {{u"CustNo"_s, {u"CustNo"_s}, false}}});
    t.append({u"Operates.db"_s, u"Operates"_s,
              {F(u"OperateNO"_s, AutoInc), F(u"CustNo"_s, Int, true), S(u"OperateTitle"_s, 50), F(u"TypeID"_s, Int),
               F(u"OriginID"_s, Int), F(u"SignDate"_s, Date), F(u"GoalAmount"_s, Money), F(u"PaymentAmount"_s, Money),
               F(u"OperateMemo"_s, Memo), F(u"CreateTime"_s, Date), S(u"AccessoryPath"_s, 255), F(u"EndOperate"_s, Bool),
               S(u"EndOperateMemo"_s, 50), S(u"Evolve"_s, 20), F(u"DeliverDate"_s, Date), F(u"PaymentDate"_s, Date),
               F(u"Gotmoney"_s, Money), F(u"ResidualMoney"_s, Money), S(u"BargainNo"_s, 30), S(u"GoodsType"_s, 100),
               S(u"PaymentMode"_s, 30), S(u"Linkmans"_s, 30), S(u"Operatenum"_s, 30)},
              {u"OperateNO"_s},
              {{u"idx_title"_s, {u"OperateTitle"_s}, true}, {u"CustNo"_s, {u"CustNo"_s}, false},
               {u"CreateTime"_s, {u"CreateTime"_s}, false}}});
    t.append({u"OperateItems.DB"_s, u"OperateItems"_s,
              {F(u"ItemNo"_s, AutoInc), F(u"OperateNo"_s, Int), F(u"ExecDate"_s, Date), S(u"ItemDescription"_s, 50),
               S(u"InOrOut"_s, 8), F(u"ItemSun"_s, Money), S(u"ItemMemo"_s, 255), F(u"AlarmNO"_s, Int), F(u"RMB"_s, Num),
               S(u"CurrID"_s, 10)},
              {u"ItemNo"_s},
              {{u"OperateNo"_s, {u"OperateNo"_s}, false},
               // The period sums of the financial analyses read a date range of items.
               {u"ExecDate"_s, {u"ExecDate"_s, u"InOrOut"_s, u"RMB"_s}, false}}});
    t.append({u"AlarmTab.DB"_s, u"AlarmTab"_s,
              {F(u"AlarmNo"_s, AutoInc), F(u"AlarmDate"_s, Date), F(u"AlarmTime"_s, Time), S(u"AlarmType"_s, 30),
               S(u"AlarmMemo"_s, 255)},
              {u"AlarmNo"_s},
              {{u"AlarmDate"_s, {u"AlarmDate"_s}, false}}});
    // A text key rather than an AutoInc one, so tableStatements adds a separate PRIMARY KEY
    // clause.
    t.append({u"CustLevel.db"_s, u"CustLevel"_s, {S(u"CustLevelNO"_s, 30), S(u"CustLevelName"_s, 50)}, {u"CustLevelNO"_s}, {}});
    t.append({u"CustDistDB.db"_s, u"CustDistDB"_s, {S(u"CustDist"_s, 30), S(u"CustSource"_s, 50)}, {u"CustDist"_s}, {}});
    // Without a key, rows keep insertion order: SQLite's rowid, or the server's rowid column as
    // its primary key.
    t.append({u"CustType.db"_s, u"CustType"_s, {S(u"CustTypeID"_s, 10), S(u"CustTypeName"_s, 30)}, {}, {}});
    t.append({u"CustVocation.db"_s, u"CustVocation"_s, {S(u"VocatID"_s, 10), S(u"VocatName"_s, 30)}, {}, {}});
    t.append({u"tblEvolveType.db"_s, u"tblEvolveType"_s, {F(u"EvolveNO"_s, AutoInc), S(u"EvolveName"_s, 20)}, {u"EvolveNO"_s}, {}});
    t.append({u"OperateType.db"_s, u"OperateType"_s,
              {F(u"TypeID"_s, AutoInc), S(u"FristTypeName"_s, 24), S(u"OperateTypeName_S"_s, 24), S(u"OperateTypeName"_s, 50)},
              {u"TypeID"_s}, {}});
    t.append({u"OperateOrigin.db"_s, u"OperateOrigin"_s,
              {F(u"OriginID"_s, AutoInc), S(u"OperateOriginName"_s, 30), S(u"PointColor"_s, 10)}, {u"OriginID"_s}, {}});
    t.append({u"TypeColor.DB"_s, u"TypeColor"_s, {S(u"FristTypeName"_s, 24), S(u"PointColor"_s, 10)}, {}, {}});
    t.append({u"ExchangeRate.DB"_s, u"ExchangeRate"_s,
              {S(u"CurrID"_s, 10), S(u"CurrName"_s, 20), F(u"Rate"_s, Money)}, {u"CurrID"_s}, {}});
    t.append({u"tblCustomSet.db"_s, u"tblCustomSet"_s,
              {S(u"CustomName1"_s, 20), S(u"CustomName2"_s, 20), S(u"CustomName3"_s, 20)}, {}, {}});
    t.append({u"TempCustList.db"_s, u"TempCustList"_s,
              {F(u"No"_s, Num), S(u"CustName_S"_s, 20), F(u"OperateCount"_s, Num), F(u"SumGoalAmount"_s, Money),
               F(u"IsConsult"_s, Bool), F(u"CreateTime"_s, Date), S(u"AccessoryPath"_s, 255), S(u"CustLevel"_s, 30),
               S(u"custdistdb"_s, 20)},
              {}, {}});
    return t;
}

QString q(const QString &ident) { return u'"' + ident + u'"'; }

} // namespace

const QVector<TableDef> &schema()
{
    // Built on the first call only; a function-local static is initialised once even with several
    // threads.
    static const QVector<TableDef> s = buildSchema();
    return s;
}

// Matches the file name or the table name without case, and returns the first hit. For example,
// "operateitems.db" finds OperateItems. Returns nullptr when nothing matches.
const TableDef *findTable(const QString &fileNameOrName)
{
    for (const TableDef &t : schema())
        if (t.fileName.compare(fileNameOrName, Qt::CaseInsensitive) == 0
            || t.name.compare(fileNameOrName, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

static QStringList tableStatements(const TableDef &t)
{
    QStringList out;
    QStringList cols;
    // autoKey is true for a one-column key, and keyIsAuto below is true when any field is AutoInc.
    // Together they drop the extra clause when the AutoInc column already declares the key.
    const bool autoKey = t.primaryKey.size() == 1;
    for (const FieldDef &f : t.fields) {
        QString c = q(f.name) + u' ';
        if (f.type == FieldType::AutoInc) {
            c += u"INTEGER PRIMARY KEY AUTOINCREMENT"_s;
        } else {
            // declForType supplies the declared type text. Strings get binary collation, so
            // comparisons are by bytes.
            c += db::declForType(f.type, f.size);
            if (f.required)
                c += u" NOT NULL"_s;
            if (f.type == FieldType::String)
                c += u" COLLATE BINARY"_s;
        }
        cols << c;
    }
    bool keyIsAuto = false;
    for (const FieldDef &f : t.fields)
        if (f.type == FieldType::AutoInc)
            keyIsAuto = true;
    // For example, Customers (key CustNo, AutoInc) gets no extra clause, while CustLevel gets
    // PRIMARY KEY ("CustLevelNO").
    if (!t.primaryKey.isEmpty() && !(autoKey && keyIsAuto)) {
        QStringList k;
        for (const QString &f : t.primaryKey)
            k << q(f);
        cols << u"PRIMARY KEY (%1)"_s.arg(k.join(u", "_s));
    }
    out << u"CREATE TABLE %1 (\n  %2\n)"_s.arg(q(t.name), cols.join(u",\n  "_s));
    return out;
}

// Index names are global in both engines; the program names them per table.
static QString indexStatement(const TableDef &t, const IndexDef &ix, db::Engine engine)
{
    QStringList f;
    for (const QString &c : ix.fields) {
        // SQLite uses COLLATE NOCASE. The server indexes lower(column) and puts nulls first, the
        // order SQLite sorts them in.
        if (engine == db::Engine::Sqlite)
            f << q(c) + (ix.noCase ? u" COLLATE NOCASE"_s : QString());
        else // nulls first, as the embedded engine sorts them
            f << (ix.noCase ? u"lower(%1)"_s.arg(q(c)) : q(c)) + u" NULLS FIRST"_s;
    }
    // The name is prefixed with the table, for example "Customers_idx_name". IF NOT EXISTS lets
    // these statements run again on an existing database.
    return u"CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)"_s.arg(q(t.name + u'_' + ix.name), q(t.name), f.join(u", "_s));
}

// The server's types for the store's: text in byte order (the embedded engine's order and
// ASCII-only case folding), dates and times as the same ISO text, money exact to four places.
// Text is not limited there: the data layer checks the lengths (in GBK bytes) as on SQLite, and
// a file restored from SQLite may hold longer texts that must not fail.
static QString serverType(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Date:
    case FieldType::Time:
    // Dates and times are stored as text, so they compare the same way as in the file database.
    case FieldType::DateTime: return u"text COLLATE \"C\""_s;
    case FieldType::Integer:
    case FieldType::AutoInc: return u"integer"_s;
    case FieldType::Float: return u"double precision"_s;
    case FieldType::Currency: return u"numeric(19,4)"_s;
    case FieldType::Boolean: return u"boolean"_s;
    case FieldType::Unknown: break;
    }
    return u"text"_s;
}

static QStringList serverTableStatements(const TableDef &t)
{
    QStringList cols;
    // The row id the datasets key their rows by, hidden from the fields.
    cols << u"rowid bigint GENERATED ALWAYS AS IDENTITY %1"_s.arg(t.primaryKey.isEmpty() ? u"PRIMARY KEY"_s : u"UNIQUE"_s);
    for (const FieldDef &f : t.fields)
        cols << q(f.name) + u' ' + serverType(f) + (f.required ? u" NOT NULL"_s : QString());
    if (!t.primaryKey.isEmpty()) {
        QStringList k;
        for (const QString &f : t.primaryKey)
            k << q(f);
        cols << u"PRIMARY KEY (%1)"_s.arg(k.join(u", "_s));
    }
    QStringList out{u"CREATE TABLE %1 (\n  %2\n)"_s.arg(q(t.name), cols.join(u",\n  "_s))};
    // The store's own declaration of each column ("VARCHAR(10)", "DATE", "CURRENCY" ...), which
    // the programs and queries learn the field types from, as SQLite keeps it.
    for (const FieldDef &f : t.fields)
        out << u"COMMENT ON COLUMN %1.%2 IS '%3'"_s.arg(q(t.name), q(f.name),
                                                        f.type == FieldType::AutoInc ? u"AUTOINC"_s : db::declForType(f.type, f.size));
    // An assigned key as SQLite's AUTOINCREMENT gives it: the next after the highest ever used,
    // also when rows came with their own keys (a restore, an import).
    for (const FieldDef &f : t.fields) {
        if (f.type != FieldType::AutoInc)
            continue;
        // Names are per table, for example Customers_CustNo_seq and Customers_autoinc.
        const QString seq = t.name + u'_' + f.name + u"_seq"_s;
        const QString fn = t.name + u"_autoinc"_s;
        out << u"CREATE SEQUENCE %1"_s.arg(q(seq));
        // A null key takes the next value. An explicit key raises the sequence to at least that
        // key. For example, a restore with keys up to 50 leaves the next new row at 51.
        out << u"CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql SET search_path FROM CURRENT AS $$\n"
               "BEGIN\n"
               "  IF NEW.%2 IS NULL THEN\n"
               "    NEW.%2 := nextval('%3');\n"
               "  ELSE\n"
               "    PERFORM setval('%3', greatest(NEW.%2, (SELECT last_value FROM %3)));\n"
               "  END IF;\n"
               "  RETURN NEW;\n"
               "END $$"_s.arg(q(fn), q(f.name), q(seq));
        out << u"CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION %1()"_s.arg(q(fn), q(t.name));
    }
    return out;
}

static const QString keepItemsMessage = u"该业务还有收支事项，不能删除（Operates.db 记录被 OperateItems.DB 引用）"_s;

QStringList createStatements(db::Engine engine)
{
    QStringList out;
    const bool server = engine == db::Engine::Postgres;
    // For example, substr('abcdef', -2) gives 'ef' and a start of 0 gives the whole text.
    if (server) {
        // SQLite's substr, which counts a negative start from the end; it comes before the
        // server's own in the connection's search path.
        out << u"CREATE FUNCTION substr(s text, start integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$\n"
               "SELECT CASE WHEN start < 0 THEN pg_catalog.right(s, -start) WHEN start = 0 THEN s "
               "ELSE pg_catalog.substr(s, start) END $$"_s;
        // For example, on 'abcdef' a start of -3 with length 2 gives 'de', and a start of 0 with
        // length 3 gives 'ab', as SQLite does.
        out << u"CREATE FUNCTION substr(s text, start integer, len integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$\n"
               "SELECT CASE WHEN start < 0 THEN pg_catalog.substr(s, greatest(pg_catalog.length(s) + start + 1, 1), "
               "len + least(pg_catalog.length(s) + start, 0)) WHEN start = 0 THEN pg_catalog.substr(s, 1, len - 1) "
               "ELSE pg_catalog.substr(s, start, len) END $$"_s;
        // SQLite's group_concat, the texts of a group joined in the order they come.
        out << u"CREATE FUNCTION crm_concat_step(acc text, v text, sep text) RETURNS text LANGUAGE sql IMMUTABLE AS $$\n"
               "SELECT CASE WHEN v IS NULL THEN acc WHEN acc IS NULL THEN v ELSE acc || sep || v END $$"_s;
        out << u"CREATE FUNCTION crm_concat_step(acc text, v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$\n"
               "SELECT crm_concat_step(acc, v, ',') $$"_s;
        // The aggregates start from a null state, so a group of only nulls gives null.
        out << u"CREATE AGGREGATE group_concat(text, text) (SFUNC = crm_concat_step, STYPE = text)"_s;
        out << u"CREATE AGGREGATE group_concat(text) (SFUNC = crm_concat_step, STYPE = text)"_s;
    }
    for (const TableDef &t : schema()) {
        out << (server ? serverTableStatements(t) : tableStatements(t));
        // Each table's indexes follow it, so the index statements always find their table.
        for (const IndexDef &ix : t.indexes)
            out << indexStatement(t, ix, engine);
    }
    // The one rule the store enforces, for every program and connection.
    if (server) {
        // On the server, a delete of a business with items raises an error, which ends the
        // statement.
        out << u"CREATE FUNCTION \"Operates_keep_items\"() RETURNS trigger LANGUAGE plpgsql SET search_path FROM CURRENT AS $$\n"
               "BEGIN\n"
               "  IF EXISTS (SELECT 1 FROM \"OperateItems\" WHERE \"OperateNo\" = OLD.\"OperateNO\") THEN\n"
               "    RAISE EXCEPTION '%1';\n"
               "  END IF;\n"
               "  RETURN OLD;\n"
               "END $$"_s.arg(keepItemsMessage);
        out << u"CREATE TRIGGER \"Operates_keep_items\" BEFORE DELETE ON \"Operates\" FOR EACH ROW "
               "EXECUTE FUNCTION \"Operates_keep_items\"()"_s;
    } else {
        // On SQLite the WHEN clause fires only when items exist, and RAISE(ABORT) undoes the
        // statement.
        out << u"CREATE TRIGGER \"Operates_keep_items\" BEFORE DELETE ON \"Operates\"\n"
               "WHEN EXISTS (SELECT 1 FROM \"OperateItems\" WHERE \"OperateNo\" = OLD.\"OperateNO\")\n"
               "BEGIN SELECT RAISE(ABORT, '%1'); END"_s.arg(keepItemsMessage);
    }
    // Every new database of either engine starts with RMB at rate 1.
    out << u"INSERT INTO \"ExchangeRate\" (\"CurrID\", \"CurrName\", \"Rate\") VALUES ('RMB', '人民币', 1)"_s;
    return out;
}

// The SQLite statements, used when re-running indexes on an existing file.
QStringList createStatements() { return createStatements(db::Engine::Sqlite); }

void installSchema(db::Connection &conn)
{
    // All statements run in one transaction, so a failure leaves no partial schema.
    db::Transaction tx(conn);
    for (const QString &sql : createStatements(conn.engine()))
        conn.execNative(sql);
    tx.commit();
    // The schema cache is invalidated after the commit, so later reads of table information see
    // the new tables.
    conn.invalidateSchemaCache();
}

namespace {

// 60 seconds. The timeout message shows the same figure, divided by 1000.
constexpr int CreationWaitMs = 60000; // another program building the database

QString databasePath(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QString::fromLatin1(db::Connection::DatabaseFileName));
}

// Builds a whole new database file in a folder of its own beside the data folder's file.
void buildNewDatabase(const QString &folder, NewDatabase content)
{
    const QString alias = u"CRM-NEW"_s;
    // Opened on the scratch folder, so nothing appears at the real path until the rename.
    db::Connection::openAlias(alias, folder, true);
    try {
        db::Connection &conn = db::Connection::get(alias);
        db::Transaction tx(conn);
        installSchema(conn);
        if (content == NewDatabase::WithStarterLists)
            installStarterLists(conn);
        tx.commit();
    } catch (...) {
        db::Connection::closeAlias(alias);
        throw;
    }
    db::Connection::closeAlias(alias);
}

} // namespace

bool databaseMissing(const QString &dataFolder)
{
    // On the server, a connection that fails counts as missing, and so does one with no tables.
    if (db::Connection::target().isServer()) {
        // On a server an empty schema is what a creation that did not finish leaves (the
        // creation is one transaction there).
        const QString alias = u"CRM-PROBE"_s;
        try {
            db::Connection::openAlias(alias, dataFolder, false);
        } catch (const db::Error &) {
            return true;
        }
        // The probe alias is closed after the table count is read.
        const bool empty = db::Connection::get(alias).tableNames().isEmpty();
        db::Connection::closeAlias(alias);
        return empty;
    }
    return db::files::holdsNoTable(databasePath(dataFolder));
}

// The database on a server: the schema installed in one transaction when it holds no table.
static bool openServerDatabase(const QString &dataFolder, const QString &alias, NewDatabase content)
{
    // The folder must exist even on the server.
    if (!QDir(dataFolder).exists())
        throw db::Error(u"数据库文件夹不存在：%1"_s.arg(QDir::toNativeSeparators(dataFolder)));
    db::Connection::openAlias(alias, dataFolder, true);
    db::Connection &conn = db::Connection::get(alias);
    // An empty schema is filled in one transaction with the starter lists if asked. Otherwise only
    // the index statements run.
    const bool isNew = conn.tableNames().isEmpty();
    if (isNew) {
        db::Transaction tx(conn);
        installSchema(conn);
        if (content == NewDatabase::WithStarterLists)
            installStarterLists(conn);
        tx.commit();
    } else {
        for (const QString &statement : createStatements(conn.engine()))
            if (statement.startsWith(u"CREATE INDEX IF NOT EXISTS"_s))
                conn.execNative(statement);
    }
    return isNew;
}

bool openDatabase(const QString &dataFolder, const QString &alias, NewDatabase content)
{
    if (db::Connection::target().isServer())
        return openServerDatabase(dataFolder, alias, content);
    bool isNew = false;
    // Checked once without the lock and again under it, because the other program may have
    // finished while this one waited.
    if (databaseMissing(dataFolder)) {
        if (!QDir(dataFolder).exists())
            throw db::Error(u"数据库文件夹不存在：%1"_s.arg(QDir::toNativeSeparators(dataFolder)));
        const QDir data(dataFolder);
        // Orvane and Tessivo may start at once on a new installation: one creates the database,
        // the other waits for it and opens what it made.
        const sys::ScopedFileLock creating(data.absolutePath(), CreationWaitMs);
        // The lock is held until the end of this block, which covers the clean-up, the build and
        // the rename.
        if (!creating.locked())
            throw db::Error(u"另一个程序正在建立数据库 %1，等待 %2 秒后仍未完成。请稍后再启动。"_s.arg(
                QDir::toNativeSeparators(databasePath(dataFolder)), QString::number(CreationWaitMs / 1000)));
        if (databaseMissing(dataFolder)) {
            // Leftovers of a creation that was killed: no one else is building now.
            for (const QString &old : data.entryList({u".CRM-new-*"_s}, QDir::Dirs | QDir::Hidden))
                QDir(data.filePath(old)).removeRecursively();
            // The scratch folder is inside the data folder, so the rename below stays on one file
            // system.
            QTemporaryDir scratch(data.filePath(u".CRM-new-XXXXXX"_s));
            if (!scratch.isValid())
                throw db::Error(u"无法在 %1 建立新数据库：%2"_s.arg(QDir::toNativeSeparators(dataFolder), scratch.errorString()));
            buildNewDatabase(scratch.path(), content);
            sys::faultPoint("new-database-built");
            const QString built = databasePath(scratch.path());
            // rename() replaces an empty or table-less file in one step.
            if (std::rename(QFile::encodeName(built).constData(), QFile::encodeName(databasePath(dataFolder)).constData()) != 0)
                throw db::Error(u"无法建立数据库文件 %1"_s.arg(QDir::toNativeSeparators(databasePath(dataFolder))));
            isNew = true;
            sys::faultPoint("new-database-placed");
        }
    }
    // This opens the database already there, or the one just placed.
    db::Connection::openAlias(alias, dataFolder, false);
    if (!isNew) {
        // A database made by an older version gets the indexes added since (once; a no-op after).
        db::Connection &conn = db::Connection::get(alias);
        // Only the index statements of the list run. Each is IF NOT EXISTS, so running them on an
        // up-to-date file changes nothing.
        for (const QString &statement : createStatements())
            if (statement.startsWith(u"CREATE INDEX IF NOT EXISTS"_s))
                conn.exec(statement);
    }
    return isNew;
}

bool hasBusinessTypes(db::Connection &conn)
{
    db::Statement st(conn, u"SELECT EXISTS (SELECT 1 FROM \"OperateType\") OR EXISTS (SELECT 1 FROM \"TypeColor\")"_s);
    // True when OperateType or TypeColor has any row. If no row comes back, the result is false.
    return st.step() && st.columnInt64(0) != 0;
}

} // namespace store
