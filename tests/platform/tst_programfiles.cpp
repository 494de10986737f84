// Windows-style names of the program folder's files on a file system that matches case.
#include "platform/system/ProgramFiles.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestProgramFiles : public QObject
{
    Q_OBJECT

private slots:
    void programFile_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("found"); // below the folder
        QTest::newRow("as written") << u"data/Report/CustList.frf"_s << u"data/Report/CustList.frf"_s;
        QTest::newRow("backslashes") << u"data\\Report\\CustList.frf"_s << u"data/Report/CustList.frf"_s;
        QTest::newRow("a leading backslash") << u"\\data\\Report\\CustList.frf"_s << u"data/Report/CustList.frf"_s;
        // Each part of the path is matched against the disk without regard to case, and the disk's
        // own spelling is returned.
        QTest::newRow("other case") << u"DATA\\report\\custlist.FRF"_s << u"data/Report/CustList.frf"_s;
        // When only the file is missing, the folders found take their disk spelling and the last
        // part keeps the caller's.
        QTest::newRow("a missing file keeps its name") << u"data\\report\\Nothing.frf"_s << u"data/Report/Nothing.frf"_s;
        // Data becomes data as on disk; None and X.sql, which do not exist, keep the caller's
        // spelling.
        QTest::newRow("a missing folder keeps its name") << u"Data\\None\\X.sql"_s << u"data/None/X.sql"_s;
    }
    void programFile()
    {
        QFETCH(QString, relative);
        QFETCH(QString, found);
        // Each row builds a fresh temporary tree holding only data/Report/CustList.frf. The tree
        // is removed when dir goes out of scope.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"data/Report"_s));
        QFile f(dir.filePath(u"data/Report/CustList.frf"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(sys::programFile(dir.path(), relative), dir.filePath(found));
        // A trailing slash on the program folder must not change the result.
        QCOMPARE(sys::programFile(dir.path() + u'/', relative), dir.filePath(found));
        // A full path takes the same lookup.
        QCOMPARE(sys::matchedPath(dir.path() + u'/' + relative), dir.filePath(found));
    }
};

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
