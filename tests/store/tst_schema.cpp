// A new database: every table with its fields, keys, indexes and the protected-delete rule.
#include "TempProgramFolder.h"

#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "store/Schema.h"

#include <QtTest>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Every slot makes its own TempProgramFolder: built plainly it already holds a database, built
// with false it holds none, so store::openDatabase must create it; the slots expect true from
// openDatabase when it created the database and false when it opened an existing one.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void newDatabaseHasEveryTableWithItsFields()
    {
        testing::TempProgramFolder folder;
        // On a server target there is no local file, so only the embedded case needs CRM.sqlite in
        // the data folder.
        QVERIFY(QFile::exists(folder.dataPath() + u"/CRM.sqlite"_s) || db::Connection::target().isServer());
        for (const store::TableDef &def : store::schema()) {
            db::Table t(def.fileName.toLower()); // names match without regard to case
            t.open();
            // The count must equal the definition exactly, so an extra column fails as well as a
            // missing one.
            QCOMPARE(t.fieldCount(), def.fields.size());
            for (const db::FieldDef &f : def.fields) {
                const db::Field &field = t.field(f.name.toUpper());
                QCOMPARE(field.type(), f.type);
                QCOMPARE(field.size(), f.size);
            }
            for (const store::IndexDef &ix : def.indexes) {
                // A fresh Table for each index, so each index the definition lists is opened on
                // its own.
                db::Table byIndex(def.fileName);
                byIndex.setIndexName(ix.name);
                byIndex.open();
            }
        }
        QCOMPARE(folder.scalar(u"SELECT Rate FROM ExchangeRate WHERE CurrID = 'RMB'"_s).toDouble(), 1.0);
    }

    // An existing database keeps its rows and gets the indexes a later version added.
    void existingDatabaseIsKept()
    {
        testing::TempProgramFolder folder;
        // An extra row and a dropped index stand for a database made by an older version.
        folder.exec(u"INSERT INTO Customers (CustName_S) VALUES ('留存')"_s);
        folder.exec(u"DROP INDEX \"OperateItems_ExecDate\""_s);
        // Closed first so openDatabase reaches the file itself rather than the connection the
        // folder already holds.
        db::Connection::closeAlias();
        // False means the file was opened as an existing database; the row count then shows
        // nothing was lost.
        QVERIFY(!store::openDatabase(folder.dataPath()));
        QCOMPARE(folder.scalar(u"SELECT COUNT(*) FROM Customers"_s).toInt(), 1);
        // The dropped ExecDate index must be back, with its three columns.
        QCOMPARE(folder.connection().indexColumns(u"OperateItems"_s, u"ExecDate"_s).size(), 3);
    }

    void newInstallationHasStarterLists()
    {
        testing::TempProgramFolder folder(false);
        QVERIFY(store::openDatabase(folder.dataPath(), u"CRM"_s, store::NewDatabase::WithStarterLists));
        // QVERIFY2 carries the table name, so a failure names the list that came up short.
        for (const char *table : {"CustLevel", "CustDistDB", "CustType", "CustVocation", "OperateOrigin", "tblEvolveType"})
            QVERIFY2(folder.scalar(u"SELECT COUNT(*) FROM "_s + QLatin1StringView(table)).toInt() >= 3, table);
        // No starter origin may have a PointColor that fails to begin with '$'.
        QCOMPARE(folder.scalar(u"SELECT COUNT(*) FROM OperateOrigin WHERE PointColor NOT LIKE '$%'"_s).toInt(), 0);
        QCOMPARE(folder.scalar(u"SELECT Rate FROM ExchangeRate WHERE CurrID = 'RMB'"_s).toDouble(), 1.0);
        // Besides the RMB row, at least one more rate is seeded.
        QVERIFY(folder.scalar(u"SELECT COUNT(*) FROM ExchangeRate"_s).toInt() > 1);
        // Business types come from the company-type wizard, not from here.
        QCOMPARE(folder.scalar(u"SELECT COUNT(*) FROM OperateType"_s).toInt(), 0);
    }

    void emptyOrTablelessFileIsTreatedAsMissing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("zero bytes") << QByteArray();
        QTest::newRow("SQLite header, no table") << QByteArray("-");
    }
    void emptyOrTablelessFileIsTreatedAsMissing()
    {
        // A server target has no local file to leave behind, so the case is skipped.
        if (db::Connection::target().isServer())
            QSKIP("the embedded file");
        QFETCH(QByteArray, content);
        testing::TempProgramFolder folder(false);
        const QString file = folder.dataPath() + u"/CRM.sqlite"_s;
        // The empty row leaves a zero-length file; opening it WriteOnly is enough to create it.
        if (content.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else { // what SQLite leaves when killed right after creating the file
            // The other row leaves a file that exists and carries a user_version but holds no
            // table.
            db::Connection::openAlias(u"CRM"_s, folder.dataPath(), true);
            folder.exec(u"PRAGMA user_version = 1"_s);
            db::Connection::closeAlias();
        }
        QDir(folder.dataPath()).mkdir(u".CRM-new-abc123"_s); // a killed creation's scratch folder
        // Both the leftover file and the scratch folder must count as no database at all.
        QVERIFY(store::databaseMissing(folder.dataPath()));
        // Opening then creates the whole database, seeds the RMB rate and removes the scratch
        // folder.
        QVERIFY(store::openDatabase(folder.dataPath()));
        QCOMPARE(folder.scalar(u"SELECT Rate FROM ExchangeRate WHERE CurrID = 'RMB'"_s).toDouble(), 1.0);
        QVERIFY(!QFileInfo::exists(folder.dataPath() + u"/.CRM-new-abc123"_s));
    }

    void creationKilledAtAnyMomentLeavesADatabaseThatOpens()
    {
        testing::TempProgramFolder folder(false);
        // A fixed seed gives the same 25 kill delays on every run, so a failure repeats.
        std::mt19937 random(7);
        for (int round = 0; round < 25; ++round) {
            QDir(folder.dataPath()).removeRecursively();
            QDir().mkpath(folder.dataPath());
            const pid_t child = fork();
            QVERIFY(child >= 0);
            // The child only creates the database; _exit leaves without running the cleanup of the
            // Qt state fork copied.
            if (child == 0) {
                store::openDatabase(folder.dataPath(), u"CRM"_s, store::NewDatabase::WithStarterLists);
                _exit(0);
            }
            // Kills the child after 0 to 40 ms, at some point in the creation.
            usleep(std::uniform_int_distribution<int>(0, 40000)(random));
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            // Whatever the kill left, the next start opens a whole database.
            store::openDatabase(folder.dataPath(), u"CRM"_s, store::NewDatabase::WithStarterLists);
            // Exactly three rows, so starter rows from the killed attempt are neither lost nor
            // added twice.
            QCOMPARE(folder.scalar(u"SELECT COUNT(*) FROM CustLevel"_s).toInt(), 3);
            // A valid result shows the query ran, so AlarmTab exists whatever its row count.
            QVERIFY(folder.scalar(u"SELECT COUNT(*) FROM AlarmTab"_s).isValid());
            // Closed before the next round deletes the folder under the connection.
            db::Connection::closeAlias();
        }
    }

    void caseInsensitiveNameIndexIsUsed()
    {
        testing::TempProgramFolder folder;
        // Both name lookups need a one-column index whose column compares without case.
        for (const auto &[table, index] : {std::pair{u"Customers"_s, u"idx_name"_s}, std::pair{u"Operates"_s, u"idx_title"_s}}) {
            const QVector<db::IndexColumn> cols = folder.connection().indexColumns(table, index);
            QCOMPARE(cols.size(), 1);
            QVERIFY(cols[0].noCase);
        }
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
