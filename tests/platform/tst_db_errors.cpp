// Engine failures reach the user in Chinese, naming the database file, with the engine's text
// kept as detail.
#include "TempProgramFolder.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QtTest>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

// Each private slot is one Qt Test case. Every case except the deleted-row one skips when the
// connection targets a server, because the failures it provokes belong to the embedded file.
class TestDbErrors : public QObject {
    Q_OBJECT

    static db::Error caught(const std::function<void()> &f)
    {
        // Runs f and returns the db::Error it threw, so the caller can inspect code, message and
        // detail afterwards. An exception of any other type leaves the test uncaught.
        try {
            f();
        } catch (const db::Error &e) {
            return e;
        }
        // Reached only when f finished without throwing. This message holds none of the phrases
        // the callers look for, so their checks report the miss instead of passing.
        return db::Error(u"nothing thrown"_s);
    }

private slots:
    void foreignFileIsNamed()
    {
        if (db::Connection::target().isServer())
            QSKIP("a failure of the embedded file");
        testing::TempProgramFolder folder(false);
        // 4096 'x' bytes stand where the database file belongs. Their header is not SQLite's, so
        // the engine rejects the file with SQLITE_NOTADB.
        QFile f(folder.dataPath() + u"/CRM.sqlite"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        const db::Error e = caught([&] { db::Connection::openAlias(u"CRM"_s, folder.dataPath(), false); });
        QCOMPARE(e.engineCode(), SQLITE_NOTADB);
        QVERIFY2(e.message().startsWith(u"文件 "_s) && e.message().contains(u"CRM.sqlite"_s), qPrintable(e.message()));
        QVERIFY(e.message().contains(u"不是本程序的数据库"_s));
        // The detail keeps the engine's own English text unchanged, while message() carries the
        // Chinese wording that names the file.
        QCOMPARE(e.detail(), u"file is not a database"_s);
        QVERIFY(!db::Connection::isOpen()); // nothing half-open left behind
    }

    void damagedFileIsNamed()
    {
        if (db::Connection::target().isServer())
            QSKIP("a failure of the embedded file");
        testing::TempProgramFolder folder;
        folder.exec(u"BEGIN"_s);
        // 400 rows, each with a 60-character address, spread over many pages. This grows the file
        // well past its first page and leaves pages for the loop below to damage.
        for (int i = 0; i < 400; ++i)
            folder.exec(u"INSERT INTO Customers (CustName_S, Address) VALUES ('客户%1', '%2')"_s.arg(i).arg(QString(60, u'路')));
        folder.exec(u"COMMIT"_s);
        // The connection is closed before the bytes are changed, so the reopened connection reads
        // the damaged file from disk.
        db::Connection::closeAlias();
        QFile f(folder.dataPath() + u"/CRM.sqlite"_s);
        QVERIFY(f.open(QIODevice::ReadWrite));
        for (qint64 pos = 4096; pos < f.size(); pos += 4096) { // every page header but the first
            f.seek(pos);
            // Writing 16 bytes of 0xA5 at each page start leaves page one, which holds the file
            // header, intact. Opening therefore succeeds, and the damage surfaces only when later
            // pages are read.
            f.write(QByteArray(16, '\xA5'));
        }
        f.close();
        // Opening and then reading every Address forces the engine onto the damaged pages.
        // SQLITE_CORRUPT may come from open or from the walk, and either is caught here.
        const db::Error e = caught([&] {
            db::Connection::openAlias(u"CRM"_s, folder.dataPath(), false);
            db::Table t(u"Customers.db"_s);
            t.open();
            for (t.first(); !t.eof(); t.next())
                t.field(u"Address"_s).asString();
        });
        QCOMPARE(e.engineCode(), SQLITE_CORRUPT);
        QVERIFY2(e.message().contains(u"已损坏"_s) && e.message().contains(u"CRM.sqlite"_s), qPrintable(e.message()));
    }

    void readOnlyAndConstraintInChinese()
    {
        if (db::Connection::target().isServer())
            QSKIP("a failure of the embedded file");
        testing::TempProgramFolder folder;
        // query_only makes the connection refuse writes, which the engine reports as
        // SQLITE_READONLY.
        folder.exec(u"PRAGMA query_only = 1"_s);
        db::Error e = caught([&] { folder.exec(u"INSERT INTO Customers (CustName_S) VALUES ('甲')"_s); });
        QCOMPARE(e.engineCode(), SQLITE_READONLY);
        QVERIFY2(e.message().contains(u"只读"_s), qPrintable(e.message()));
        folder.exec(u"PRAGMA query_only = 0"_s);
        // The store's own rule speaks Chinese already and is passed on as it is.
        folder.exec(u"INSERT INTO Operates (OperateNO, CustNo) VALUES (1, 1)"_s);
        folder.exec(u"INSERT INTO OperateItems (OperateNo) VALUES (1)"_s);
        // Deleting the operate while an item still refers to it breaks the store's own rule, whose
        // text must arrive untouched at the start of the message.
        e = caught([&] { folder.exec(u"DELETE FROM Operates"_s); });
        QVERIFY2(e.message().startsWith(u"该业务还有收支事项"_s), qPrintable(e.message()));
    }

    void exclusiveTableTakesOverAnUnreadableLockFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("\x01\x02 not a lock");
    }
    void exclusiveTableTakesOverAnUnreadableLockFile()
    {
        if (db::Connection::target().isServer())
            QSKIP("a failure of the embedded file");
        QFETCH(QByteArray, content);
        testing::TempProgramFolder folder;
        QFile lock(folder.dataPath() + u"/Operates.lck"_s); // what a crash right after creating it leaves
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(content);
        lock.close();
        // The exclusive open must succeed despite the leftover lock file, whether it is empty or
        // garbage. An exception from open() here fails the case.
        db::Table t(u"Operates.db"_s);
        t.setExclusive(true);
        t.open();
        // A live hold is still refused.
        db::Table second(u"Operates.db"_s);
        second.setExclusive(true);
        QVERIFY_THROWS_EXCEPTION(db::Error, second.open());
    }

    void saveOfARowDeletedUnderneathIsRefusedAndKeepsTheTyping()
    {
        testing::TempProgramFolder folder;
        folder.exec(u"INSERT INTO Customers (CustName_S) VALUES ('甲')"_s);
        for (const bool live : {false, true}) {
            std::unique_ptr<db::Dataset> ds;
            if (live) {
                auto q = std::make_unique<db::Query>();
                q->setSql(u"SELECT * FROM Customers.db"_s);
                q->setRequestLive(true);
                ds = std::move(q);
            } else {
                ds = std::make_unique<db::Table>(u"Customers.db"_s);
            }
            ds->open();
            ds->edit();
            ds->field(u"Address"_s).setValue(u"新地址"_s);
            folder.exec(u"DELETE FROM Customers"_s); // another program
            const db::Error e = caught([&] { ds->post(); });
            QVERIFY2(e.message().startsWith(u"该记录已被其他程序删除或修改"_s), qPrintable(e.message()));
            // After the refused save the dataset stays in Edit with the typed address still in
            // place, so the user can still cancel or change the row.
            QCOMPARE(ds->state(), db::State::Edit);
            QCOMPARE(ds->field(u"Address"_s).asString(), u"新地址"_s);
            QCOMPARE(folder.scalar(u"SELECT COUNT(*) FROM Customers"_s).toInt(), 0); // no phantom row
            // Cancelling and reinserting the row restore the starting state, so the live-query
            // pass meets the same conditions as the table pass.
            ds->cancel();
            folder.exec(u"INSERT INTO Customers (CustName_S) VALUES ('甲')"_s);
        }
    }

    // The interface is told at every step of a wait and ends it; only a save's failure asks to
    // save again.
    void busyDatabaseWaitsVisiblyThenExplains()
    {
        if (db::Connection::target().isServer())
            QSKIP("a failure of the embedded file");
        testing::TempProgramFolder folder;
        QList<db::Connection::BusyWait> steps;
        // Records every step and keeps waiting while less than 200 ms have passed. The first step
        // at or past 200 ms returns false, which ends the wait.
        db::Connection::setBusyWaitNotifier([&](const db::Connection::BusyWait &w) {
            steps << w;
            return w.waitedMs < 200;
        });
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open((folder.dataPath() + u"/CRM.sqlite"_s).toUtf8().constData(), &other), SQLITE_OK);
        // A second, raw connection holds an exclusive transaction on the same file, so the
        // program's connection finds the database busy.
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        QElapsedTimer timer;
        timer.start();
        const db::Error save = caught([&] {
            db::Transaction tx(folder.connection());
            folder.exec(u"INSERT INTO Customers (CustName_S) VALUES ('甲')"_s);
            tx.commit();
        });
        // At least 150 ms must pass, which proves the wait really lasted until the notifier ended
        // it and was not cut short at once.
        QVERIFY(timer.elapsed() >= 150);
        QVERIFY(steps.size() > 2 && steps.first().waitedMs < 50 && steps.last().waitedMs >= 200);
        QVERIFY(steps.first().writing);
        QCOMPARE(save.engineCode(), SQLITE_BUSY);
        QVERIFY2(save.message().contains(u"其他程序占用"_s) && save.message().contains(u"请稍后再保存"_s), qPrintable(save.message()));
        // After the failed save, the connection must not be left inside a write.
        QVERIFY(!folder.connection().isWriting());

        steps.clear();
        const db::Error read = caught([&] { folder.scalar(u"SELECT COUNT(*) FROM Customers"_s); });
        QVERIFY(!steps.isEmpty() && !steps.first().writing);
        // A refused read is also explained as the file being held by another program, but without
        // the save wording, since only a failed save asks the user to save again.
        QVERIFY2(read.message().contains(u"其他程序占用"_s) && !read.message().contains(u"保存"_s), qPrintable(read.message()));

        // Releasing the lock and clearing the notifier leave the folder writable for whatever runs
        // next; the final insert confirms this.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        db::Connection::setBusyWaitNotifier({});
        folder.exec(u"INSERT INTO Customers (CustName_S) VALUES ('甲')"_s); // free again
    }
};

QTEST_GUILESS_MAIN(TestDbErrors)
#include "tst_db_errors.moc"
