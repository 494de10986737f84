// Transactions that nest, and the save and delete conventions built on the datasets.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/widgets/RecordActions.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Each case gets fresh fake services and a fresh temporary program folder from init(), and both
// are dropped in cleanup().
class TestTransaction : public QObject {
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;

    // Reads the names through a new Table in idx_name order on the shared connection, so work not
    // yet committed inside an open transaction is visible.
    QStringList names()
    {
        QStringList out;
        db::Table t(u"Customers.db"_s);
        t.setIndexName(u"idx_name"_s);
        t.open();
        for (t.first(); !t.eof(); t.next())
            out << t.field(u"CustName_S"_s).asString();
        return out;
    }
    static void addCustomer(db::Table &t, const QString &name)
    {
        t.append();
        t.field(u"CustName_S"_s).setValue(name);
        t.post(); // a transaction of its own, nested in the caller's
    }
    db::Connection &conn() { return db::Connection::get(); }

private slots:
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

    // The outer transaction is destroyed without commit, and that rolls back both posts, even
    // though each post committed its own nested transaction.
    void outerRollbackUndoesCommittedInnerWork()
    {
        db::Table t(u"Customers.db"_s);
        t.open();
        {
            db::Transaction outer(conn());
            addCustomer(t, u"甲"_s);
            addCustomer(t, u"乙"_s);
            QCOMPARE(names().size(), 2); // visible inside
        } // not committed
        QCOMPARE(names(), QStringList{});
    }

    // An inner transaction destroyed uncommitted undoes only its own work (乙). A committed inner
    // one (丙) survives until the outer commit makes it final.
    void innerRollbackKeepsOuterWork()
    {
        db::Table t(u"Customers.db"_s);
        t.open();
        db::Transaction outer(conn());
        addCustomer(t, u"甲"_s);
        {
            db::Transaction inner(conn());
            QVERIFY(inner.isNested());
            addCustomer(t, u"乙"_s);
        } // rolled back alone
        {
            db::Transaction inner(conn());
            addCustomer(t, u"丙"_s);
            inner.commit();
        }
        outer.commit();
        // The expected list follows idx_name order, not insertion order.
        QCOMPARE(names(), (QStringList{u"丙"_s, u"甲"_s}));
        // Back at the top: the next transaction is a real one again.
        db::Transaction next(conn());
        QVERIFY(!next.isNested());
    }

    // The throwing exec skips commit. Unwinding destroys outer uncommitted, so the already-posted
    // 甲 is rolled back as well.
    void failureInsideRollsBackEverything()
    {
        db::Table t(u"Customers.db"_s);
        t.open();
        try {
            db::Transaction outer(conn());
            addCustomer(t, u"甲"_s);
            conn().exec(u"INSERT INTO NoSuchTable VALUES (1)"_s);
            outer.commit();
            QFAIL("the bad statement must throw");
        } catch (const db::Error &) {
        }
        QCOMPARE(names(), QStringList{});
    }

    // saveRecord posts a pending edit and leaves the table browsing with the address stored.
    void saveRecordEditsABrowsingDatasetThenPosts()
    {
        db::Table t(u"Customers.db"_s);
        t.open();
        addCustomer(t, u"甲"_s);
        t.edit();
        t.field(u"Address"_s).setValue(u"上海"_s);
        widgets::saveRecord(t);
        QCOMPARE(t.state(), db::State::Browse);
        QCOMPARE(m_folder->scalar(u"SELECT Address FROM Customers"_s).toString(), u"上海"_s);
        widgets::saveRecord(t); // browsing: edit and post, nothing changes
        QCOMPARE(m_folder->scalar(u"SELECT COUNT(*) FROM Customers"_s).toInt(), 1);
    }

    void deleteRecordAsksFirstAndLeavesAnEmptyDatasetAlone()
    {
        db::Table t(u"Customers.db"_s);
        t.open();
        // On an empty table deleteRecord returns false without showing any message.
        QVERIFY(!widgets::deleteRecord(t));
        QVERIFY(m_services->messages.shown.isEmpty()); // nothing asked

        addCustomer(t, u"甲"_s);
        // The queued Cancel answers the confirmation, so the record stays and deleteRecord returns
        // false.
        m_services->messages.answers.enqueue(sys::Button::Cancel);
        QVERIFY(!widgets::deleteRecord(t));
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(m_services->messages.shown.last().text, u"真的要删除该记录吗？"_s);
        QCOMPARE(m_services->messages.shown.last().icon, sys::Icon::Question);

        QVERIFY(widgets::deleteRecord(t)); // OK
        QCOMPARE(m_folder->scalar(u"SELECT COUNT(*) FROM Customers"_s).toInt(), 0);
    }
};

QTEST_MAIN(TestTransaction)
#include "tst_db_transaction.moc"
