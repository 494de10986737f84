// The fetch-files window: copy or move into the attachment panel's folder, never overwriting.
#include "FakeServices.h"

#include "attachments/TfrmGetFiles.h"
#include "datamodule/DMOrvane.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using attachments::TfrmGetFiles;

namespace {

// Makes the parent folders first; a failed open ends only this helper through QVERIFY, and the
// test records the failure.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file that cannot be opened reads as an empty array, so a missing file never equals a written
// content.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestGetFiles : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<datamodule::TDMOrvane> m_dm;
    std::unique_ptr<TfrmGetFiles> m_window;
    QString m_panel; // the folder the main window's attachment panel shows

    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    // Text of the line that reports where the last copy or move went.
    QString fetchedLine() const { return m_window->findChild<QLabel *>(u"lblFetched"_s)->text(); }
    QLineEdit *fileBox() const { return m_window->findChild<QLineEdit *>(u"FlatEditFileName"_s); }
    // Finds the button by its object name and left-clicks it like a user.
    void click(const char *button) { QTest::mouseClick(m_window->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton); }

    // Opens the window and chooses a file through its file dialog.
    void chooseFile(const QString &file)
    {
        // Each call makes a new window, so state from an earlier window never carries over.
        m_window = std::make_unique<TfrmGetFiles>(*m_dm);
        m_window->show();
        // The answer is queued before the click, so the fake dialog hands back this file when the
        // select button opens it.
        m_services->dialogs.openFileNames.enqueue(file);
        click("FlatButtonSelectFile");
    }

private slots:
    void init()
    {
        // Each test gets fresh services, a fresh temporary folder and a fresh data module.
        m_services = std::make_unique<fake::Services>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_dm = std::make_unique<datamodule::TDMOrvane>();
        // The panel folder sits two levels under Accessory with non-ASCII names, so the paths the
        // window reports are tested with them.
        m_panel = path(u"Accessory/华信/画册"_s);
        QDir().mkpath(m_panel);
        // Captures this and reads m_panel on every call, so changing m_panel mid-test moves the
        // target folder.
        m_dm->hooks.attachmentPanelPath = [this] { return m_panel; };
        writeFile(path(u"外部/报价.doc"_s), "quote");
    }
    void cleanup()
    {
        // Window first, then the data module it uses; the temporary folder is removed only after
        // both are gone.
        m_window.reset();
        m_dm.reset();
        m_dir.reset();
        m_services.reset();
    }

    void fileBoxIsFilledOnlyByTheDialog()
    {
        chooseFile(path(u"外部/报价.doc"_s));
        // The fake records the kind of dialog and its title, and keeps the filter it was given.
        QCOMPARE(m_services->dialogs.asked, QStringList{u"openFile: 选择文件"_s});
        QCOMPARE(m_services->dialogs.lastFilter, u"所有文件 (*);;Word文档 (*.doc);;BMP图象 (*.bmp);;网页文档 (*.htm)"_s);
        QCOMPARE(fileBox()->text(), QDir::toNativeSeparators(path(u"外部/报价.doc"_s)));

        // Typing and Backspace leave the path unchanged, which shows the box accepts its text only
        // from the dialog.
        fileBox()->setFocus();
        QTest::keyClicks(fileBox(), u"abc"_s);
        QTest::keyClick(fileBox(), Qt::Key_Backspace);
        QCOMPARE(fileBox()->text(), QDir::toNativeSeparators(path(u"外部/报价.doc"_s)));

        // Only one answer was queued in chooseFile and it has been used, so this click gets no
        // file.
        click("FlatButtonSelectFile"); // cancelled: the box keeps its file
        QCOMPARE(fileBox()->text(), QDir::toNativeSeparators(path(u"外部/报价.doc"_s)));

        m_window->hide();
        m_window->show(); // shown again: empty
        QCOMPARE(fileBox()->text(), QString());
    }

    void copyAndMoveIntoThePanelFolder()
    {
        chooseFile(path(u"外部/报价.doc"_s));
        // BitBtn1 copies, so the source file must still exist afterwards.
        click("BitBtn1");
        QCOMPARE(readFile(m_panel + u"/报价.doc"_s), QByteArray("quote"));
        QVERIFY(QFileInfo::exists(path(u"外部/报价.doc"_s)));
        QVERIFY(m_window->isVisible()); // stays open for the next file
        QCOMPARE(fetchedLine(), u"已复制到："_s + QDir::toNativeSeparators(m_panel + u"/报价.doc"_s));

        // The target is the folder the panel shows at the moment of the copy.
        m_panel = path(u"Accessory/远东"_s);
        QDir().mkpath(m_panel);
        // BitBtn2 moves into the new m_panel, with no new file chosen, and removes the source.
        click("BitBtn2");
        QCOMPARE(readFile(m_panel + u"/报价.doc"_s), QByteArray("quote"));
        QVERIFY(!QFileInfo::exists(path(u"外部/报价.doc"_s)));
        QCOMPARE(fetchedLine(), u"已移动到："_s + QDir::toNativeSeparators(m_panel + u"/报价.doc"_s));
        // Neither success shows a message; only the fetched line reports it.
        QVERIFY(m_services->messages.shown.isEmpty());
    }

    void existingNameIsNeverOverwritten_data()
    {
        // The same test body runs once with copy and once with move.
        QTest::addColumn<bool>("move");
        QTest::newRow("copy") << false;
        QTest::newRow("move") << true;
    }
    void existingNameIsNeverOverwritten()
    {
        QFETCH(bool, move);
        // The target already holds a file of the same name with different content.
        writeFile(m_panel + u"/报价.doc"_s, "older quote");
        chooseFile(path(u"外部/报价.doc"_s));
        click(move ? "BitBtn2" : "BitBtn1");
        QCOMPARE(readFile(m_panel + u"/报价.doc"_s), QByteArray("older quote"));
        // The source keeps its content in both rows, so a refused move leaves it where it was.
        QCOMPARE(readFile(path(u"外部/报价.doc"_s)), QByteArray("quote"));
        // Said, not silently skipped.
        QCOMPARE(m_services->messages.shown.size(), 1);
        QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Warning);
        QCOMPARE(m_services->messages.shown[0].text,
                 u"附件夹“%1”中已有同名文件“报价.doc”，没有复制。\n已有的文件不会被覆盖；请先改名或删除其中一个。"_s.arg(
                     QDir::toNativeSeparators(m_panel)));
        // A refused copy or move leaves the fetched line empty.
        QCOMPARE(fetchedLine(), QString());
    }

    // A panel folder that vanished (deleted from outside) is reported, not copied nowhere.
    void missingPanelFolderIsReported()
    {
        chooseFile(path(u"外部/报价.doc"_s));
        // The folder is removed after the file was chosen and before the copy, so the check
        // happens at the moment of the click.
        QVERIFY(QDir(m_panel).removeRecursively());
        click("BitBtn1");
        QCOMPARE(m_services->messages.shown.size(), 1);
        // A vanished folder is reported as Critical, whereas a name clash is only a Warning.
        QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Critical);
        QCOMPARE(m_services->messages.shown[0].text, u"附件夹“%1”不存在。"_s.arg(QDir::toNativeSeparators(m_panel)));
        // The source file is not touched.
        QVERIFY(QFileInfo::exists(path(u"外部/报价.doc"_s)));
    }

    void emptyBoxDoesNothing()
    {
        m_window = std::make_unique<TfrmGetFiles>(*m_dm);
        m_window->show();
        // With no file chosen, copy and then move put nothing into the panel folder.
        click("BitBtn1");
        click("BitBtn2");
        QVERIFY(QDir(m_panel).isEmpty());
        // BitBtn3 hides the window.
        click("BitBtn3");
        QVERIFY(!m_window->isVisible());
    }

    void lookOfTheWindow()
    {
        chooseFile(path(u"外部/报价.doc"_s));
        QCOMPARE(m_window->windowTitle(), u"获取附件"_s);
        click("BitBtn1"); // the line under the help text says where the copy went
        // A screenshot is saved only when CRM_GRAB_DIR is set, so normal runs write no image.
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
            QVERIFY(m_window->grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(u"frmGetFiles.png"_s)));
    }
};

QTEST_MAIN(TestGetFiles)
#include "tst_getfiles.moc"
