// Datasets that hold keys and read rows when they are needed: what reading late could break.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DatasetModel.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A table that counts the rows it reads from the store.
class CountingTable : public db::Table {
public:
    using db::Table::Table;
    int reads = 0;      // rows read one by one
    int blockReads = 0; // blocks of rows read ahead
    int blockRows = 0;  // rows asked for in those blocks

protected:
    bool fetchRow(const qint64 *key, QVector<QVariant> &values) override
    {
        ++reads;
        return db::Table::fetchRow(key, values);
    }
    bool fetchRows(const std::vector<qint64> &rowids, const std::function<void(int, QVector<QVariant> &&)> &found) override
    {
        ++blockReads;
        blockRows += int(rowids.size());
        return db::Table::fetchRows(rowids, found);
    }
};

QStringList column(db::Dataset &ds, const QString &field)
{
    QStringList out;
    const int fi = ds.fieldIndex(field);
    for (int r = 0; r < ds.viewRowCount(); ++r)
        out << ds.rowValue(r, fi).toString();
    return out;
}

// "客户00001" ... : names in the index order of their numbers.
void addNumberedCustomers(testing::TempProgramFolder &folder, int count)
{
    folder.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO Customers (CustNo, CustName_S, Address) "
                "SELECT i, 'C' || substr('0000000' || i, -7), '地址' || i FROM n"_s.arg(count));
}

} // namespace

class TestLazyDataset : public QObject {
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(u"zh_CN"_s)); }
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
    }
    void cleanup()
    {
        m_folder.reset();
        m_services.reset();
    }

    // Rows read after others came and went in the store are still the rows the keys name;
    // a refresh keeps the current record, and a deleted current record gives way to its neighbour.
    void rowsChangedUnderneath()
    {
        for (const char *n : {"A", "C", "D", "E"})
            m_folder->exec(u"INSERT INTO Customers (CustName_S, Address) VALUES ('%1', '旧')"_s.arg(QLatin1String(n)));
        db::Table t(u"Customers.db"_s);
        t.setIndexName(u"idx_name"_s);
        t.open();
        QVERIFY(t.locate(u"CustName_S"_s, u"C"_s));

        m_folder->exec(u"INSERT INTO Customers (CustName_S) VALUES ('B')"_s);
        m_folder->exec(u"UPDATE Customers SET Address = '新' WHERE CustName_S = 'E'"_s);
        // Not refreshed: the same four rows, each read as it now is in the store.
        QCOMPARE(column(t, u"CustName_S"_s), (QStringList{u"A"_s, u"C"_s, u"D"_s, u"E"_s}));
        QCOMPARE(t.rowValue(3, t.fieldIndex(u"Address"_s)).toString(), u"新"_s);

        t.refresh();
        QCOMPARE(column(t, u"CustName_S"_s), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}));
        QCOMPARE(t.field(u"CustName_S"_s).asString(), u"C"_s);

        m_folder->exec(u"DELETE FROM Customers WHERE CustName_S IN ('B', 'C')"_s);
        t.refresh();
        QCOMPARE(t.field(u"CustName_S"_s).asString(), u"D"_s);
        t.last();
        m_folder->exec(u"DELETE FROM Customers WHERE CustName_S = 'E'"_s);
        t.refresh();
        QCOMPARE(t.field(u"CustName_S"_s).asString(), u"D"_s); // the last one gives way to the one before
        QCOMPARE(t.recordCount(), 2);
    }

    // 100,000 rows in a grid: showing it, moving to its far end and scrolling to its middle
    // read only the rows on screen.
    void gridReadsOnlyWhatItShows()
    {
        addNumberedCustomers(*m_folder, 100000);
        CountingTable t(u"Customers.db"_s);
        t.setIndexName(u"idx_name"_s);
        t.open();
        QCOMPARE(t.recordCount(), 100000);
        widgets::DBGrid grid(&t, {{u"简称"_s, u"CustName_S"_s}, {u"地址"_s, u"Address"_s}});
        grid.resize(600, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Rows painted in order are read ahead by one block at most.
        const int onScreen = grid.viewport()->height() / grid.rowHeight(0) + 2;
        const auto rowsRead = [&] { return t.reads + t.blockRows; };
        QVERIFY2(rowsRead() <= 2 * onScreen + 64, qPrintable(u"%1 rows read to show the grid"_s.arg(rowsRead())));

        t.reads = t.blockRows = 0;
        t.last();
        QCoreApplication::processEvents();
        QCOMPARE(t.field(u"CustName_S"_s).asString(), u"C0100000"_s);
        grid.scrollTo(grid.model()->index(50000, 0), QAbstractItemView::PositionAtCenter);
        grid.viewport()->repaint();
        QCOMPARE(grid.cellText(50000, 0), u"C0050001"_s);
        QVERIFY2(rowsRead() <= 3 * onScreen + 2 * 64, qPrintable(u"%1 rows read to move and scroll"_s.arg(rowsRead())));

        // Locating by another field and seeking on the index find far rows without reading them all.
        t.reads = t.blockRows = 0;
        QVERIFY(t.locate(u"Address"_s, u"地址77777"_s));
        QCOMPARE(t.recNo(), 77776);
        QVERIFY(t.findKey({u"c0012345"_s}));
        QCOMPARE(t.recNo(), 12344);
        QVERIFY2(rowsRead() < 10, qPrintable(u"%1 rows read to locate and seek"_s.arg(rowsRead())));
    }

    // Walking every row in order, as a report or a window moving through many rows does, reads
    // the rows in blocks, and a row posted on the way is read as it now is.
    void walkReadsAhead()
    {
        addNumberedCustomers(*m_folder, 1000);
        CountingTable t(u"Customers.db"_s);
        t.setIndexName(u"idx_name"_s);
        t.open();
        QStringList names;
        for (t.first(); !t.eof(); t.next()) {
            if (t.recNo() == 500) {
                t.edit();
                t.field(u"Address"_s).setValue(u"改"_s);
                t.post();
            }
            names << t.field(u"CustName_S"_s).asString() + t.field(u"Address"_s).asString();
        }
        QCOMPARE(names.size(), 1000);
        QCOMPARE(names[499], u"C0000500地址500"_s);
        QCOMPARE(names[500], u"C0000501改"_s);
        QCOMPARE(names[999], u"C0001000地址1000"_s);
        QVERIFY2(t.reads + t.blockReads < 30, qPrintable(u"%1 single and %2 block reads"_s.arg(t.reads).arg(t.blockReads)));

        db::Query q;
        q.setSql(u"select CustName_S, Address from Customers.db where CustNo > :From order by CustName_S desc"_s);
        q.setParam(u"From"_s, 10);
        q.open();
        QStringList shown;
        for (int r = 0; r < q.viewRowCount(); ++r)
            shown << q.rowValue(r, 0).toString();
        QCOMPARE(shown.size(), 990);
        QCOMPARE(shown.first(), u"C0001000"_s);
        QCOMPARE(shown.last(), u"C0000011"_s);
    }

    // A detail follows a master whose rows are read only as they become current.
    void masterDetailOnLazyMaster()
    {
        addNumberedCustomers(*m_folder, 2000);
        m_folder->exec(u"INSERT INTO Linkmans (CustNo, Name) VALUES (1500, '甲'), (1500, '乙'), (7, '丙')"_s);
        CountingTable cust(u"Customers.db"_s);
        cust.setIndexName(u"idx_name"_s);
        db::Table link(u"Linkmans.db"_s);
        link.setIndexName(u"CustNo"_s);
        link.setMaster(&cust, u"CustNO"_s, u"CustNo"_s);
        cust.open();
        link.open();
        QVERIFY(link.isEmpty());

        cust.moveTo(1499);
        QCOMPARE(column(link, u"Name"_s), (QStringList{u"甲"_s, u"乙"_s}));
        {
            db::Dataset::ControlsGuard freeze(cust);
            QVERIFY(cust.findKey({u"C0000007"_s}));
        }
        QCOMPARE(column(link, u"Name"_s), (QStringList{u"丙"_s}));
        QVERIFY2(cust.reads < 20, qPrintable(u"%1 master rows read"_s.arg(cust.reads)));

        link.append();
        QCOMPARE(link.field(u"CustNo"_s).asInteger(), 7);
        link.field(u"Name"_s).setValue(u"丁"_s);
        cust.next(); // posts the detail, then follows
        QCOMPARE(m_folder->scalar(u"SELECT CustNo FROM Linkmans WHERE Name = '丁'"_s).toInt(), 7);
        QVERIFY(link.isEmpty());
    }

    // Posting in the middle of a scrolled grid: the row moves to its place in the index, the
    // rows around it show their own values, and the grid stays on the posted record.
    void postInScrolledGrid()
    {
        addNumberedCustomers(*m_folder, 1000);
        db::Table t(u"Customers.db"_s);
        t.setIndexName(u"idx_name"_s);
        t.open();
        widgets::DBGrid grid(&t, {{u"简称"_s, u"CustName_S"_s}, {u"地址"_s, u"Address"_s}});
        grid.resize(600, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        t.moveTo(500);
        QCoreApplication::processEvents();
        QCOMPARE(grid.datasetRow(grid.currentIndex()), 500);

        t.edit();
        t.field(u"CustName_S"_s).setValue(u"A"_s);
        t.post();
        QCoreApplication::processEvents();
        QCOMPARE(t.recNo(), 0);
        QCOMPARE(grid.datasetRow(grid.currentIndex()), 0);
        QCOMPARE(grid.cellText(0, 0), u"A"_s);
        QCOMPARE(grid.cellText(500, 0), u"C0000500"_s);
        QCOMPARE(grid.cellText(501, 0), u"C0000502"_s);

        // An insert in the middle takes its place by name; an unchanged edit leaves the row as it was.
        t.moveTo(700);
        t.insert();
        t.field(u"CustName_S"_s).setValue(u"C0000250x"_s);
        t.post();
        QCOMPARE(t.recNo(), 251); // after "A" and C0000001 ... C0000250
        QCOMPARE(grid.cellText(251, 0), u"C0000250x"_s);
        QCOMPARE(grid.cellText(252, 1), u"地址251"_s);
        QCOMPARE(t.recordCount(), 1001);
        t.moveTo(900);
        t.edit();
        t.field(u"Address"_s).setValue(u"新址"_s);
        t.post();
        QCOMPARE(t.recNo(), 900);
        QCOMPARE(grid.cellText(900, 1), u"新址"_s);
    }

    // Statements read by their rows' keys give the rows a full read gives, in the same order.
    void queryRowsMatchAFullRead_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("implicit join with parameters")
            << u"SELECT Customers.CustName_S, Operates.OperateTitle, Operatetype.OperateTypeName, Operates.CreateTime "
               "FROM \"Customers.DB\" Customers, \"Operates.DB\" Operates, \"OperateType.DB\" Operatetype "
               "WHERE Operates.TypeID = Operatetype.TypeID and Customers.CustNO = Operates.CustNO "
               "and (Operates.CreateTime >= :StartTime) AND (Operates.CreateTime <= :EndTime)"_s;
        QTest::newRow("outer join, missing side")
            << u"SELECT c.CustName_S, o.OperateTitle FROM \"Customers.DB\" c LEFT OUTER JOIN \"Operates.DB\" o "
               "ON (c.CustNo = o.CustNo) ORDER BY c.CustName_S DESC, o.OperateTitle"_s;
        QTest::newRow("one table, no alias") << u"select linkmanno, name from \"linkmans.db\" order by name"_s;
        QTest::newRow("grouped") << u"SELECT CustNo, COUNT(*) n FROM Operates.db GROUP BY CustNo ORDER BY n DESC, CustNo"_s;
        QTest::newRow("distinct") << u"SELECT DISTINCT CustNo FROM Operates.db ORDER BY CustNo"_s;
        QTest::newRow("subquery in FROM")
            << u"SELECT x.CustNo FROM (SELECT CustNo FROM Operates.db WHERE CreateTime >= :StartTime) x ORDER BY 1"_s;
    }
    void queryRowsMatchAFullRead()
    {
        QFETCH(QString, sql);
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S) VALUES (1, '甲'), (2, '乙'), (3, '丙')"_s);
        m_folder->exec(u"INSERT INTO OperateType (TypeID, OperateTypeName) VALUES (1, '设计'), (2, '印刷')"_s);
        m_folder->exec(u"INSERT INTO Operates (CustNo, OperateTitle, TypeID, CreateTime) VALUES "
                       "(1, '海报', 1, '2024-01-05'), (1, '画册', 2, '2024-03-01'), (2, '名片', 2, '2023-12-30'), "
                       "(2, '灯箱', 1, '2024-02-10'), (1, '展架', 2, '2025-01-01')"_s);
        m_folder->exec(u"INSERT INTO Linkmans (CustNo, Name) VALUES (1, '王'), (2, '李'), (NULL, '赵')"_s);
        db::Query q;
        q.setSql(sql);
        const QVariantMap params{{u"starttime"_s, QDate(2024, 1, 1)}, {u"endtime"_s, QDate(2024, 12, 31)}};
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();

        const db::TranslatedSql t = db::translateSql(sql);
        db::Statement raw(db::Connection::get(), t.sql);
        for (int i = 0; i < t.paramNames.size(); ++i)
            raw.bind(i + 1, params.value(t.paramNames[i].toLower()));
        QStringList expected, ours;
        while (raw.step()) {
            QStringList row;
            for (int c = 0; c < raw.columnCount(); ++c)
                row << raw.column(c, db::FieldType::Unknown).toString();
            expected << row.join(u'|');
        }
        QCOMPARE(q.fieldCount(), raw.columnCount());
        for (int r = q.viewRowCount() - 1; r >= 0; --r) { // backwards: nothing depends on reading in order
            QStringList row;
            for (int c = 0; c < q.fieldCount(); ++c) {
                const QVariant v = q.rowValue(r, c);
                row << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
            }
            ours.prepend(row.join(u'|'));
        }
        QCOMPARE(ours, expected);
        QVERIFY(!expected.isEmpty());
        // Locate finds by any column, in the statement's order.
        const QString last = expected.last().section(u'|', 0, 0);
        QVERIFY(q.locate(q.field(0).name(), last));
        QCOMPARE(q.rowValue(q.recNo(), 0).toString(), last);
    }

    // A live query keeps showing a row it posted even when the row no longer meets its condition,
    // also when the row is read again from the store.
    void livePostThatLeavesTheCondition()
    {
        m_folder->exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                       "INSERT INTO TypeColor (FristTypeName, PointColor) SELECT 'T' || (1000 + i), '$0000FF' FROM n"_s);
        db::Query q;
        q.setSql(u"select * from Typecolor.DB where PointColor <> :Skip order by FristTypeName"_s);
        q.setParam(u"Skip"_s, u"$FFFFFF"_s);
        q.setRequestLive(true);
        q.open();
        QCOMPARE(q.recordCount(), 600);
        q.edit();
        q.field(u"PointColor"_s).setValue(u"$FFFFFF"_s);
        q.post();
        const QStringList colours = column(q, u"PointColor"_s); // reads every row: the first is read again
        QCOMPARE(colours.first(), u"$FFFFFF"_s);
        QCOMPARE(colours.count(u"$0000FF"_s), 599);
        q.refresh();
        QCOMPARE(q.recordCount(), 599);
        QCOMPARE(q.field(u"FristTypeName"_s).asString(), u"T1002"_s);
    }
};

QTEST_MAIN(TestLazyDataset)
#include "tst_db_lazy.moc"
