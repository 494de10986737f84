// The attachment-folder manager: order, levels, and what each command does on disk.
#include "FakeServices.h"

#include "attachments/AccessoryTree.h"
#include "attachments/TfrmAccessory.h"
#include "datamodule/General.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;
using attachments::TfrmAccessory;

namespace {

// Makes the parent folders, then writes the content, "x" unless given; the file is closed when f
// goes out of scope.
void writeFile(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Gives an empty array for a file that cannot be opened, so a comparison against expected content
// fails rather than erroring.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Column-0 names of one level only, in tree order: the top level when parent is null, otherwise
// that item's children.
QStringList names(QTreeWidget *tree, QTreeWidgetItem *parent = nullptr)
{
    QStringList out;
    const int n = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < n; ++i)
        out << (parent ? parent->child(i) : tree->topLevelItem(i))->text(0);
    return out;
}

// First item at that level whose name matches exactly, or null.
QTreeWidgetItem *child(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &name)
{
    const int n = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem *c = parent ? parent->child(i) : tree->topLevelItem(i);
        if (c->text(0) == name)
            return c;
    }
    return nullptr;
}

// Sends one QChar per key event with no key code, so the focused editor inserts the text as typed.
void typeText(QWidget *target, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Each test gets its own temporary program folder whose Accessory folder is the tree's root, and a
// fresh window opened by open().
class TestAccessory : public QObject
{
    Q_OBJECT
    QTemporaryDir m_xdg; // a trash in the home folder's data folder lives here during the tests
    // Made in init and set as datamodule::AppPath, so each test starts on an empty attachment
    // root.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<TfrmAccessory> m_window;

    // A global set in init; it ends with '/', so at(u"华信/"_s) is the root followed by "华信/".
    QString root() const { return datamodule::AccessoryRoot; }
    QString at(const QString &relative) const { return root() + relative; }
    // Found by object name; the helpers below look up the labels and buttons the same way.
    QTreeWidget *tree() const { return m_window->findChild<QTreeWidget *>(u"TLDirTree"_s); }
    QString label(const char *name) const { return m_window->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    void click(const char *button) { QTest::mouseClick(m_window->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton); }

    // Replaces any window made earlier in the same test; a window that does not become active only
    // gives a warning and the test goes on.
    TfrmAccessory &open()
    {
        m_window = std::make_unique<TfrmAccessory>();
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("window not active");
        return *m_window;
    }

    // Expands the folders on the way down and focuses the entry, as a user's clicks do.
    QTreeWidgetItem *select(const QString &relative)
    {
        QTreeWidgetItem *item = nullptr;
        // Empty parts are dropped, so a trailing '/' as in "华信/" still selects the folder.
        const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            // The parent is expanded before its child is looked up, since folders are only read
            // when first expanded.
            if (item)
                item->setExpanded(true);
            item = child(tree(), item, part);
            if (!item)
                return nullptr;
        }
        // Scrolls first so the item's rectangle lies inside the viewport, then clicks its centre
        // as a user would.
        tree()->scrollToItem(item);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(item).center());
        // Null unless the click actually made the item current.
        return tree()->currentItem() == item ? item : nullptr;
    }

private slots:
    // Set once for the whole run, so that tests which delete files put the trash in m_xdg and not
    // in the real home.
    void initTestCase() { qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg.path())); }

    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_dir = std::make_unique<QTemporaryDir>();
        datamodule::AppPath = m_dir->path() + u'/';
        // The window reads the root from this global, so it must be set before open().
        datamodule::AccessoryRoot = datamodule::AppPath + u"Accessory/"_s;
        // The root exists but is empty; emptyRootLeavesEveryCommandIdle relies on that.
        QDir().mkpath(datamodule::AccessoryRoot);
    }
    void cleanup()
    {
        // The window is destroyed before the folder it shows is deleted.
        m_window.reset();
        m_dir.reset();
        m_services.reset();
    }

    // Folders first; names in the bytes of the system's code page (GBK), so upper case comes
    // before lower case and Chinese names follow their pinyin, which their UTF-8 bytes do not
    // ("张" U+5F20 < "李" U+674E < "王" U+738B); a character GBK cannot hold sorts last.
    void entriesSortFoldersFirstThenByGbkBytes()
    {
        for (const QString &f : {u"b"_s, u"张三"_s, u"华信"_s, u"a"_s, u"王五"_s, u"B"_s, u"李四"_s})
            QDir().mkpath(at(f));
        // ".hidden" and the emoji name are included on purpose: the dot byte sorts before letters,
        // and a character GBK cannot encode goes last.
        for (const QString &f : {u"z.doc"_s, u"合同.doc"_s, u"😀.txt"_s, u"A.txt"_s, u"报价.doc"_s, u".hidden"_s})
            writeFile(at(f));
        const QStringList expected{u"B"_s,       u"a"_s,       u"b"_s,        u"华信"_s,     u"李四"_s,
                                   u"王五"_s,    u"张三"_s,    u".hidden"_s,  u"A.txt"_s,    u"z.doc"_s,
                                   u"报价.doc"_s, u"合同.doc"_s, u"😀.txt"_s};

        QStringList listed;
        // The listing function alone must already give the order that the window shows.
        for (const auto &e : attachments::listFolder(root()))
            listed << e.name;
        QCOMPARE(listed, expected);

        open();
        QCOMPARE(names(tree()), expected);
        // Index 6 is 张三, the last folder, and index 7 is ".hidden", the first file; column 1 holds
        // the entry type.
        QCOMPARE(tree()->topLevelItem(6)->text(1), u"文件夹"_s);
        QCOMPARE(tree()->topLevelItem(7)->text(1), u"文件"_s);
        QCOMPARE(tree()->currentItem(), tree()->topLevelItem(0)); // the first entry is focused
        // The path of a folder ends with '/'.
        QCOMPARE(m_window->selectedPath(), at(u"B/"_s));
    }

    void levelsFromFullPath_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QStringList>("levels");
        // Each row lists the three levels expected from a path relative to the root: customer,
        // business and item folder. A file at the top has none, and anything deeper than three
        // folders keeps only the first three.
        QTest::newRow("file at the top") << u"说明.doc"_s << QStringList{{}, {}, {}};
        QTest::newRow("customer folder") << u"华信/"_s << QStringList{u"华信"_s, {}, {}};
        QTest::newRow("file of a customer") << u"华信/合同.doc"_s << QStringList{u"华信"_s, {}, {}};
        QTest::newRow("file of a business") << u"华信/画册/报价.xls"_s << QStringList{u"华信"_s, u"画册"_s, {}};
        QTest::newRow("item folder") << u"华信/画册/校样/"_s << QStringList{u"华信"_s, u"画册"_s, u"校样"_s};
        QTest::newRow("deeper") << u"华信/画册/校样/第二稿/p1.jpg"_s << QStringList{u"华信"_s, u"画册"_s, u"校样"_s};
    }
    void levelsFromFullPath()
    {
        QFETCH(QString, relative);
        QFETCH(QStringList, levels);
        // The result is indexed 0 to 2, one entry per level.
        const auto got = attachments::folderLevels(at(relative), root());
        QCOMPARE((QStringList{got[0], got[1], got[2]}), levels);
    }

    // The labels follow the focused entry; folders are read when first expanded.
    void selectionShowsTheFolderLevels()
    {
        writeFile(at(u"华信/画册/报价.xls"_s));
        writeFile(at(u"说明.doc"_s));
        open();
        QTreeWidgetItem *customer = child(tree(), nullptr, u"华信"_s);
        // The customer folder has no children before it is expanded.
        QCOMPARE(customer->childCount(), 0); // not read yet

        // select() expands 华信 and 画册 on the way down, which makes them read their contents.
        QVERIFY(select(u"华信/画册/报价.xls"_s));
        QCOMPARE(m_window->selectedPath(), at(u"华信/画册/报价.xls"_s));
        QCOMPARE(m_window->selectedType(), u"文件"_s);
        QCOMPARE(label("Label2"), u"华信"_s);
        QCOMPARE(label("Label4"), u"画册"_s);
        // Label2, Label4 and Label6 show the three levels; a file in a business folder leaves the
        // item level empty.
        QCOMPARE(label("Label6"), QString());

        QVERIFY(select(u"说明.doc"_s));
        QCOMPARE(label("Label2"), QString());
        QCOMPARE(label("Label4"), QString());
        QCOMPARE(label("Label6"), QString());
    }

    void emptyRootLeavesEveryCommandIdle()
    {
        open();
        QCOMPARE(tree()->topLevelItemCount(), 0);
        // Answers are queued, so a command that wrongly asked for a name or folder would use one
        // and show up in asked.
        m_services->dialogs.inputs.enqueue(u"新建"_s);
        m_services->dialogs.folders.enqueue(root());
        // All four commands with nothing selected: none may ask, warn or touch the disk.
        for (const char *b : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
            click(b);
        QVERIFY(m_services->dialogs.asked.isEmpty());
        QVERIFY(m_services->messages.shown.isEmpty());
        QVERIFY(QDir(root()).isEmpty());
    }

    // Each command acts on the entry type it is for and ignores the other.
    void commandsIgnoreTheWrongType()
    {
        QDir().mkpath(at(u"华信"_s));
        writeFile(at(u"合同.doc"_s));
        open();
        QVERIFY(select(u"华信"_s));
        // Rename and delete clicked on a folder: the folder must not become editable and must
        // still exist.
        click("BitBtn2");
        click("BitBtn4");
        QVERIFY(!(tree()->currentItem()->flags() & Qt::ItemIsEditable));
        QVERIFY(QFileInfo(at(u"华信"_s)).isDir());

        QVERIFY(select(u"合同.doc"_s));
        m_services->dialogs.inputs.enqueue(u"新建"_s);
        // Create-folder with a file selected asks nothing and leaves the tree as it was.
        click("BitBtn1");
        QVERIFY(m_services->dialogs.asked.isEmpty());
        QVERIFY(m_services->messages.shown.isEmpty());
        QCOMPARE(names(tree()), (QStringList{u"华信"_s, u"合同.doc"_s}));
    }

    // The new folder shows under its (expanded) parent beside the folders already there.
    void createFolderUnderACustomer()
    {
        QDir().mkpath(at(u"华信/旧业务"_s));
        open();
        QVERIFY(select(u"华信"_s));
        m_services->dialogs.inputs.enqueue(u"年度画册"_s);
        click("BitBtn1");

        // The fake records each dialog as its kind followed by its title; the prompt and the empty
        // default are checked separately.
        QCOMPARE(m_services->dialogs.asked, QStringList{u"input: 创建新的附件夹"_s});
        QCOMPARE(m_services->dialogs.lastPrompt, u"附件夹名称"_s);
        QCOMPARE(m_services->dialogs.lastDefaultText, QString());
        QVERIFY(QFileInfo(at(u"华信/年度画册"_s)).isDir());
        QTreeWidgetItem *customer = child(tree(), nullptr, u"华信"_s);
        QVERIFY(customer->isExpanded());
        // 旧业务 comes before 年度画册 by pinyin, as the GBK bytes sort them.
        QCOMPARE(names(tree(), customer), (QStringList{u"旧业务"_s, u"年度画册"_s})); // GBK order
        QTreeWidgetItem *created = tree()->currentItem();
        QCOMPARE(created->text(0), u"年度画册"_s);
        QCOMPARE(created->text(1), u"文件夹"_s);
        // The new folder is selected and scrolled into view, and Label4 shows it as the business
        // level.
        QVERIFY(tree()->viewport()->rect().contains(tree()->visualItemRect(created).center()));
        QCOMPARE(label("Label4"), u"年度画册"_s);
    }

    void createFolderRefusals_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<bool>("warned");
        // The empty optional is the cancelled row. A blank name is refused without a message; a
        // '/' or '\' or a taken name gives one warning.
        QTest::newRow("cancelled") << std::optional<QString>() << false;
        QTest::newRow("empty") << std::optional<QString>(u"  "_s) << false;
        QTest::newRow("separator") << std::optional<QString>(u"a/b"_s) << true;
        QTest::newRow("backslash") << std::optional<QString>(u"a\\b"_s) << true;
        QTest::newRow("exists") << std::optional<QString>(u"旧业务"_s) << true;
    }
    void createFolderRefusals()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(bool, warned);
        QDir().mkpath(at(u"华信/旧业务"_s));
        open();
        QVERIFY(select(u"华信"_s));
        m_services->dialogs.inputs.enqueue(answer);
        click("BitBtn1");
        QCOMPARE(m_services->messages.shown.size(), warned ? 1 : 0);
        if (warned)
            QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Warning);
        // Whatever the answer, 华信 still holds only the folder that was already there, and stays
        // selected.
        QCOMPARE(QDir(at(u"华信"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"旧业务"_s});
        QCOMPARE(tree()->currentItem()->text(0), u"华信"_s);
    }

    void renameFileInPlace()
    {
        writeFile(at(u"华信/草稿.doc"_s), "draft");
        writeFile(at(u"华信/定稿.doc"_s), "final");
        open();
        QVERIFY(select(u"华信/草稿.doc"_s));
        click("BitBtn2");
        // The rename command opens an in-place QLineEdit on the tree; selectAll makes the typed
        // name replace the old one.
        auto *editor = tree()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        editor->selectAll();
        typeText(editor, u"报价单.doc"_s);
        QTest::keyClick(editor, Qt::Key_Return);

        // QTRY_COMPARE polls until the timeout, since the rename happens after the editor commits
        // its text.
        QTRY_COMPARE(readFile(at(u"华信/报价单.doc"_s)), QByteArray("draft"));
        QVERIFY(!QFileInfo::exists(at(u"华信/草稿.doc"_s)));
        QCOMPARE(tree()->currentItem()->text(0), u"报价单.doc"_s);
        QCOMPARE(m_window->selectedPath(), at(u"华信/报价单.doc"_s));
        QVERIFY(m_services->messages.shown.isEmpty());
        QVERIFY(!(tree()->currentItem()->flags() & Qt::ItemIsEditable)); // editing ends with the edit

        // A name that is taken is refused: both files stay and the tree shows what is on disk.
        click("BitBtn2");
        editor = tree()->findChild<QLineEdit *>();
        editor->selectAll();
        typeText(editor, u"定稿.doc"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(m_services->messages.shown.size(), 1);
        QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Warning);
        QCOMPARE(readFile(at(u"华信/定稿.doc"_s)), QByteArray("final"));
        QCOMPARE(readFile(at(u"华信/报价单.doc"_s)), QByteArray("draft"));
        // After the refusal the tree is read again: 报价单 comes before 定稿 in GBK order.
        QCOMPARE(names(tree(), child(tree(), nullptr, u"华信"_s)), (QStringList{u"报价单.doc"_s, u"定稿.doc"_s}));

        // Closing the window while a name is being typed takes that name.
        QVERIFY(select(u"华信/报价单.doc"_s));
        click("BitBtn2");
        editor = tree()->findChild<QLineEdit *>();
        editor->selectAll();
        typeText(editor, u"终稿.doc"_s);
        // BitBtn5 closes the window while the editor is still open; destroying it must commit the
        // typed name.
        click("BitBtn5");
        m_window.reset();
        QCOMPARE(readFile(at(u"华信/终稿.doc"_s)), QByteArray("draft"));
    }

    void moveFileToAnotherFolder()
    {
        writeFile(at(u"华信/合同.doc"_s), "contract");
        QDir().mkpath(at(u"远东/印刷"_s));
        open();
        QVERIFY(select(u"华信/合同.doc"_s));

        m_services->dialogs.folders.enqueue(QString()); // cancelled: nothing happens
        // The first folder choice is the cancelled one; the dialog must still have been asked,
        // starting at the root.
        click("BitBtn3");
        QCOMPARE(m_services->dialogs.asked, QStringList{u"chooseFolder: 移至附件夹"_s});
        QCOMPARE(QDir::cleanPath(m_services->dialogs.lastDir), QDir::cleanPath(root()));
        QVERIFY(QFileInfo::exists(at(u"华信/合同.doc"_s)));

        m_services->dialogs.folders.enqueue(at(u"远东/印刷"_s));
        click("BitBtn3");
        QCOMPARE(readFile(at(u"远东/印刷/合同.doc"_s)), QByteArray("contract"));
        QVERIFY(!QFileInfo::exists(at(u"华信/合同.doc"_s)));
        QCOMPARE(m_window->selectedPath(), at(u"远东/印刷/合同.doc"_s)); // the tree was read again and shows it
        // After the move, 华信 is left with no entries.
        QCOMPARE(names(tree(), child(tree(), nullptr, u"华信"_s)), QStringList());
    }

    void moveNeverOverwrites()
    {
        writeFile(at(u"华信/合同.doc"_s), "new");
        writeFile(at(u"远东/合同.doc"_s), "old");
        open();
        QVERIFY(select(u"华信/合同.doc"_s));
        m_services->dialogs.folders.enqueue(at(u"远东"_s));
        click("BitBtn3");
        // Moving onto a name that is taken gives one message; both files keep their content and
        // the selection does not move.
        QCOMPARE(m_services->messages.shown.size(), 1);
        QCOMPARE(readFile(at(u"华信/合同.doc"_s)), QByteArray("new"));
        QCOMPARE(readFile(at(u"远东/合同.doc"_s)), QByteArray("old"));
        QCOMPARE(m_window->selectedPath(), at(u"华信/合同.doc"_s));
    }

    // "删  除" puts the file into the user's home trash, with the record the desktop needs to
    // put it back, and says where. A home without its data folder (a fresh account, root) gets
    // the trash folders made; nothing is ever written beside the working folder, and a name
    // already in the trash gets a number instead of replacing the earlier file.
    void deleteMovesFileToHomeTrash_data()
    {
        // xdgSet chooses XDG_DATA_HOME or HOME/.local/share as the data folder; in both cases that
        // folder is not created beforehand. earlierSameName puts a file of the same name in the
        // trash first.
        QTest::addColumn<bool>("xdgSet");
        QTest::addColumn<bool>("earlierSameName");
        QTest::newRow("XDG_DATA_HOME not made yet") << true << false;
        QTest::newRow("home without .local/share") << false << false;
        QTest::newRow("same name already in the trash") << true << true;
    }
    void deleteMovesFileToHomeTrash()
    {
        QFETCH(bool, xdgSet);
        QFETCH(bool, earlierSameName);
        QTemporaryDir place;
        const QString home = place.filePath(u"home"_s);
        const QString work = place.filePath(u"work"_s);
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(work));
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
        const QString oldWork = QDir::currentPath();
        // Restores HOME, XDG_DATA_HOME and the working folder even when a check below returns
        // early.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("XDG_DATA_HOME", oldXdg);
            QDir::setCurrent(oldWork);
        });
        qputenv("HOME", QFile::encodeName(home));
        const QString data = xdgSet ? place.filePath(u"xdg/data"_s) : home + u"/.local/share"_s;
        if (xdgSet)
            qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        else
            qunsetenv("XDG_DATA_HOME");
        // The working folder is made current and must still be empty at the end, so anything
        // written beside it shows up.
        QVERIFY(QDir::setCurrent(work));
        const QString trash = data + u"/Trash"_s;
        if (earlierSameName)
            writeFile(trash + u"/files/旧稿.doc"_s, "earlier");

        writeFile(at(u"华信/旧稿.doc"_s), "keep me");
        writeFile(at(u"华信/新稿.doc"_s));
        open();
        QVERIFY(select(u"华信/旧稿.doc"_s));

        // Asked first; "取消" keeps the file.
        m_services->messages.answers.enqueue(sys::Button::Cancel);
        click("BitBtn4");
        QCOMPARE(m_services->messages.shown.size(), 1);
        QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Question);
        QCOMPARE(m_services->messages.shown[0].text,
                 u"把文件“旧稿.doc”移到回收站吗？\n%1\n（以后可以从回收站取回。）"_s.arg(
                     QDir::toNativeSeparators(at(u"华信/旧稿.doc"_s))));
        QVERIFY(QFileInfo::exists(at(u"华信/旧稿.doc"_s)));
        QCOMPARE(m_window->selectedPath(), at(u"华信/旧稿.doc"_s));
        // Cleared so the second click's messages are counted from zero.
        m_services->messages.shown.clear();

        // No answer is queued this time; the file must be gone afterwards, so that reply lets the
        // delete go ahead.
        click("BitBtn4");
        QVERIFY(!QFileInfo::exists(at(u"华信/旧稿.doc"_s)));
        QCOMPARE(names(tree(), child(tree(), nullptr, u"华信"_s)), QStringList{u"新稿.doc"_s});
        // The selection moves to another entry; its path is rebuilt from the tree to compare with
        // the window's.
        QCOMPARE(m_window->selectedPath(), entryPathOf(tree()->currentItem()));

        // A name already in the trash gets a number before its extension: 旧稿.doc becomes 旧稿.2.doc,
        // and the earlier file keeps its content.
        const QString name = earlierSameName ? u"旧稿.2.doc"_s : u"旧稿.doc"_s;
        const QString trashed = trash + u"/files/"_s + name;
        QCOMPARE(m_services->messages.shown.size(), 2); // the question, then where the file went
        QCOMPARE(m_services->messages.shown[1].icon, sys::Icon::Information);
        QCOMPARE(m_services->messages.shown[1].text,
                 u"文件“旧稿.doc”已移到回收站：\n%1"_s.arg(QDir::toNativeSeparators(trashed)));
        QCOMPARE(readFile(trashed), QByteArray("keep me"));
        if (earlierSameName)
            QCOMPARE(readFile(trash + u"/files/旧稿.doc"_s), QByteArray("earlier"));
        // The record lies in info/ as the trashed name plus ".trashinfo"; Path is the original
        // full path, percent-encoded with '/' kept, as the freedesktop trash format sets out.
        const QByteArray info = readFile(trash + u"/info/"_s + name + u".trashinfo"_s);
        QVERIFY2(info.startsWith("[Trash Info]\nPath="
                                 + QUrl::toPercentEncoding(at(u"华信/旧稿.doc"_s), "/") + "\nDeletionDate="),
                 info.constData());
        QCOMPARE(QDir(work).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // A file already gone from the disk just leaves the tree: nothing is trashed or reported.
    void deleteFileAlreadyGone()
    {
        writeFile(at(u"华信/旧稿.doc"_s));
        open();
        QVERIFY(select(u"华信/旧稿.doc"_s));
        // The file is removed behind the window's back after it was selected.
        QVERIFY(QFile::remove(at(u"华信/旧稿.doc"_s)));
        click("BitBtn4");
        QCOMPARE(names(tree(), child(tree(), nullptr, u"华信"_s)), QStringList());
        QVERIFY(m_services->messages.shown.isEmpty());
    }

    void lookOfTheWindow()
    {
        writeFile(at(u"华信/年度画册/报价.xls"_s));
        writeFile(at(u"远东/合同.doc"_s));
        writeFile(at(u"说明.txt"_s));
        open();
        // The deepest entry is selected so that all three level labels are filled when the picture
        // is taken.
        QVERIFY(select(u"华信/年度画册/报价.xls"_s));
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
            QVERIFY(m_window->grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(u"frmAccessory.png"_s)));
        QCOMPARE(m_window->windowTitle(), u"整理附件夹"_s);
        QCOMPARE(m_window->findChild<QPlainTextEdit *>(u"FlatMemo1"_s)->toPlainText(),
                 u"整理附近夹的功能：\n1.创建附件夹，创建新的附近夹；\n2.重命名，给附件夹或附件重新命名；\n"
                 "3.移至文件夹，将一个附件夹或附件移动至\n   另外的附近夹；\n4.删除，删除选定的附近夹或附件。"_s);
    }

private:
    // Walks from the item up to the top, putting a '/' after each folder name; a file 新稿.doc under
    // 华信 gives the root followed by "华信/新稿.doc".
    QString entryPathOf(QTreeWidgetItem *item) const
    {
        QString path;
        for (auto *i = item; i; i = i->parent())
            path.prepend(i->text(0) + (i->text(1) == u"文件夹"_s ? u"/"_s : QString()));
        return root() + path;
    }
};

QTEST_MAIN(TestAccessory)
#include "tst_accessory.moc"
