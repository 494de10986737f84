/*
 * Exercises sys::IniFile, which holds sections of keys as the lines of a text file and keeps that
 * file's own layout. The cases cover parsing with case-insensitive lookup, edits that change one
 * line or add at the end, byte-exact round trips, GBK input, refusal of names that could not be
 * read back, and save failures. Most cases start from kSample parsed through setText in sample(),
 * so they need no file. Loads and saves go through one temporary directory owned by the test
 * object. The full-disk case runs on a 64 KiB disk provided by REQUIRE_TMPFS.
 */
#include "TmpfsMount.h"

#include "platform/system/IniFile.h"

#include <QStorageInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// A hand-edited envelope file: BOM, comments, blank lines, CRLF, odd spacing, a quoted value,
// a section that occurs twice and no line end after the last line.
const QByteArray kSample = QByteArray("\xEF\xBB\xBF")
    + u"; 信封设置\r\n"
      "[五号信封]\r\n"
      "Width=220\r\n"
      "Height = 110\r\n"
      "rePostCode Left=10\r\n"
      "\r\n"
      "[DL 信封]\r\n"
      "; 自定义\r\n"
      "Width=\"  110 \"\r\n"
      "\r\n"
      "[五号信封]\r\n"
      "Width=999\r\n"
      "seName Top=65"_s.toUtf8();

// Returns an empty array when the file cannot be opened, so a missing output compares unequal to
// any non-empty expectation.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY here returns only from this helper, but the case is still marked as failed. The
// file is flushed when f goes out of scope.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // One directory serves all cases and is removed with the test object, so each case uses its
    // own file names.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    sys::IniFile sample()
    {
        sys::IniFile ini;
        ini.setText(QString::fromUtf8(kSample));
        return ini;
    }

private slots:
    // Byte for byte means the BOM, the CRLF line ends, the comments, the odd spacing and the
    // missing final line end all survive a load followed by a save.
    void unchangedFileIsWrittenBackByteForByte()
    {
        writeAll(path(u"in.ini"_s), kSample);
        sys::IniFile ini;
        QVERIFY(ini.load(path(u"in.ini"_s)));
        ini.save(path(u"out.ini"_s));
        QCOMPARE(readAll(path(u"out.ini"_s)), kSample);
    }

    void reading()
    {
        const sys::IniFile ini = sample();
        QCOMPARE(ini.sections(), (QStringList{u"五号信封"_s, u"DL 信封"_s}));
        QCOMPARE(ini.keys(u"五号信封"_s),
                 (QStringList{u"Width"_s, u"Height"_s, u"rePostCode Left"_s, u"seName Top"_s}));
        QCOMPARE(ini.value(u"五号信封"_s, u"Height"_s), u"110"_s);
        // Key and section lookups ignore case. The quotes around the DL value are dropped, but the
        // spaces inside them are kept.
        QCOMPARE(ini.value(u"五号信封"_s, u"REPOSTCODE LEFT"_s), u"10"_s);
        QCOMPARE(ini.value(u"dl 信封"_s, u"width"_s), u"  110 "_s);
        // The first occurrence of a key wins; the repeated section still adds new keys.
        QCOMPARE(ini.value(u"五号信封"_s, u"Width"_s), u"220"_s);
        QCOMPARE(ini.value(u"五号信封"_s, u"seName Top"_s), u"65"_s);
        QCOMPARE(ini.value(u"五号信封"_s, u"seFax Top"_s, u"80"_s), u"80"_s);
        QVERIFY(!ini.contains(u"六号信封"_s, u"Width"_s));
        QVERIFY(ini.keys(u"六号信封"_s).isEmpty());
    }

    void changingAValueTouchesOnlyItsLine()
    {
        sys::IniFile ini = sample();
        // The key matches despite its case, and the line keeps its spaces around '='. Only 110
        // becomes 120.
        ini.setValue(u"五号信封"_s, u"height"_s, u"120"_s);
        QString expected = QString::fromUtf8(kSample);
        expected.replace(u"Height = 110"_s, u"Height = 120"_s);
        QCOMPARE(ini.text(), expected);
    }

    void newKeysAndSectionsGoAtTheEnd()
    {
        sys::IniFile ini = sample();
        ini.setValue(u"DL 信封"_s, u"Height"_s, u"220"_s);
        ini.setValue(u"五号信封"_s, u"seFax Top"_s, u"80"_s);
        ini.setValue(u"我的信封 A"_s, u"reAddress Left"_s, u"20"_s);
        // seFax Top goes after the last key of the first [五号信封] block, ahead of its blank line.
        // The new section comes after a blank line at the end. The last line gains a CRLF, and
        // every added line uses the file's CRLF.
        QCOMPARE(ini.text(), QString::fromUtf8(QByteArray("\xEF\xBB\xBF")) + u"; 信封设置\r\n"
                                 "[五号信封]\r\n"
                                 "Width=220\r\n"
                                 "Height = 110\r\n"
                                 "rePostCode Left=10\r\n"
                                 "seFax Top=80\r\n"
                                 "\r\n"
                                 "[DL 信封]\r\n"
                                 "; 自定义\r\n"
                                 "Width=\"  110 \"\r\n"
                                 "Height=220\r\n"
                                 "\r\n"
                                 "[五号信封]\r\n"
                                 "Width=999\r\n"
                                 "seName Top=65\r\n"
                                 "\r\n"
                                 "[我的信封 A]\r\n"
                                 "reAddress Left=20\r\n"_s);
    }

    void savedFileReadsBackAndStaysReadable()
    {
        sys::IniFile ini;
        QVERIFY(!ini.load(path(u"missing.ini"_s)));
        QVERIFY(ini.sections().isEmpty());
        ini.setValue(u"七号信封"_s, u"rePostCode Left"_s, u"10"_s);
        ini.setValue(u"七号信封"_s, u"Note"_s, u" 两端有空格 "_s);
        ini.setValue(u"七号信封"_s, u"Quoted"_s, u"\"引号\""_s);
        ini.save(path(u"new.ini"_s));

        const QByteArray bytes = readAll(path(u"new.ini"_s));
        // A file that starts empty uses bare '\n' line ends.
        QVERIFY(bytes.contains(u"[七号信封]\nrePostCode Left=10\n"_s.toUtf8()));

        sys::IniFile again;
        QVERIFY(again.load(path(u"new.ini"_s)));
        QCOMPARE(again.value(u"七号信封"_s, u"rePostCode Left"_s), u"10"_s);
        // Values with spaces at either end, or with quotes of their own, must read back as exactly
        // the strings that were set.
        QCOMPARE(again.value(u"七号信封"_s, u"Note"_s), u" 两端有空格 "_s);
        QCOMPARE(again.value(u"七号信封"_s, u"Quoted"_s), u"\"引号\""_s);
    }

    void removeSectionRemovesEveryOccurrence()
    {
        sys::IniFile ini = sample();
        ini.removeSection(u"五号信封"_s);
        QCOMPARE(ini.sections(), QStringList{u"DL 信封"_s});
        // A block's lines run up to the next header, blank lines included. The blank line after
        // the first [五号信封] block goes with it, and the one closing [DL 信封] stays.
        QCOMPARE(ini.text(), QString::fromUtf8(QByteArray("\xEF\xBB\xBF")) + u"; 信封设置\r\n"
                                 "[DL 信封]\r\n"
                                 "; 自定义\r\n"
                                 "Width=\"  110 \"\r\n"
                                 "\r\n"_s);
    }

    void gbkFileFromAnOlderCopyIsRead()
    {
        QStringEncoder gbk("GBK");
        // GBK bytes with no BOM must still decode to the same section name and value.
        writeAll(path(u"gbk.ini"_s), gbk.encode(u"[一号信封]\r\nWidth=220\r\n"_s));
        sys::IniFile ini;
        QVERIFY(ini.load(path(u"gbk.ini"_s)));
        QCOMPARE(ini.sections(), QStringList{u"一号信封"_s});
        QCOMPARE(ini.value(u"一号信封"_s, u"Width"_s), u"220"_s);
    }

    void namesThatCannotBeStoredAreRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("line break in section") << u"a\nb"_s << u"Width"_s << u"1"_s;
        QTest::newRow("line break in value") << u"a"_s << u"Width"_s << u"1\r\n[x]"_s;
        QTest::newRow("= in key") << u"a"_s << u"W=idth"_s << u"1"_s;
        QTest::newRow("empty key") << u"a"_s << QString() << u"1"_s;
        QTest::newRow("comment key") << u"a"_s << u";Width"_s << u"1"_s;
    }
    void namesThatCannotBeStoredAreRefused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        sys::IniFile ini = sample();
        QVERIFY_THROWS_EXCEPTION(sys::IniError, ini.setValue(section, key, value));
        // A refused setValue leaves the text exactly as it was.
        QCOMPARE(ini.text(), QString::fromUtf8(kSample));
    }

    void unwritableFileThrows()
    {
        writeAll(path(u"file"_s), "x");
        const sys::IniFile ini = sample();
        try {
            // The path runs through a regular file, so no directory can be created and the save
            // has to fail with its Chinese message.
            ini.save(path(u"file/EnvIni.ini"_s));
            QFAIL("no error");
        } catch (const sys::IniError &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(u"无法保存文件"_s));
        }
    }

    // A full disk: the save says so and the file on the disk stays as it was, with nothing beside it.
    void fullDiskKeepsTheOldFile()
    {
        REQUIRE_TMPFS(disk, 64 << 10);
        const QString file = disk.path() + u"/EnvIni.ini"_s;
        writeAll(file, kSample);
        // The filler leaves only 512 bytes free, and the 100 added sections make the new text
        // larger than that.
        writeAll(disk.path() + u"/filler"_s, QByteArray(QStorageInfo(disk.path()).bytesAvailable() - 512, 'f'));
        sys::IniFile ini = sample();
        for (int i = 0; i < 100; ++i)
            ini.setValue(u"自定义信封 %1"_s.arg(i), u"Width"_s, u"220"_s);
        try {
            ini.save(file);
            QFAIL("no error");
        } catch (const sys::IniError &e) {
            const QString text = QString::fromUtf8(e.what());
            QVERIFY2(text.contains(u"磁盘已满"_s) && text.contains(QDir::toNativeSeparators(file)), qPrintable(text));
        }
        QCOMPARE(readAll(file), kSample);
        // Listing hidden files too shows that no temporary file was left beside the original.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{u"EnvIni.ini"_s, u"filler"_s}));
    }

    // Reading every section of a large file costs time in proportion to its size (a list of
    // sections built by searching the list so far took 41 s for 60,000).
    void largeFileIsReadInLinearTime()
    {
        QString text;
        for (int i = 0; i < 60000; ++i)
            text += u"[信封 %1]\nWidth=%1\nHeight=110\nreName Left=5\n"_s.arg(i);
        writeAll(path(u"large.ini"_s), text.toUtf8());
        // Processor time, so that a busy machine does not fail the test.
        const std::clock_t start = std::clock();
        sys::IniFile ini;
        QVERIFY(ini.load(path(u"large.ini"_s)));
        const QStringList sections = ini.sections();
        QCOMPARE(sections.size(), 60000);
        for (const QString &s : sections)
            QVERIFY(ini.hasSection(s) && !ini.value(s, u"width"_s).isEmpty());
        ini.setValue(u"新信封"_s, u"Width"_s, u"1"_s);
        ini.setValue(u"新信封"_s, u"Height"_s, u"2"_s);
        QCOMPARE(ini.value(u"信封 59999"_s, u"Width"_s), u"59999"_s);
        QCOMPARE(ini.value(u"新信封"_s, u"Height"_s), u"2"_s);
        const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
        QVERIFY2(seconds < 5, qPrintable(u"%1 s"_s.arg(seconds)));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
