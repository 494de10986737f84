// The same data layer on both engines: the suite runs on the engine CRM_DB_ENGINE names (the
// embedded file by default) and compares with an embedded file beside it.
#include "TempProgramFolder.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "store/DatabaseCopy.h"
#include "store/Schema.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The fixture, in SQL both engines take as it stands.
const QStringList fixture = {
    uR"(INSERT INTO Customers (CustNo, CustName_S, CustLevel, CustDistdb, CreateTime, IsConsult) VALUES
        (1, '华信', 'A', '华北', '2023-02-10', FALSE), (2, 'abc', 'B', '华东', '2024-05-01', FALSE),
        (3, 'ABD', 'A', NULL, '2024-08-20', TRUE), (4, 'Édith', NULL, '华南', NULL, FALSE), (5, '东方', 'B', '华东', '2024-01-01', TRUE))"_s,
    uR"(INSERT INTO OperateType (TypeID, FristTypeName, OperateTypeName_S, OperateTypeName) VALUES
        (1, '广告', '平面', '平面-广告'), (2, '广告', '影视', '影视-广告'), (3, '翻译', '笔译', '笔译-翻译'))"_s,
    uR"(INSERT INTO TypeColor (FristTypeName, PointColor) VALUES ('广告', '$00FF00'))"_s,
    uR"(INSERT INTO OperateOrigin (OriginID, OperateOriginName, PointColor) VALUES (1, '老客户', '$0000FF'), (2, '网站', NULL))"_s,
    uR"(INSERT INTO Operates (OperateNO, CustNo, OperateTitle, TypeID, OriginID, SignDate, CreateTime, GoalAmount,
        PaymentAmount, EndOperate) VALUES
        (1, 1, '年度画册', 1, 1, '2024-01-15', '2024-01-10', 100000.5, 30000.25, TRUE),
        (2, 1, '电视广告', 2, 2, '2024-04-02', '2024-04-01', 250000, 80000, FALSE),
        (3, 2, '展会海报', 3, 2, '2023-11-30', '2023-11-20', 50000, 10000.1, FALSE),
        (4, 1, '说明书翻译', 3, 1, '2024-10-09', '2024-10-01', 0.3, 0.1, TRUE),
        (5, 5, '夏季展台', 1, 2, '2024-08-01', '2024-07-20', NULL, NULL, FALSE))"_s,
    uR"(INSERT INTO OperateItems (OperateNo, ExecDate, ItemDescription, InOrOut, ItemSun, CurrID, RMB) VALUES
        (1, '2024-02-01', '首付款', '收入', 50000, 'RMB', 50000), (1, '2024-03-01', '印刷费', '支出', 20000.01, 'RMB', 20000.01),
        (2, '2024-05-01', '定金', '收入', 1000, 'USD', 7200), (2, '2024-05-31', '尾款', '收入', 0.1, 'RMB', 0.1),
        (4, '2024-10-10', '译费', '收入', 0.2, 'RMB', 0.2), (3, '2023-12-01', '海报', '收入', 10000, 'RMB', 10000),
        (5, '2024-08-05', '展台', '收入', 3000.5, 'RMB', 3000.5))"_s,
};

// Takes the shipped query files from the source tree that CRM_SOURCE_DIR names. If the variable is
// unset, the path becomes "/resources/data".
QString dataFolder() { return qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data"_s; }

// A value for each parameter the shipped queries take.
QVariant paramValue(const QString &name)
{
    // Matching is on the lower-cased name, and the first test that hits wins. "CurYear" gives
    // 2024, "CustNo" gives 1 and "OperateType" gives 广告. A name that matches none of them gets an
    // invalid QVariant.
    const QString n = name.toLower();
    if (n.contains(u"year"_s))
        return 2024;
    if (n.contains(u"month"_s))
        return 5;
    if (n.contains(u"inorout"_s))
        return u"收入"_s;
    if (n.contains(u"custno"_s))
        return 1;
    if (n.contains(u"type"_s))
        return u"广告"_s;
    return QVariant();
}

// Column names, then the rows, as text.
QStringList result(db::Query &q)
{
    // The first entry is the header of field names, so an empty result still has one entry.
    QStringList out{q.fieldNames().join(u'|')};
    // Reading also stops before the first row unless the record number is non-negative.
    for (q.first(); q.recNo() >= 0 && !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QVariant v = q.field(i).value();
            // A NULL prints as "∅", and a double is fixed at four decimals so both engines print
            // alike: 350000.8 becomes "350000.8000". Other values use toString, so an integer
            // 50000 stays "50000".
            cells << (v.isNull() ? u"∅"_s
                      : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 4)
                                                          : v.toString());
        }
        out << cells.join(u'|');
        // As in the dialect test, the walk ends on the last record number rather than waiting only
        // for eof.
        if (q.recNo() == q.recordCount() - 1)
            break;
    }
    return out;
}

// Runs SQL on the given alias after binding every parameter the query reports, through paramValue
// by default. It returns the header and the rows as text.
QStringList run(const QString &alias, const QString &sql, const std::function<QVariant(const QString &)> &param = paramValue)
{
    db::Query q;
    q.setAlias(alias);
    q.setSql(sql);
    for (const QString &p : q.paramNames())
        q.setParam(p, param(p));
    q.open();
    return result(q);
}

} // namespace

// Each test has two connections filled with the same fixture. "CRM" lives in the temporary program
// folder and uses the engine under test, while "REF" is an embedded file in m_refDir. Results from
// REF are the expected rows for CRM.
class TestEngines : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    // The directory lasts as long as the test object, so init deletes the old file in it to give
    // REF empty tables each time.
    QTemporaryDir m_refDir;

    // Runs every fixture statement on the named alias, in list order.
    void load(const QString &alias)
    {
        db::Connection &conn = db::Connection::get(alias);
        for (const QString &sql : fixture)
            conn.exec(sql);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<testing::TempProgramFolder>();
        load(u"CRM"_s);
        // The embedded engine beside it gives the rows to expect.
        QFile::remove(m_refDir.filePath(u"CRM.sqlite"_s));
        db::Connection::openAlias(u"REF"_s, m_refDir.path(), db::DatabaseTarget{}, true);
        // The schema must be in place before load() inserts the fixture into REF.
        store::installSchema(db::Connection::get(u"REF"_s));
        load(u"REF"_s);
    }
    void cleanup()
    {
        // REF is closed here, before the folder goes, and init opens it again for the next test.
        db::Connection::closeAlias(u"REF"_s);
        m_folder.reset();
    }

    void shippedQueriesGiveTheSameRows_data()
    {
        QTest::addColumn<QString>("file");
        // Lists the .sql files in either case of extension, sorted by name, with one data row
        // each. Fewer than 19 files fails at once.
        const QStringList files = QDir(dataFolder()).entryList({u"*.sql"_s, u"*.SQL"_s}, QDir::Files, QDir::Name);
        QVERIFY(files.size() >= 19);
        for (const QString &f : files)
            QTest::newRow(qPrintable(f)) << f;
    }
    void shippedQueriesGiveTheSameRows()
    {
        QFETCH(QString, file);
        QFile f(QDir(dataFolder()).filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString sql = QString::fromUtf8(f.readAll());
        const QStringList expected = run(u"REF"_s, sql);
        // The REF result must hold at least one row beyond the header, so a query the fixture
        // cannot answer does not pass by giving nothing on both engines.
        QVERIFY2(expected.size() > 1, qPrintable(file + u": the fixture gives no row"_s));
        QCOMPARE(run(u"CRM"_s, sql), expected);
    }

    // Each construct of the local SQL, with the rows the embedded engine gives.
    void constructs_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("LIKE folds Latin letters only")
            << u"SELECT CustName_S FROM \"Customers.db\" WHERE CustName_S LIKE 'ab%' OR CustName_S LIKE 'é%' ORDER BY CustNo"_s
            << QStringList{u"CustName_S"_s, u"abc"_s, u"ABD"_s};
        QTest::newRow("text sorts in byte order, nulls first")
            << u"SELECT CustName_S, CustDistdb FROM Customers.db ORDER BY CustDistdb, CustName_S"_s
            << QStringList{u"CustName_S|CustDistdb"_s, u"ABD|∅"_s, u"abc|华东"_s, u"东方|华东"_s, u"华信|华北"_s, u"Édith|华南"_s};
        QTest::newRow("descending puts nulls last")
            << u"SELECT CustNo FROM Customers.db ORDER BY CustLevel DESC, CustNo"_s
            << QStringList{u"CustNo"_s, u"2"_s, u"5"_s, u"1"_s, u"3"_s, u"4"_s};
        QTest::newRow("double-quoted text, IFNULL, identifier case")
            << u"SELECT custno AS Nr, IFNULL(custlevel, \"无\") Level FROM customers WHERE CUSTNO > 2 ORDER BY custno"_s
            << QStringList{u"Nr|Level"_s, u"3|A"_s, u"4|无"_s, u"5|B"_s};
        QTest::newRow("EXTRACT and named parameters")
            << u"SELECT OperateNO, EXTRACT(MONTH FROM SignDate) M FROM \"Operates.DB\" WHERE EXTRACT(YEAR FROM SignDate) = :CurYear ORDER BY OperateNO"_s
            << QStringList{u"OperateNO|M"_s, u"1|1"_s, u"2|4"_s, u"4|10"_s, u"5|8"_s};
        QTest::newRow("integer division and LIMIT")
            << u"SELECT OperateNO, OperateNO / 2 Half FROM Operates ORDER BY OperateNO DESC LIMIT 2"_s
            << QStringList{u"OperateNO|Half"_s, u"5|2"_s, u"4|2"_s};
        QTest::newRow("booleans")
            << u"SELECT CustNo FROM Customers WHERE IsConsult = TRUE ORDER BY CustNo"_s
            << QStringList{u"CustNo"_s, u"3"_s, u"5"_s};
        QTest::newRow("text dates compare as text")
            << u"SELECT COUNT(*) N FROM OperateItems WHERE ExecDate >= CAST(:CurYear AS VARCHAR(4)) || \"-05-01\""_s
            << QStringList{u"N"_s, u"4"_s};
        QTest::newRow("grouped money sum")
            << u"SELECT CustNo, SUM(GoalAmount) Goal FROM Operates GROUP BY CustNo ORDER BY CustNo"_s
            << QStringList{u"CustNo|Goal"_s, u"1|350000.8000"_s, u"2|50000"_s, u"5|∅"_s};
    }
    void constructs()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, rows);
        // REF is checked first, so a wrong expectation shows up apart from a difference between
        // the engines.
        QCOMPARE(run(u"REF"_s, sql), rows);
        QCOMPARE(run(u"CRM"_s, sql), rows);
    }

    void moneyIsExactToTheFen()
    {
        // The connection with no alias named is the one under test, "CRM".
        db::Connection &conn = db::Connection::get();
        // A thousand items of 0.10 and one of 19.99: binary fractions would drift.
        {
            // One transaction holds all 1001 inserts. The statement is reset before each new bind
            // and step, and ?1 fills both ItemSun and RMB.
            db::Transaction tx(conn);
            db::Statement add(conn, u"INSERT INTO OperateItems (OperateNo, ExecDate, InOrOut, ItemSun, RMB) VALUES (3, '2025-01-01', '支出', ?1, ?1)"_s);
            for (int i = 0; i < 1000; ++i) {
                add.reset();
                add.bind(1, 0.1);
                add.step();
            }
            add.reset();
            add.bind(1, 19.99);
            add.step();
            tx.commit();
        }
        db::Query q;
        q.setSql(u"SELECT SUM(ItemSun) S, MAX(ItemSun) M FROM OperateItems WHERE ExecDate = '2025-01-01'"_s);
        q.open();
        // 1000 × 0.10 + 19.99 = 119.99, so the sum times 100 must round to exactly 11999.
        QCOMPARE(qRound64(q.field(u"S"_s).asFloat() * 100), 11999);
        QCOMPARE(q.field(u"M"_s).asFloat(), 19.99);
        // A money field reads back the value typed.
        db::Table items(u"OperateItems.DB"_s);
        items.open();
        // The last row in the table's order is expected to be the 19.99 item inserted last.
        items.last();
        QCOMPARE(items.field(u"ItemSun"_s).value(), QVariant(19.99));
    }

    void rowIdThroughInsertRefreshDelete()
    {
        db::Table cust(u"Customers.db"_s);
        // idx_name orders rows by name with case folded, and both recNo and findKey below depend
        // on it.
        cust.setIndexName(u"idx_name"_s);
        cust.open();
        const int before = cust.recordCount();
        cust.append();
        cust.field(u"CustName_S"_s).setValue(u"aaa新"_s);
        cust.post();
        // post() fills in the new key. The fixture's highest CustNo is 5, so it must be above
        // that.
        const int custNo = cust.field(u"CustNo"_s).asInteger();
        QVERIFY(custNo > 5);
        // Index order, case folded: "aaa新" before "abc".
        QCOMPARE(cust.recNo(), 0);
        // After refresh the table stays on the new row, found again by its key and not by its
        // position.
        cust.refresh();
        QCOMPARE(cust.recordCount(), before + 1);
        QCOMPARE(cust.field(u"CustNo"_s).asInteger(), custNo);
        // The search key "ABC" finds "abc", because the index compares with case folded.
        QVERIFY(cust.findKey({u"ABC"_s}));
        QCOMPARE(cust.field(u"CustName_S"_s).asString(), u"abc"_s);
        QVERIFY(cust.locate(u"CustNo"_s, custNo));
        cust.remove();
        QCOMPARE(cust.recordCount(), before);
        cust.refresh();
        QCOMPARE(cust.recordCount(), before);
        QVERIFY(!cust.locate(u"CustNo"_s, custNo));
        // A live query posts and reads back through the same row id.
        db::Query q;
        // A live query can edit and post its row. The change must show in the separate Table once
        // it is refreshed.
        q.setRequestLive(true);
        q.setSql(u"SELECT CustNo, CustName_S FROM Customers WHERE CustNo = 2"_s);
        q.open();
        q.edit();
        q.field(u"CustName_S"_s).setValue(u"abc2"_s);
        q.post();
        cust.refresh();
        QVERIFY(cust.locate(u"CustNo"_s, 2));
        QCOMPARE(cust.field(u"CustName_S"_s).asString(), u"abc2"_s);
    }

    void theStoreRuleHoldsOnBothEngines()
    {
        db::Table ops(u"Operates.db"_s);
        ops.open();
        // Business 1 has two items in the fixture, so the store must refuse to delete it with
        // db::Error and keep the row.
        QVERIFY(ops.locate(u"OperateNO"_s, 1));
        try {
            ops.remove();
            QFAIL("a business with items was deleted");
        } catch (const db::Error &e) {
            QVERIFY2(e.message().startsWith(u"该业务还有收支事项"_s), qPrintable(e.message()));
        }
        QVERIFY(ops.locate(u"OperateNO"_s, 1));
    }

    // A backup is an SQLite file of the same schema whichever engine holds the data; it restores
    // onto either, checked by counts and checksums.
    void backupToAFileAndBack()
    {
        // The digest of every table taken here is what the copy and the restore are compared
        // against.
        db::Connection &conn = db::Connection::get();
        const QVector<store::TableDigest> before = store::digest(conn);
        QVERIFY(QDir(m_refDir.path()).mkpath(u"backup"_s));
        const QString file = m_refDir.filePath(u"backup/CRM.sqlite"_s);
        store::exportToFile(conn, file);
        // The copy is opened from the backup folder as its own alias and closed again before the
        // data is changed.
        db::Connection::openAlias(u"COPY"_s, m_refDir.filePath(u"backup"_s), db::DatabaseTarget{}, false);
        QCOMPARE(store::digest(db::Connection::get(u"COPY"_s)), before);
        db::Connection::closeAlias(u"COPY"_s);

        conn.exec(u"DELETE FROM OperateItems WHERE OperateNo = 3"_s);
        conn.exec(u"UPDATE Customers SET CustName_S = '改过' WHERE CustNo = 1"_s);
        // Deleting items and renaming a customer must change the digest, otherwise the restore
        // check below would prove nothing.
        QVERIFY(!(store::digest(conn) == before));
        store::importFromFile(conn, file);
        QCOMPARE(store::digest(conn), before);
        // Keys assigned after a restore come after the restored ones.
        db::Table cust(u"Customers.db"_s);
        cust.open();
        cust.append();
        cust.field(u"CustName_S"_s).setValue(u"新"_s);
        cust.post();
        // The highest restored CustNo is 5, so the next key is 6.
        QCOMPARE(cust.field(u"CustNo"_s).asInteger(), 6);
    }

    // A wrong server, port, user, password or database: one Chinese message naming the server
    // and what to do.
    void serverErrorsNameTheServer_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("port") << u"port"_s << u"1"_s << u"服务器没有响应"_s;
        QTest::newRow("host") << u"host"_s << u"no-such-host.invalid"_s << u"找不到服务器 no-such-host.invalid"_s;
        QTest::newRow("user") << u"user"_s << u"nobody_here"_s << u"没有用户 nobody_here"_s;
        QTest::newRow("password") << u"password"_s << u"wrong"_s << u"密码错误"_s;
        QTest::newRow("database") << u"database"_s << u"no_such_db"_s << u"不存在"_s;
    }
    void serverErrorsNameTheServer()
    {
        // These cases only make sense against a server target and are skipped on the embedded
        // file.
        if (!db::Connection::target().isServer())
            QSKIP("needs the PostgreSQL engine");
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        db::DatabaseTarget t = db::Connection::target();
        t.schema.clear();
        if (field == u"port"_s) {
            t.host = u"127.0.0.1"_s;
            t.port = value.toInt();
        } else if (field == u"host"_s) {
            t.host = value;
        } else if (field == u"user"_s) {
            t.user = value;
        } else if (field == u"password"_s) {
            // The socket trusts the local user; TCP asks for the password.
            t.host = u"127.0.0.1"_s;
            t.password = value;
        } else {
            t.database = value;
        }
        try {
            db::Connection::openAlias(u"BAD"_s, m_refDir.path(), t, false);
            QFAIL("connected");
        } catch (const db::Error &e) {
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
            // For a bad host, the message already names the host through the expected text, so the
            // server text is checked only for the other fields.
            if (field != u"host"_s)
                QVERIFY2(e.message().contains(t.serverText()), qPrintable(e.message()));
        }
        // A failed open must not leave the alias registered as open.
        QVERIFY(!db::Connection::isOpen(u"BAD"_s));
    }

    // The server goes away in the middle of a save: nothing half-written, the record keeps what
    // was typed, and the next save works without a restart.
    void serverGoneMidSaveKeepsTheTyping()
    {
        if (!db::Connection::target().isServer())
            QSKIP("needs the PostgreSQL engine");
        db::Table cust(u"Customers.db"_s);
        cust.open();
        QVERIFY(cust.locate(u"CustNo"_s, 2));
        cust.edit();
        cust.field(u"Address"_s).setValue(u"新地址"_s);
        // Another session ends this program's connection, as a restarted server does.
        const QVariant pid = m_folder->scalar(u"SELECT pg_backend_pid()"_s);
        db::DatabaseTarget admin = db::Connection::target();
        admin.schema.clear();
        db::Connection::openAlias(u"ADMIN"_s, m_refDir.path(), admin, false);
        {
            // The statement sits in its own scope, so it is destroyed before the ADMIN alias is
            // closed.
            db::Statement kill(db::Connection::get(u"ADMIN"_s), u"SELECT pg_terminate_backend(?1)"_s);
            kill.bind(1, pid);
            QVERIFY(kill.step());
        }
        db::Connection::closeAlias(u"ADMIN"_s);
        try {
            cust.post();
            QFAIL("saved over a lost connection");
        } catch (const db::Error &e) {
            QVERIFY2(e.message().contains(u"连接已中断"_s), qPrintable(e.message()));
            QVERIFY2(e.message().contains(db::Connection::target().serverText()), qPrintable(e.message()));
        }
        // After the failed post the record is still in Edit state with the typed address, so a
        // second post() can save it.
        QCOMPARE(cust.state(), db::State::Edit);
        QCOMPARE(cust.field(u"Address"_s).asString(), u"新地址"_s);
        cust.post();
        // The address is read back through the folder to confirm that the second post reached the
        // server.
        QCOMPARE(m_folder->scalar(u"SELECT Address FROM Customers WHERE CustNo = 2"_s).toString(), u"新地址"_s);
    }
};

// Unlike the dialect suite, this one runs under a full QApplication main.
QTEST_MAIN(TestEngines)
#include "tst_db_engines.moc"
