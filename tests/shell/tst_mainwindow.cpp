// The main window: menus and commands, the show-page rules, the attachment panel and its
// toolbar, the e-mail drop-down, the right-hand column and placement.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "shell/AnalysisLink.h"
#include "shell/AttachmentFiles.h"
#include "shell/AttachmentPanel.h"
#include "shell/FolderListModel.h"
#include "shell/PageControl.h"
#include "shell/TAboutBox.h"
#include "shell/TMainOrvane.h"
#include "shell/TSplashForm.h"
#include "shell/WindowPlacement.h"
#include "platform/system/Settings.h"

#include "platform/widgets/DBLookupCombo.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

#include <QLabel>
#include <QScreen>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Returns an empty string when the file cannot be opened, so a later comparison with the expected
// contents fails instead of the test stopping here.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// QVERIFY inside a void helper only returns from the helper; the calling test goes on after a
// failed open, and its own checks then fail.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A menu as "caption[shortcut]" items with "---" for separators.
QStringList menuItems(const QMenu *menu)
{
    QStringList items;
    for (const QAction *a : menu->actions()) {
        if (a->isSeparator())
            items << u"---"_s;
        else
            items << a->text() + (a->shortcut().isEmpty() ? QString() : u"["_s + a->shortcut().toString() + u"]"_s);
    }
    return items;
}

} // namespace

// Every slot gets a new window over its own temporary program folder; the data module is created
// only where a test calls withDataModule, so tests that insert rows first can do so before the
// module opens its tables.
class TestMainWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<datamodule::TDMOrvane> m_dm;
    std::unique_ptr<shell::TMainOrvane> m_w;

    shell::TMainOrvane &w() { return *m_w; }
    QString root() const { return datamodule::AccessoryRoot; }
    // The folder the attachment panel lists at this moment; tests compare it with paths built from
    // root().
    QString panelFolder() { return w().ptshlAccessory->folderPath(); }
    // The full path the panel's path line shows (its text may be elided).
    QString pathLine() { return w().ptshlAccessory->folderLabel()->toolTip(); }
    // Strips trailing slashes but never the last character, so "/" stays "/" while "/a/b//"
    // becomes "/a/b"; it matches the form the panel reports for a folder reached by going up or by
    // restoring.
    static QString noSlash(QString path)
    {
        while (path.endsWith(u'/') && path.size() > 1)
            path.chop(1);
        return path;
    }
    // The tests call this only after their m_folder->exec inserts, so the rows they wrote are
    // already in the tables.
    void withDataModule()
    {
        m_dm = std::make_unique<datamodule::TDMOrvane>();
        w().attachDataModule(m_dm.get());
    }

private slots:
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        m_w = std::make_unique<shell::TMainOrvane>(m_folder->appPath());
    }
    void cleanup()
    {
        // The window is destroyed before the data module it was attached to, then the folder and
        // the services, the reverse of how they were built.
        m_w.reset();
        m_dm.reset();
        m_folder.reset();
        m_services.reset();
    }

    void menusAndToolbarInOrder()
    {
        // The title and the designed size of 886 x 655 are what a new window has before
        // placeOnScreen is ever called.
        QCOMPARE(w().windowTitle(), u"Kelvor企业客户管理软件 V1.4"_s);
        QCOMPARE(w().size(), QSize(886, 655));
        QStringList titles;
        for (const QAction *a : w().menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{u"文件(&F)"_s, u"附件(&A)"_s, u"分析(&N)"_s, u"设置(&O)"_s, u"帮助(&H)"_s}));

        // Menus are looked up by object name, so renaming a submenu object breaks these checks
        // even if its caption stays the same.
        const auto menu = [this](const QString &name) { return menuItems(w().findChild<QMenu *>(name)); };
        QCOMPARE(menu(u"dxBarSubItemFile"_s),
                 (QStringList{u"新建客户"_s, u"查找"_s, u"冲突查询"_s, u"关闭"_s, u"---"_s, u"打印"_s, u"信封套打"_s, u"---"_s,
                              u"退出[Alt+X]"_s}));
        QCOMPARE(menu(u"dxBarSubItemAccessory"_s), (QStringList{u"新建附件"_s, u"获取附件"_s, u"整理附件夹"_s}));
        QCOMPARE(menu(u"dxBarSubItemAnalysis"_s),
                 (QStringList{u"当前客户收支明细分析"_s, u"当前客户客户价值分析"_s, u"---"_s, u"总客户价值分析"_s,
                              u"总客户关系分析"_s, u"总财务分析"_s, u"自定义财务分析"_s}));
        QCOMPARE(menu(u"dxBarSubItemSettings"_s),
                 (QStringList{u"客户级别设置"_s, u"客户区域设置"_s, u"客户类型设置"_s, u"行业类型设置"_s, u"业务来源设置"_s,
                              u"业务类型设置"_s, u"业务进展设置"_s, u"汇率设置"_s, u"自定义设置"_s, u"---"_s, u"密码设置"_s,
                              u"---"_s, u"数据备份"_s, u"数据恢复"_s}));
        QCOMPARE(menu(u"dxBarSubItemHelp"_s),
                 (QStringList{u"目录与索引[Ctrl+H]"_s, u"---"_s, u"公司简介"_s, u"律师在线"_s, u"发送反馈意见"_s, u"---"_s,
                              u"关于本软件[Ctrl+A]"_s}));

        QStringList large;
        // Separators and widget actions such as the logo label are skipped, leaving only the text
        // commands in their order.
        for (const QAction *a : w().findChild<QToolBar *>(u"dxBarLargeToolbar"_s)->actions())
            if (!a->isSeparator() && !qobject_cast<const QWidgetAction *>(a))
                large << a->text();
        QCOMPARE(large, (QStringList{u"新建客户"_s, u"客户列表"_s, u"业务列表"_s, u"打印"_s, u"查找"_s, u"整理附件夹"_s, u"闹钟"_s,
                                     u"通讯录"_s, u"法律咨询"_s, u"信封邮件输出"_s}));
        QVERIFY(w().findChild<QLabel *>(u"dxBarLargeButtonLogo"_s)); // the maker's mark closes the bar

        // Every command component carries its name.
        for (const QString &name : {u"dxBarButtonNewCust"_s, u"dxBarLargeButtonNewCust"_s, u"dxBarButton7"_s,
                                    u"dxBarLargeButtonManAceeL"_s, u"ToolButtonGetFile"_s, u"ToolButtonMail"_s})
            QVERIFY2(w().findChild<QAction *>(name), qPrintable(name));
        for (const QString &name : {u"lblDetail"_s, u"lblCValue"_s, u"lblAllCValue"_s, u"lblAllCRM"_s, u"lblAllAcount"_s,
                                    u"lblUserAcount"_s})
            QVERIFY2(w().findChild<QLabel *>(name), qPrintable(name));
    }

    void commandWithoutHandlerIsDisabled()
    {
        // "新建客户" has two actions, one in the File menu and one on the large toolbar, and both
        // follow the same handler.
        const QString key = u"新建客户"_s;
        const QList<QAction *> actions = w().commandActions(key);
        QCOMPARE(actions.size(), 2);
        QVERIFY(!w().isCommandEnabled(key));
        for (QAction *a : actions)
            QVERIFY(!a->isEnabled());
        // runCommand returns false for a command that has no handler, and nothing is run.
        QVERIFY(!w().runCommand(key));
        // A greyed command says why, in its tool tip and in the status bar.
        for (QAction *a : actions) {
            QVERIFY2(a->toolTip().contains(u"该功能尚未提供"_s), qPrintable(a->toolTip()));
            QCOMPARE(a->statusTip(), u"该功能尚未提供"_s);
        }
        // The right-hand analysis label for a command without a handler is greyed out in the same
        // way as the actions.
        const QLabel *link = w().findChild<QLabel *>(u"lblAllAcount"_s); // "总财务分析" on the right
        QVERIFY(!link->isEnabled());
        QVERIFY2(link->toolTip().contains(u"该功能尚未提供"_s), qPrintable(link->toolTip()));

        int runs = 0;
        // Setting a handler enables both actions and clears the "not yet provided" tips;
        // triggering each once runs the same handler, so runs ends at 2.
        w().setCommand(key, [&runs] { ++runs; });
        for (QAction *a : actions) {
            QVERIFY(a->isEnabled());
            QVERIFY(!a->toolTip().contains(u"尚未提供"_s));
            QVERIFY(a->statusTip().isEmpty());
            a->trigger();
        }
        QCOMPARE(runs, 2);

        // An empty std::function counts as no handler: the actions are disabled again and the tip
        // comes back.
        w().setCommand(key, {});
        QVERIFY(!actions.first()->isEnabled());
        QVERIFY(actions.first()->toolTip().contains(u"该功能尚未提供"_s));

        // Built-in commands are enabled from the start.
        for (const QString &builtIn : {u"关闭"_s, u"退出"_s, u"新建附件"_s, u"还原"_s, u"向上"_s, u"邮件"_s, u"业务列表"_s,
                                       u"目录与索引"_s, u"关于本软件"_s, u"法律咨询"_s})
            QVERIFY2(w().isCommandEnabled(builtIn), qPrintable(builtIn));
    }

    // An exception thrown by a handler is caught: runCommand returns false and exactly one box
    // titled "系统提示" is shown, its text carrying the exception's message.
    void failingHandlerShowsErrorBox()
    {
        w().setCommand(u"查找"_s, [] { throw std::runtime_error("查询失败：磁盘已满"); });
        QVERIFY(!w().runCommand(u"查找"_s));
        QCOMPARE(m_services->messages.shown.size(), 1);
        QCOMPARE(m_services->messages.shown.first().title, u"系统提示"_s);
        QVERIFY(m_services->messages.shown.first().text.contains(u"查询失败：磁盘已满"_s));
    }

    void analysisLinksRunTheirCommand()
    {
        auto *lbl = w().findChild<QLabel *>(u"lblAllCRM"_s);
        // Each analysis label sits inside an AnalysisLink widget, reached through parentWidget;
        // the link is what is enabled, hovered and clicked.
        auto *link = qobject_cast<shell::AnalysisLink *>(lbl->parentWidget());
        auto *other = qobject_cast<shell::AnalysisLink *>(w().findChild<QLabel *>(u"lblDetail"_s)->parentWidget());
        QVERIFY(link && other);
        QVERIFY(!link->isEnabled()); // no handler yet

        QStringList ran;
        w().setCommand(u"总客户关系分析"_s, [&ran] { ran << u"crm"_s; });
        w().setCommand(u"当前客户收支明细分析"_s, [&ran] { ran << u"detail"_s; });
        // A link turns enabled and takes the pointing-hand cursor only once its command has a
        // handler.
        QVERIFY(link->isEnabled());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

        // The window has to be shown and exposed before the synthetic enter, leave and click
        // events are delivered to the links.
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        // Entering the other link first and then this one proves the underline follows the most
        // recent enter, not every label that was entered.
        QApplication::sendEvent(other, &enter);
        QApplication::sendEvent(link, &enter);
        QVERIFY(link->isUnderlined());
        QVERIFY(!other->isUnderlined()); // only the label under the mouse
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QVERIFY(!link->isUnderlined());

        // Clicks run each link's own command, in click order.
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(other, Qt::LeftButton);
        QCOMPARE(ran, (QStringList{u"crm"_s, u"detail"_s}));
    }

    void showPageRules_data()
    {
        // Each row lists the tabs visible before showPage, the page shown, and the tabs expected
        // afterwards in the page control's order.
        QTest::addColumn<QStringList>("visibleBefore");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("visibleAfter");
        const QStringList all = shell::TMainOrvane::pageNames();
        // The customer page and the business list hide everything else; an overall analysis keeps
        // only the other overall analyses; a current-customer analysis keeps the customer and
        // business pages and the other current-customer analysis, but drops the customer list and
        // the overall ones.
        QTest::newRow("customer page stands alone") << all << u"dxTSCust"_s << QStringList{u"dxTSCust"_s};
        QTest::newRow("value analysis after customer list")
            << QStringList{u"dxTSCustList"_s} << u"dxTSValue"_s << QStringList{u"dxTSValue"_s};
        QTest::newRow("overall analysis keeps the other overall ones")
            << QStringList{u"dxTSCust"_s, u"dxTSOperate"_s, u"dxTSValue"_s, u"dxTSCRM"_s, u"dxTSCurCustValue"_s}
            << u"dxTSFinancial"_s << QStringList{u"dxTSValue"_s, u"dxTSCRM"_s, u"dxTSFinancial"_s};
        QTest::newRow("current-customer analysis keeps the record pages")
            << QStringList{u"dxTSCust"_s, u"dxTSOperate"_s, u"dxTSCustList"_s, u"dxTSValue"_s, u"dxTSCurCustValue"_s}
            << u"dxTSCurCustDetail"_s
            << QStringList{u"dxTSCust"_s, u"dxTSOperate"_s, u"dxTSCurCustDetail"_s, u"dxTSCurCustValue"_s};
        QTest::newRow("business list after everything") << all << u"dxTSOperateList"_s << QStringList{u"dxTSOperateList"_s};
    }
    void showPageRules()
    {
        QFETCH(QStringList, visibleBefore);
        QFETCH(QString, page);
        QFETCH(QStringList, visibleAfter);
        for (const QString &name : shell::TMainOrvane::pageNames())
            w().setTabVisible(name, visibleBefore.contains(name));
        w().showPage(page);
        QCOMPARE(w().visibleTabs(), visibleAfter);
        // Both the window's active page name and the page control's own active page are checked,
        // so the two must agree.
        QCOMPARE(w().activePageName(), page);
        QCOMPARE(w().dxPCMain->page(w().dxPCMain->activeIndex())->objectName(), page);
    }

    // "关闭" hides the active tab and makes the remaining one active; once nothing is visible the
    // active name is empty and the tab bar is hidden, and a further close changes nothing.
    void closeHidesTheActiveTab()
    {
        w().showPage(u"dxTSCust"_s);
        w().setTabVisible(u"dxTSOperate"_s, true);
        w().showPage(u"dxTSOperate"_s);
        QVERIFY(w().runCommand(u"关闭"_s));
        QCOMPARE(w().visibleTabs(), QStringList{u"dxTSCust"_s});
        QCOMPARE(w().activePageName(), u"dxTSCust"_s);

        w().runCommand(u"关闭"_s);
        QVERIFY(w().visibleTabs().isEmpty());
        QCOMPARE(w().activePageName(), QString());
        w().runCommand(u"关闭"_s); // nothing left to close
        QVERIFY(w().visibleTabs().isEmpty());
        // No bar is left standing where the tabs were.
        QVERIFY(w().dxPCMain->tabBar()->isHidden());

        // A page shown afterwards is active again.
        w().showPage(u"dxTSCRM"_s);
        // Showing any page after all were closed makes it active and shows the tab bar again.
        QCOMPARE(w().activePageName(), u"dxTSCRM"_s);
        QVERIFY(!w().dxPCMain->tabBar()->isHidden());
    }

    void operateListCommandEmbedsAndShowsTheList()
    {
        // embed puts a widget into a named page's panel, for dxTSCust the panel named "pnCust",
        // and returns false for a page name that does not exist.
        auto *custPanel = new QWidget;
        auto *listPanel = new QWidget;
        QVERIFY(w().embed(u"dxTSCust"_s, custPanel));
        QVERIFY(w().embed(u"dxTSOperateList"_s, listPanel));
        // The refused widget is parented to the window, so it is still deleted with the window.
        QVERIFY(!w().embed(u"dxTSNothing"_s, new QWidget(&w())));
        QCOMPARE(custPanel->parentWidget(), w().pagePanel(u"dxTSCust"_s));
        QCOMPARE(w().pagePanel(u"dxTSCust"_s)->objectName(), u"pnCust"_s);

        // A panel taken away (a window showing it for a moment) is put back.
        custPanel->setParent(nullptr);
        custPanel->hide();
        bool refreshed = false;
        // The handler records whether the business list was already active when it ran, which
        // proves the page is shown before the handler is called.
        w().setCommand(u"业务列表"_s, [&] { refreshed = w().activePageName() == u"dxTSOperateList"_s; });
        QVERIFY(w().runCommand(u"业务列表"_s));
        QVERIFY(refreshed); // the handler runs after the page is shown
        // Running the command puts the detached customer panel back into its page panel and shows
        // it again, while only the business list tab stays visible.
        QCOMPARE(custPanel->parentWidget(), w().pagePanel(u"dxTSCust"_s));
        QVERIFY(!custPanel->isHidden());
        QCOMPARE(w().visibleTabs(), QStringList{u"dxTSOperateList"_s});
    }

    void newAttachmentTakesNextFreeName()
    {
        // "新附件1" already exists with content, so the command must choose "新附件2", create it empty
        // and leave the first file untouched.
        writeFile(root() + u"新附件1"_s, "合同正文");
        w().show();
        QVERIFY(w().runCommand(u"新建附件"_s));
        QCOMPARE(readAll(root() + u"新附件1"_s), u"合同正文"_s); // never truncated
        QVERIFY(QFileInfo(root() + u"新附件2"_s).exists());
        QCOMPARE(QFileInfo(root() + u"新附件2"_s).size(), 0);
        QCOMPARE(w().ptshlAccessory->editingEntry(), u"新附件2"_s);

        // The name typed in place renames the file.
        auto *editor = w().ptshlAccessory->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(u"报价单.txt"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(QFileInfo(root() + u"报价单.txt"_s).exists());
        QVERIFY(!QFileInfo(root() + u"新附件2"_s).exists());

        // The next new file is "新附件3" even though "新附件2" has been renamed away, so a freed number
        // is not used again.
        QVERIFY(w().runCommand(u"新建附件"_s));
        QVERIFY(QFileInfo(root() + u"新附件3"_s).exists());
        QCOMPARE(w().ptshlAccessory->editingEntry(), u"新附件3"_s);
    }

    // In an empty folder the numbering starts at 1, and the panel's changeHandling is on once
    // files have been created.
    void newAttachmentsCountFromOne()
    {
        QVERIFY(w().runCommand(u"新建附件"_s));
        QVERIFY(w().runCommand(u"新建附件"_s));
        QCOMPARE(w().ptshlAccessory->entryNames(), (QStringList{u"新附件1"_s, u"新附件2"_s}));
        QVERIFY(w().ptshlAccessory->changeHandling());
    }

    void newAttachmentInVanishedFolderIsReported()
    {
        // The panel is pointed at a folder that is then deleted behind its back; the command
        // returns false and one message naming the missing folder is shown.
        QDir(root()).mkdir(u"临时"_s);
        QVERIFY(w().ptshlAccessory->setFolder(root() + u"临时"_s));
        QDir(root() + u"临时"_s).removeRecursively();
        QVERIFY(!w().runCommand(u"新建附件"_s));
        QCOMPARE(m_services->messages.shown.size(), 1);
        QVERIFY(m_services->messages.shown.first().text.contains(u"不存在"_s));
    }

    void renameRefusesClashes()
    {
        writeFile(root() + u"a.txt"_s, "A");
        writeFile(root() + u"b.txt"_s, "B");
        w().ptshlAccessory->refresh();
        shell::FolderListModel *model = w().ptshlAccessory->folderModel();
        // A rename onto an existing name, a name holding a slash and a blank name are each refused
        // by setData with its own warning box, three in all, while both files and the list stay as
        // they were.
        const QModelIndex a = model->index(model->rowOf(u"a.txt"_s));
        QVERIFY(!model->setData(a, u"b.txt"_s));
        QVERIFY(!model->setData(a, u"x/y"_s));
        QVERIFY(!model->setData(a, u"  "_s));
        QCOMPARE(m_services->messages.shown.size(), 3);
        QCOMPARE(m_services->messages.shown.first().icon, QMessageBox::Warning);
        QCOMPARE(readAll(root() + u"b.txt"_s), u"B"_s);
        QCOMPARE(w().ptshlAccessory->entryNames(), (QStringList{u"a.txt"_s, u"b.txt"_s}));
    }

    void openingEntries()
    {
        QDir(root()).mkdir(u"华信"_s);
        writeFile(root() + u"说明.txt"_s, "x");
        // refresh reads the folder again; the list shows folders before files, so the folder "华信"
        // is row 0 and "说明.txt" is row 1.
        w().ptshlAccessory->refresh();
        // Folders first.
        QCOMPARE(w().ptshlAccessory->entryNames(), (QStringList{u"华信"_s, u"说明.txt"_s}));
        shell::FolderListModel *model = w().ptshlAccessory->folderModel();
        // Opening a file hands its local URL to the shell, while opening a folder browses the
        // panel into it.
        w().ptshlAccessory->openEntry(model->index(1));
        QCOMPARE(m_services->shell.opened, QList<QUrl>{QUrl::fromLocalFile(root() + u"说明.txt"_s)});
        w().ptshlAccessory->openEntry(model->index(0));
        QCOMPARE(panelFolder(), root() + u"华信"_s);
        // Browsing into a folder shows where the user is: in the title and on the path line.
        QCOMPARE(w().windowTitle(), u"Kelvor中小企业客户管理－附件夹路径："_s + root() + u"华信"_s);
        // The path line's tool tip holds the full path with the platform's native separators, even
        // when the visible text is elided.
        QCOMPARE(pathLine(), QDir::toNativeSeparators(root() + u"华信"_s));
        // A picture is saved only when CRM_GRAB_DIR is set; otherwise this step is skipped.
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR")) {
            w().resize(1366, 728); // a 1366 x 768 screen less its task bar
            QVERIFY(w().grab().save(qEnvironmentVariable("CRM_GRAB_DIR") + u"/orvane-panel-browsed.png"_s));
        }

        // A folder that does not exist leaves the list where it is.
        QVERIFY(!w().ptshlAccessory->setFolder(root() + u"没有"_s));
        QCOMPARE(panelFolder(), root() + u"华信"_s);
    }

    void parentFolder_data()
    {
        // The parent keeps its trailing separator, both slash styles are handled, and a root such
        // as "/" or "C:\" is returned unchanged.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("parent");
        QTest::newRow("folder") << u"/home/crm/Accessory/华信"_s << u"/home/crm/Accessory/"_s;
        QTest::newRow("root stays") << u"/"_s << u"/"_s;
        QTest::newRow("drive root stays") << u"C:\\"_s << u"C:\\"_s;
        QTest::newRow("windows folder") << u"C:\\CRM\\Accessory"_s << u"C:\\CRM\\"_s;
    }
    void parentFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, parent);
        QCOMPARE(shell::parentFolder(path), parent);
    }

    void upGoesToTheParentWithoutTitle()
    {
        QDir(root()).mkpath(u"华信/年度画册"_s);
        QVERIFY(w().ptshlAccessory->setFolder(root() + u"华信/年度画册"_s));
        const QString title = w().windowTitle();
        QVERIFY(w().runCommand(u"向上"_s));
        QCOMPARE(panelFolder(), root() + u"华信"_s);
        QVERIFY(w().runCommand(u"向上"_s));
        QCOMPARE(panelFolder(), noSlash(root()));
        // Going up leaves the title that setFolder gave it, while the path line still follows the
        // panel's folder.
        QCOMPARE(w().windowTitle(), title);
        QCOMPARE(pathLine(), QDir::toNativeSeparators(noSlash(root()))); // the path line follows all the same
    }

    void restoreGoesBackToTheRecordFolder_data()
    {
        // Each row gives the active page, whether the customer and business tables are opened, the
        // customer's folder and the expected folder below the root; an empty expected value means
        // the root itself.
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("custOpen");
        QTest::addColumn<QString>("custFolder"); // customer's AccessoryPath, "<null>" for none
        QTest::addColumn<QString>("expected");   // below the root; "<unchanged>" when the panel stays
        QTest::newRow("customer page") << u"dxTSCust"_s << true << u"华信"_s << u"华信"_s;
        // The business page goes to the business record's own folder, the customer and list pages
        // with a customer open go to the customer's folder, and a closed customer sends the panel
        // to the root.
        QTest::newRow("business page") << u"dxTSOperate"_s << true << u"华信"_s << u"华信/年度画册"_s;
        QTest::newRow("list page, customer open") << u"dxTSOperateList"_s << true << u"华信"_s << u"华信"_s;
        QTest::newRow("list page, customer closed") << u"dxTSOperateList"_s << false << u"华信"_s << QString();
        QTest::newRow("customer without folder") << u"dxTSCust"_s << true << u"<null>"_s << u"<unchanged>"_s;
    }
    void restoreGoesBackToTheRecordFolder()
    {
        QFETCH(QString, page);
        QFETCH(bool, custOpen);
        QFETCH(QString, custFolder);
        QFETCH(QString, expected);
        QDir(root()).mkpath(u"华信/年度画册"_s);
        QDir(root()).mkpath(u"别处"_s);
        // For the "<null>" row a bare NULL is written; any other folder goes in as a quoted SQL
        // string.
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S, AccessoryPath) VALUES (1, '华信', %1)"_s.arg(
            custFolder == u"<null>"_s ? u"NULL"_s : u"'"_s + custFolder + u"'"_s));
        // The business folder is stored with a backslash, while the expected value uses a slash,
        // so the panel's path is compared in slash form.
        m_folder->exec(u"INSERT INTO Operates (CustNo, OperateTitle, AccessoryPath) VALUES (1, '年度画册', '华信\\年度画册')"_s);
        withDataModule();
        if (custOpen) {
            m_dm->tlbCust->open();
            m_dm->tlbOperates->open();
        }
        w().showPage(page);
        if (page == u"dxTSOperate"_s)
            w().showPage(u"dxTSOperate"_s);
        // The panel is moved elsewhere first, so every row except the null one shows a visible
        // change when "还原" runs.
        QVERIFY(w().ptshlAccessory->setFolder(root() + u"别处"_s));

        QVERIFY(w().runCommand(u"还原"_s));
        // For "华信" this expects root() + "华信"; for the empty value, noSlash(root()) is the root
        // without its trailing slash.
        const QString want = expected == u"<unchanged>"_s ? root() + u"别处"_s : noSlash(root() + expected);
        QCOMPARE(panelFolder(), want);
        if (expected != u"<unchanged>"_s)
            QCOMPARE(w().windowTitle(), u"Kelvor中小企业客户管理－附件夹路径："_s + want);
    }

    void mailDropDownHandsTheAddressToTheMailProgram()
    {
        // Of four contacts, only the two with real addresses are offered; "nil" and empty
        // addresses are dropped.
        m_folder->exec(u"INSERT INTO Linkmans (Name, Email) VALUES ('王伟', 'wang@huaxin.cn'), ('李娜', 'nil'), "
                       "('赵军', ''), ('陈静', 'chen@kaida.com')"_s);
        withDataModule();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        widgets::DBLookupCombo *box = w().dxLKEdtAddress;
        QVERIFY(box->isHidden());

        // "邮件" shows the hidden drop-down with nothing selected; picking an entry with the arrow
        // key opens a mailto URL for it and hides the box again.
        QVERIFY(w().runCommand(u"邮件"_s));
        QVERIFY(box->isVisible());
        QCOMPARE(box->count(), 2); // "nil" and empty addresses are not offered
        QCOMPARE(box->currentIndex(), -1);
        box->hidePopup();
        QTest::keyClick(box, Qt::Key_Down); // the first by name (王 sorts before 陈 by code point)
        QCOMPARE(m_services->shell.opened, QList<QUrl>{QUrl(u"mailto:wang@huaxin.cn"_s)});
        QVERIFY(box->isHidden());

        // Leaving the box hides it, and nothing is sent.
        QVERIFY(w().runCommand(u"邮件"_s));
        box->hidePopup();
        QVERIFY(box->isVisible());
        // Moving focus away hides the box without sending, so the shell still holds only the one
        // URL opened before.
        w().ptshlAccessory->setFocus();
        QTRY_VERIFY(box->isHidden());
        QCOMPARE(m_services->shell.opened.size(), 1);
    }

    // An office's address list is offered by name, in a list of 20 rows, not a screen-high menu.
    void mailDropDownIsShortAndByName()
    {
        for (int i = 0; i < 60; ++i)
            m_folder->exec(u"INSERT INTO Linkmans (Name, Email) VALUES ('联系人%1', '%2@qq.com')"_s.arg(i, 2, 10, QChar(u'0'))
                               .arg(999 - i));
        withDataModule();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        widgets::DBLookupCombo *box = w().dxLKEdtAddress;
        QVERIFY(w().runCommand(u"邮件"_s));
        QCOMPARE(box->count(), 60);
        QCOMPARE(box->itemText(0), u"999@qq.com"_s); // 联系人00
        QCOMPARE(box->itemText(59), u"940@qq.com"_s);
        const QWidget *popup = box->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const int rowHeight = box->view()->visualRect(box->view()->model()->index(0, 0)).height();
        // The popup may be at most 21 rows high plus 12 pixels of frame, and at least 15 rows
        // high, which fits a list of about 20 rows rather than all 60.
        QVERIFY2(popup->height() <= 21 * rowHeight + 12, qPrintable(u"%1 %2"_s.arg(popup->height()).arg(rowHeight)));
        QVERIFY(popup->height() >= 15 * rowHeight);
        box->hidePopup();
    }

    void helpAndWebCommands()
    {
        // Help opens the local file data/OrvaneHelp.html under the program path, and the
        // legal-advice command opens an http or https address.
        w().runCommand(u"目录与索引"_s);
        w().runCommand(u"法律咨询"_s);
        QCOMPARE(m_services->shell.opened.size(), 2);
        QCOMPARE(m_services->shell.opened[0], QUrl::fromLocalFile(m_folder->appPath() + u"data/OrvaneHelp.html"_s));
        QVERIFY(m_services->shell.opened[1].scheme().startsWith(u"http"_s));
        // When the shell fails to open a target, "公司简介" still returns true and no message box is
        // shown.
        m_services->shell.succeeds = false; // a target the shell cannot open shows nothing
        QVERIFY(w().runCommand(u"公司简介"_s));
        QVERIFY(m_services->messages.shown.isEmpty());
    }

    void dataModuleMovesThePanel()
    {
        // The data module can move the panel and retitle the window on its own.
        withDataModule();
        QDir(root()).mkdir(u"凯达"_s);
        m_dm->syncAttachmentPanel(root() + u"凯达"_s);
        QCOMPARE(panelFolder(), root() + u"凯达"_s);
        QCOMPARE(w().windowTitle(), u"Kelvor中小企业客户管理－附件夹路径："_s + root() + u"凯达"_s);
        // After the window is gone, another sync call must not reach into it; the test only has to
        // end without a crash.
        m_w.reset(); // the module is left without hooks into a deleted window
        m_dm->syncAttachmentPanel(root());
    }

    void splitterKeepsTheRightColumn()
    {
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        // The right-hand column starts at 120 pixels and keeps that width when the splitter asks
        // for 30, but widens when given 300.
        QCOMPARE(w().pnRight->width(), 120);
        w().FlatSplitter1->setSizes({840, 30});
        QCOMPARE(w().pnRight->width(), 120);
        w().FlatSplitter1->setSizes({500, 300});
        QVERIFY(w().pnRight->width() > 250);
    }

    void placement_data()
    {
        // In each row the window is 886 x 655. For 1024 x 768, x is (1024 - 886) / 2 = 69 and y is
        // (768 - 655) / 2 = 56.5, cut to 56; on the second screen the same sums give 197 and 184,
        // offset by the screen's left edge of 1920; a screen narrower or lower than the window
        // puts that coordinate at the edge, 0.
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("800 x 600: top-left") << QRect(0, 0, 800, 600) << QPoint(0, 0);
        QTest::newRow("1024 x 768: centred") << QRect(0, 0, 1024, 768) << QPoint(69, 56);
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QPoint(1920 + 197, 184);
        QTest::newRow("too low to centre") << QRect(0, 0, 1024, 600) << QPoint(69, 0);
    }
    void placement()
    {
        QFETCH(QRect, screen);
        QFETCH(QPoint, position);
        QCOMPARE(shell::mainWindowPosition(screen, QSize(886, 655)), position);
    }

    // A first start fills most of a large screen (the designed size on a small one).
    void startSize_data()
    {
        // For 1024 x 738 the expected 921 x 664 is 90% of each side cut to whole pixels, and 1366
        // x 738 gives 1229 x 664 the same way; 1920 x 1050 stops at 1280 x 860, and an area
        // smaller than the design gives 886 x 655.
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("size");
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 570) << QSize(886, 655);
        QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 738) << QSize(921, 664);
        QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 738) << QSize(1229, 664);
        QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1050) << QSize(1280, 860);
    }
    void startSize()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, size);
        QCOMPARE(shell::mainWindowSize(available), size);
    }

    // A remembered place is used while its title bar lies on a screen there is now.
    void rememberedPlace_data()
    {
        // There is one screen of 1366 x 738; a window at x 2000 lies past it, one at y -400 has
        // its title above it, a width of "abc" cannot be read, 20 x 10 is too small and an empty
        // text was never stored.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("on the screen") << u"100,80,1000,700"_s << true << false;
        QTest::newRow("maximised") << u"100,80,1000,700,max"_s << true << true;
        QTest::newRow("on a screen taken away") << u"2000,80,1000,700"_s << false << false;
        QTest::newRow("title above the screen") << u"100,-400,1000,700"_s << false << false;
        QTest::newRow("garbled") << u"100,80,abc,700"_s << false << false;
        QTest::newRow("too small") << u"100,80,20,10"_s << false << false;
        QTest::newRow("never kept") << QString() << false << false;
    }
    void rememberedPlace()
    {
        QFETCH(QString, text);
        QFETCH(bool, usable);
        QFETCH(bool, maximized);
        // A usable text is read into a geometry plus a maximised flag and written back by
        // placementText to the same text, ",max" suffix included.
        const auto placement = shell::usablePlacement(text, {QRect(0, 0, 1366, 738)});
        QCOMPARE(placement.has_value(), usable);
        if (usable) {
            QCOMPARE(placement->geometry, QRect(100, 80, 1000, 700));
            QCOMPARE(placement->maximized, maximized);
            QCOMPARE(shell::placementText(*placement), text);
        }
    }

    // Closing keeps the window's size and place; the next start opens it there.
    void sizeAndPlaceAreRemembered()
    {
        // On a screen at least 1000 pixels wide, placeOnScreen makes a first start wider than the
        // designed 886 pixels.
        w().placeOnScreen();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        QVERIFY2(w().width() > 886 || w().screen()->availableGeometry().width() < 1000, qPrintable(QString::number(w().width())));
        w().setGeometry(QRect(60, 50, 1000, 620));
        QTRY_COMPARE(w().geometry(), QRect(60, 50, 1000, 620));
        // Closing writes the geometry as "x,y,w,h" to the MainWindowPlace setting, and a second
        // window built on the same program folder opens exactly there.
        w().close();
        QCOMPARE(sys::Settings::read(u"MainWindowPlace"_s), u"60,50,1000,620"_s);

        shell::TMainOrvane next(m_folder->appPath());
        next.placeOnScreen();
        QCOMPARE(next.geometry(), QRect(60, 50, 1000, 620));
    }

    // Pictures for a person to look at: set CRM_SHOT_DIR to keep them.
    void lookOfTheWindows()
    {
        // Four files and a folder fill the panel, and three commands get empty handlers so that
        // they show as enabled in the pictures.
        QDir(root()).mkdir(u"华信广告"_s);
        for (const QString &name : {u"报价单.xlsx"_s, u"合同扫描件.pdf"_s, u"设计初稿.png"_s, u"会议纪要.docx"_s})
            writeFile(root() + name, "x");
        w().setCommand(u"新建客户"_s, [] {});
        w().setCommand(u"客户列表"_s, [] {});
        w().setCommand(u"总客户价值分析"_s, [] {});
        w().runCommand(u"业务列表"_s);
        w().ptshlAccessory->refresh();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        shell::TAboutBox about(&w());
        shell::TSplashForm splash;
        const QString dir = qEnvironmentVariable("CRM_SHOT_DIR");
        const QList<std::pair<QWidget *, QString>> shots{
            {&w(), u"mainwindow.png"_s}, {&about, u"aboutbox.png"_s}, {&splash, u"splash.png"_s}};
        // Each of the main window, the about box and the splash must render to a non-null pixmap;
        // a file is written only when CRM_SHOT_DIR is set.
        for (const auto &[widget, file] : shots) {
            const QPixmap pix = widget->grab();
            QVERIFY(!pix.isNull());
            if (!dir.isEmpty())
                pix.save(QDir(dir).filePath(file));
        }
        QCOMPARE(splash.size(), QSize(398, 243));
        QCOMPARE(about.windowTitle(), u"关于本软件"_s);
        QCOMPARE(about.OKButton->text(), u"确定"_s);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
