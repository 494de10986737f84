/*
 * Builds the program's main window: a page control of fixed pages, and beside it a right column
 * with analysis links, attachment tools, a recipient box and an attachment panel, plus menus,
 * toolbar and status bar. Every menu item, toolbar button, link and tool is a QAction attached to
 * the CommandSet under a command key, so one key can drive several actions; this window sets
 * built-in handlers and others replace them through setCommand. Other windows are placed into page
 * panels with embed, and attachDataModule gives the data module hooks into this window that the
 * destructor withdraws. Showing a page hides other tabs by fixed groups.
 */
#include "shell/TMainOrvane.h"

#include "shell/AnalysisLink.h"
#include "shell/AttachmentFiles.h"
#include "shell/AttachmentPanel.h"
#include "shell/CommandSet.h"
#include "shell/PageControl.h"
#include "shell/PageKeys.h"
#include "shell/ProgramState.h"
#include "shell/ShellIcons.h"
#include "shell/ShellLinks.h"
#include "shell/ShellResources.h"
#include "shell/TAboutBox.h"
#include "shell/WindowPlacement.h"

#include "platform/services/Services.h"
#include "platform/system/Settings.h"
#include "platform/widgets/DBLookupCombo.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace shell {

// Set by the factory in StartSequence when the window is made, and cleared by the destructor only
// while it still points at that window.
TMainOrvane *MainOrvane = nullptr;

namespace {

using icons::Glyph;

// The settings value that keeps the window's place between starts.
const QString PlacementKey = u"MainWindowPlace"_s;

// One page: its key (also the page widget's object name), its tab caption, and the object name of
// the panel that pagePanel looks up and windows are embedded into.
struct PageDef {
    QString page;
    QString caption;
    QString panel;
};

const QList<PageDef> &pageDefs()
{
    // The list order is the tab order and the order pageNames() returns.
    static const QList<PageDef> defs{
        {page::Cust, u"客户信息"_s, u"pnCust"_s},
        {page::Operate, u"业务信息"_s, u"pnOperate"_s},
        {page::CustList, u"我的客户列表"_s, u"pnCustList"_s},
        {page::OperateList, u"我的业务列表"_s, u"pnOperateList"_s},
        {page::Value, u"总客户价值分析"_s, u"pnValue"_s},
        {page::CRM, u"总客户关系分析"_s, u"pnCRM"_s},
        {page::Financial, u"总财务分析"_s, u"pnFinancial"_s},
        {page::FinancialC, u"自定义财务分析"_s, u"pnFinancialC"_s},
        {page::CurCustDetail, u"当前客户收支明细分析"_s, u"pnCurCustDetail"_s},
        {page::CurCustValue, u"当前客户价值分析"_s, u"pnCurCustCRM"_s},
    };
    return defs;
}

// The pages whose tabs showing a page hides.
QStringList pagesHiddenBy(const QString &page)
{
    // Standalone pages hide every other page.
    static const QStringList standAlone{page::Cust, page::CustList, page::OperateList};
    static const QStringList overall{page::Value, page::CRM, page::Financial, page::FinancialC};
    static const QStringList current{page::CurCustDetail, page::CurCustValue};
    // Example: showing OperateList hides all nine other tabs. Operate is in none of the three
    // groups, so showing it hides nothing.
    if (standAlone.contains(page)) {
        QStringList all = TMainOrvane::pageNames();
        all.removeOne(page);
        return all;
    }
    // An overall analysis hides the record, list and current-customer pages and leaves the other
    // overall analyses as they are.
    if (overall.contains(page))
        return {page::Cust, page::Operate, page::CustList, page::OperateList, page::CurCustDetail,
                page::CurCustValue};
    // A current-customer analysis hides the lists and the overall analyses and leaves the record
    // pages as they are.
    if (current.contains(page))
        return {page::CustList, page::OperateList, page::Value, page::CRM, page::Financial,
                page::FinancialC};
    return {};
}

// A page's panel: shows a faint program mark while no window has been embedded in it.
class PagePanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Any visible child widget, such as an embedded window, suppresses the mark.
        for (const QObject *child : children())
            if (child->isWidgetType() && static_cast<const QWidget *>(child)->isVisible())
                return;
        QPainter p(this);
        p.setOpacity(0.08);
        const QPixmap mark = icons::programPixmap(128);
        // The 128-pixel mark is centred by moving back half its size, 64 on each axis.
        p.drawPixmap(rect().center() - QPoint(64, 64), mark);
    }
};

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The "role" property is what the window's style sheet selects on: QLabel[role="heading"].
    label->setProperty("role", u"heading"_s);
    return label;
}

} // namespace

TMainOrvane::TMainOrvane(const QString &programFolder, QWidget *parent)
    : QMainWindow(parent), m_commands(new CommandSet(this))
{
    ensureResources();
    setObjectName(u"MainOrvane"_s);
    setWindowTitle(u"Kelvor企业客户管理软件 V1.4"_s);
    setWindowIcon(icons::program());
    resize(886, 655);

    // The pages and the right column must exist before the splitter below takes them as its two
    // children.
    buildPages();
    buildRightColumn();

    FlatSplitter1 = new QSplitter(Qt::Horizontal, this);
    FlatSplitter1->setObjectName(u"FlatSplitter1"_s);
    FlatSplitter1->setHandleWidth(5);
    FlatSplitter1->setChildrenCollapsible(false);
    FlatSplitter1->addWidget(dxPCMain);
    FlatSplitter1->addWidget(pnRight);
    FlatSplitter1->setStretchFactor(0, 1);
    FlatSplitter1->setStretchFactor(1, 0);
    // The right column starts at 120 pixels and the pages get the rest: 886 − 120 − 5 = 761.
    FlatSplitter1->setSizes({886 - 120 - FlatSplitter1->handleWidth(), 120});
    // Pushes the column back to 120 pixels whenever a drag leaves it narrower; for example, sizes
    // 761 and 100 give a total of 861, reset to 741 and 120.
    connect(FlatSplitter1, &QSplitter::splitterMoved, this, [this] {
        if (pnRight->width() < 120) {
            const int total = FlatSplitter1->sizes().value(0) + FlatSplitter1->sizes().value(1);
            FlatSplitter1->setSizes({total - 120, 120});
        }
    });

    auto *central = new QWidget(this);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(4, 4, 4, 2);
    centralLayout->addWidget(FlatSplitter1);
    setCentralWidget(central);

    // The built-in handlers come first, then the actions that carry the same keys.
    defineBuiltIns();
    buildMenus();
    buildToolbar();
    buildStatusBar();
    // Runs after every action is attached, so each command without a handler shows the
    // not-provided hint in its tips from the start.
    for (const QString &key : m_commands->keys())
        showWhyDisabled(key);

    // combobox-popup: 0 keeps the address list to maxVisibleItems rows instead of a
    // screen-high menu.
    setStyleSheet(uR"(
        QComboBox#dxLKEdtAddress { combobox-popup: 0; }
        QFrame#pnRight { background: #F3F6FA; border: 1px solid #C9D3DF; }
        QLabel[role="heading"] { color: white; font-weight: bold; padding: 4px 6px;
            background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3C7FCF, stop:1 #2460AC); }
        QLabel[role="group"] { color: #2B3A4D; font-weight: bold; padding: 5px 6px 1px 6px; }
        QFrame#pnRight QLabel[role="link"] { color: #1F5FAF; }
        QFrame#pnRight QLabel[role="link"]:disabled { color: #9AA6B4; }
        QStatusBar QLabel { color: #4A5868; padding: 0 8px; border-right: 1px solid #C9D3DF; }
    )"_s);

    // Must precede the next line: initProgramState sets AccessoryRoot, which the attachment panel
    // then opens.
    initProgramState(programFolder);
    ptshlAccessory->setFolder(datamodule::AccessoryRoot);
}

// The hooks capture this window; leaving them set would let the data module call into a deleted
// object.
TMainOrvane::~TMainOrvane()
{
    // The data module outlives the window: leave it no hooks into a deleted window.
    if (m_dm) {
        m_dm->hooks.pointAttachmentPanel = nullptr;
        m_dm->hooks.attachmentPanelPath = nullptr;
        m_dm->hooks.setMainCaption = nullptr;
    }
    if (MainOrvane == this)
        MainOrvane = nullptr;
}

// --- construction ------------------------------------------------------------------------

QStringList TMainOrvane::pageNames()
{
    QStringList names;
    for (const PageDef &def : pageDefs())
        names << def.page;
    return names;
}

void TMainOrvane::buildPages()
{
    // Each page is a page widget holding a scroll area whose contents are a PagePanel with its own
    // layout; embed() adds windows to that layout.
    dxPCMain = new PageControl(this);
    dxPCMain->setObjectName(u"TdxPCMain"_s);
    for (const PageDef &def : pageDefs()) {
        auto *page = new QWidget(dxPCMain);
        page->setObjectName(def.page);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // A page wider than the window scrolls instead of widening the window: the window
        // keeps its width whichever page is shown or embedded.
        auto *scroll = new QScrollArea(page);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto *panel = new PagePanel;
        panel->setObjectName(def.panel);
        auto *panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        scroll->setWidget(panel);
        // Stretch 1 keeps the scroll area filling the page, so the strip added below stays at the
        // bottom.
        layout->addWidget(scroll, 1);
        dxPCMain->addPage(page, def.caption);
    }

    // The business-list page carries the maker's mark, a link to the home page.
    imgHomePage = new QLabel(this);
    imgHomePage->setObjectName(u"imgHomePage"_s);
    imgHomePage->setPixmap(icons::wordMark(18));
    imgHomePage->setToolTip(u"访问 Kelvor 主页"_s);
    imgHomePage->setCursor(Qt::PointingHandCursor);
    // A click on the mark reaches eventFilter, which runs the home-page command.
    imgHomePage->installEventFilter(this);
    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(4, 2, 6, 2);
    strip->addStretch(1);
    strip->addWidget(imgHomePage);
    // The cast relies on every page having the QVBoxLayout made in the loop above.
    static_cast<QVBoxLayout *>(dxPCMain->page(dxPCMain->indexOf(page::OperateList))->layout())->addLayout(strip);

    connect(dxPCMain, &PageControl::activePageChanged, this, &TMainOrvane::pageActivated);
}

// An empty caption shows the key as text, and a negative glyph leaves the action without an icon.
// Attaching it to the command set lets its handler and enabled state follow the key.
QAction *TMainOrvane::commandAction(const QString &key, const QString &name, const QString &caption, int glyph)
{
    auto *action = new QAction(caption.isEmpty() ? key : caption, this);
    action->setObjectName(name);
    if (glyph >= 0)
        action->setIcon(icons::tile(Glyph(glyph)));
    m_commands->attach(key, action);
    return action;
}

void TMainOrvane::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(u"dxBarManager1"_s);
    const auto menu = [bar](const QString &name, const QString &title) {
        QMenu *m = bar->addMenu(title);
        m->setObjectName(name);
        m->setToolTipsVisible(true); // a greyed item says why
        return m;
    };
    // Menu items use the command key as their caption.
    const auto item = [this](QMenu *m, const QString &key, const QString &name, int glyph = -1,
                             const QKeySequence &shortcut = {}) {
        QAction *a = commandAction(key, name, key, glyph);
        a->setShortcut(shortcut);
        m->addAction(a);
        return a;
    };

    QMenu *file = menu(u"dxBarSubItemFile"_s, u"文件(&F)"_s);
    item(file, command::NewCustomer, u"dxBarButtonNewCust"_s, int(Glyph::NewCustomer));
    item(file, command::Find, u"dxBarButtonFind"_s, int(Glyph::Find));
    item(file, command::FindConflicts, u"dxBarButton7"_s);
    item(file, command::Close, u"dxBarButtonClose"_s, int(Glyph::Close));
    file->addSeparator();
    item(file, command::Print, u"dxBarButtonPrint"_s, int(Glyph::Print));
    item(file, command::EnvelopePrint, u"dxBarButton2"_s, int(Glyph::Envelope));
    file->addSeparator();
    item(file, command::Exit, u"dxBarButtonExit"_s, int(Glyph::Exit), QKeySequence(Qt::ALT | Qt::Key_X));

    QMenu *accessory = menu(u"dxBarSubItemAccessory"_s, u"附件(&A)"_s);
    item(accessory, command::NewAttachment, u"dxBarButtonNewAccessory"_s, int(Glyph::NewFile));
    item(accessory, command::GetAttachments, u"dxBarButtonMoveTo"_s, int(Glyph::GetFile));
    item(accessory, command::ManageAttachments, u"dxBarButtonManageAccessory"_s, int(Glyph::ManageFolder));

    QMenu *analysis = menu(u"dxBarSubItemAnalysis"_s, u"分析(&N)"_s);
    item(analysis, command::CurCustDetail, u"dxBarButtonCurCustDetail"_s, int(Glyph::Chart));
    item(analysis, command::CurCustValue, u"dxBarButtonCurCustValue"_s);
    analysis->addSeparator();
    item(analysis, command::AllValue, u"dxBarButtonAllValue"_s);
    item(analysis, command::AllCRM, u"dxBarButtonAllCRM"_s);
    item(analysis, command::AllFinancial, u"dxBarButtonAllFinanical"_s);
    item(analysis, command::FinancialC, u"dxBarButtonFinanicalC"_s);

    QMenu *settings = menu(u"dxBarSubItemSettings"_s, u"设置(&O)"_s);
    item(settings, command::CustLevel, u"dxBarButtonCustLevel"_s, int(Glyph::Settings));
    item(settings, command::CustDistrict, u"dxclientdistrictBarButton"_s);
    item(settings, command::CustType, u"dxBarButton3"_s);
    item(settings, command::Vocation, u"dxBarButton5"_s);
    item(settings, command::BusinessOrigin, u"dxBarButtonBussOrign"_s);
    item(settings, command::BusinessType, u"dxBarButtonBussType"_s);
    item(settings, command::Evolve, u"dxBarButton4"_s);
    item(settings, command::ExchangeRate, u"dxBarButtonRateSet"_s);
    item(settings, command::CustomSet, u"dxBarButton6"_s);
    settings->addSeparator();
    item(settings, command::Password, u"dxBarButtonPwd"_s, int(Glyph::Key));
    settings->addSeparator();
    item(settings, command::Backup, u"dxBarButtonBackupData"_s, int(Glyph::Backup));
    item(settings, command::Restore, u"dxBarButtonRestoreData"_s, int(Glyph::Restore));

    QMenu *help = menu(u"dxBarSubItemHelp"_s, u"帮助(&H)"_s);
    item(help, command::HelpIndex, u"dxBarButtonHelp"_s, int(Glyph::Help), QKeySequence(Qt::CTRL | Qt::Key_H));
    help->addSeparator();
    item(help, command::AboutCompany, u"dxBarButtonAboutKelvor"_s, int(Glyph::Web));
    item(help, command::LawyersOnline, u"dxBarButtonLawyersNet"_s);
    item(help, command::Feedback, u"dxBarButtonContact"_s, int(Glyph::Mail));
    help->addSeparator();
    item(help, command::About, u"dxBarButtonAboutMe"_s, int(Glyph::About), QKeySequence(Qt::CTRL | Qt::Key_A));
}

void TMainOrvane::buildToolbar()
{
    QToolBar *bar = addToolBar(u"工具栏"_s);
    bar->setObjectName(u"dxBarLargeToolbar"_s);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The toolbar's large buttons use the key as their caption and always carry a tile icon.
    const auto button = [this, bar](const QString &key, const QString &name, Glyph glyph) {
        bar->addAction(commandAction(key, name, key, int(glyph)));
    };
    button(command::NewCustomer, u"dxBarLargeButtonNewCust"_s, Glyph::NewCustomer);
    button(command::CustList, u"dxBarLargeButtonCustList"_s, Glyph::CustomerList);
    button(command::OperateList, u"dxBarLargeButtonOperList"_s, Glyph::OperateList);
    bar->addSeparator();
    button(command::Print, u"dxBarLargeButtonPrintL"_s, Glyph::Print);
    button(command::Find, u"dxBarLargeButtonFind"_s, Glyph::Find);
    button(command::ManageAttachments, u"dxBarLargeButtonManAceeL"_s, Glyph::ManageFolder);
    bar->addSeparator();
    button(command::Alarm, u"dxBarLargeButtonClockL"_s, Glyph::Alarm);
    button(command::AddressBook, u"dxBarLargeButtonTXL"_s, Glyph::AddressBook);
    button(command::LegalAdvice, u"dxBarLargeButtonCaseL"_s, Glyph::LegalAdvice);
    button(command::EnvelopeMail, u"dxBarLargeButton1"_s, Glyph::Envelope);

    // The expanding spacer pushes the mark to the far end of the bar.
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    // The maker's mark closes the bar; a click visits the home page.
    auto *logo = new QLabel(bar);
    logo->setObjectName(u"dxBarLargeButtonLogo"_s);
    logo->setPixmap(icons::wordMark(30));
    logo->setToolTip(u"访问 Kelvor 主页"_s);
    logo->setCursor(Qt::PointingHandCursor);
    logo->setContentsMargins(6, 0, 10, 0);
    logo->installEventFilter(this);
    bar->addWidget(logo);
}

// Each link has its own action under the key, so a link, a menu item and a button for the same
// command all follow one handler.
AnalysisLink *TMainOrvane::link(const QString &labelName, const QString &caption, const QString &key)
{
    auto *action = new QAction(key, this);
    m_commands->attach(key, action);
    auto *l = new AnalysisLink(labelName, caption, action, pnRight);
    l->label()->setProperty("role", u"link"_s);
    // Only one link stays underlined: a link that is hovered clears the underline on all the
    // others.
    connect(l, &AnalysisLink::hovered, this, [this](AnalysisLink *hovered) {
        for (AnalysisLink *other : std::as_const(m_links))
            if (other != hovered)
                other->setUnderlined(false);
    });
    m_links << l;
    return l;
}

void TMainOrvane::buildRightColumn()
{
    pnRight = new QFrame(this);
    pnRight->setObjectName(u"pnRight"_s);
    pnRight->setMinimumWidth(120);
    auto *layout = new QVBoxLayout(pnRight);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    layout->addWidget(heading(u"分析报表"_s, pnRight));
    const auto group = [this, layout](const QString &title) {
        auto *g = new QLabel(title, pnRight);
        g->setProperty("role", u"group"_s);
        layout->addWidget(g);
    };
    group(u"当前客户分析"_s);
    layout->addWidget(link(u"lblDetail"_s, u"收支明细分析"_s, command::CurCustDetail));
    layout->addWidget(link(u"lblCValue"_s, u"客户价值分析"_s, command::CurCustValue));
    group(u"全部客户分析"_s);
    layout->addWidget(link(u"lblAllCValue"_s, u"总客户价值分析"_s, command::AllValue));
    layout->addWidget(link(u"lblAllCRM"_s, u"总客户关系分析"_s, command::AllCRM));
    layout->addWidget(link(u"lblAllAcount"_s, u"总财务分析"_s, command::AllFinancial));
    layout->addWidget(link(u"lblUserAcount"_s, u"自定义财务分析"_s, command::FinancialC));
    layout->addSpacing(10);

    layout->addWidget(heading(u"业务附件夹"_s, pnRight));
    // Five small buttons side by side: the column is only 120 pixels wide.
    auto *tools = new QWidget(pnRight);
    tools->setObjectName(u"tbAccessory"_s);
    auto *toolsLayout = new QHBoxLayout(tools);
    toolsLayout->setContentsMargins(2, 2, 2, 2);
    toolsLayout->setSpacing(0);
    // These actions are made without a tile glyph and get the small plain icon instead; the
    // caption becomes the tooltip that showWhyDisabled later keeps as the plain tip.
    const auto tool = [this, tools, toolsLayout](const QString &key, const QString &name, const QString &caption,
                                                 Glyph glyph) {
        QAction *a = commandAction(key, name, caption);
        a->setIcon(icons::plain(glyph));
        a->setToolTip(caption);
        auto *button = new QToolButton(tools);
        button->setDefaultAction(a);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        button->setFixedSize(22, 22);
        toolsLayout->addWidget(button);
    };
    tool(command::GetAttachments, u"ToolButtonGetFile"_s, u"获取文件"_s, Glyph::GetFile);
    tool(command::NewAttachment, u"ToolButtonNew"_s, u"新建"_s, Glyph::NewFile);
    tool(command::FolderHome, u"ToolButtonCurrentDir"_s, u"还原"_s, Glyph::HomeFolder);
    tool(command::FolderUp, u"ToolButtonUp"_s, u"向上"_s, Glyph::Up);
    tool(command::Mail, u"ToolButtonMail"_s, u"邮件"_s, Glyph::Mail);
    toolsLayout->addStretch(1);
    layout->addWidget(tools);

    dxLKEdtAddress = new widgets::DBLookupCombo(pnRight);
    dxLKEdtAddress->setObjectName(u"dxLKEdtAddress"_s);
    dxLKEdtAddress->setToolTip(u"选择收件人，即用系统的邮件程序给他写信"_s);
    dxLKEdtAddress->setPlaceholderText(u"选择收件人"_s);
    dxLKEdtAddress->setMaxVisibleItems(20);
    // Hidden until the mail tool shows it; eventFilter hides it again when the focus leaves.
    dxLKEdtAddress->hide();
    dxLKEdtAddress->installEventFilter(this);
    connect(dxLKEdtAddress, &QComboBox::activated, this, &TMainOrvane::addressChosen);
    layout->addWidget(dxLKEdtAddress);

    ptshlAccessory = new AttachmentPanel(pnRight);
    ptshlAccessory->setObjectName(u"ptshlAccessory"_s);
    // Stretch 1 gives the attachment panel all the height the column has left.
    layout->addWidget(ptshlAccessory, 1);
    // Watched so that entering the column clears every link's underline.
    pnRight->installEventFilter(this);
}

void TMainOrvane::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(u"StatusBar1"_s);
    // Four panels: two credit lines and two that start empty. Only the third stretches, and the
    // last is at least 120 pixels wide.
    const QStringList texts{links::makerCredit(), links::supportCredit(), QString(), QString()};
    const int stretch[] = {0, 0, 1, 0};
    for (int i = 0; i < texts.size(); ++i) {
        auto *panel = new QLabel(texts[i], bar);
        panel->setObjectName(u"StatusBar1Panel%1"_s.arg(i));
        panel->setMinimumWidth(i == 3 ? 120 : 60);
        bar->addWidget(panel, stretch[i]);
    }
}

void TMainOrvane::defineBuiltIns()
{
    const auto builtIn = [this](const QString &key, std::function<void()> part) {
        m_commands->setBuiltIn(key, std::move(part));
    };
    // Returns a handler that keeps its own copy of the address.
    const auto web = [](const QString &address) { return [address] { sys::openWebPage(address); }; };
    builtIn(command::Close, [this] { dxBarButtonCloseClick(); });
    builtIn(command::Exit, [this] { close(); });
    builtIn(command::NewAttachment, [this] { ToolButtonNewClick(); });
    builtIn(command::FolderHome, [this] { ToolButtonCurrentDirClick(); });
    builtIn(command::FolderUp, [this] { ToolButtonUpClick(); });
    builtIn(command::Mail, [this] { ToolButtonMailClick(); });
    builtIn(command::OperateList, [this] { dxBarLargeButtonOperListClick(); });
    builtIn(command::HelpIndex, [] { sys::openPath(datamodule::helpFilePath()); });
    builtIn(command::AboutCompany, web(links::homePage()));
    builtIn(command::LawyersOnline, web(links::homePage()));
    builtIn(command::Feedback, web(links::contactPage()));
    builtIn(command::LegalAdvice, web(links::legalAdvicePage()));
    builtIn(command::About, [this] {
        // A modal dialog on the stack, deleted when exec() returns.
        TAboutBox box(this);
        box.exec();
    });
}

// --- plug-in points ----------------------------------------------------------------------

bool TMainOrvane::embed(const QString &pageName, QWidget *panel)
{
    QWidget *target = pagePanel(pageName);
    // Unknown page names and a null panel are refused with false.
    if (!target || !panel)
        return false;
    // Recorded so embedPanels() can put it back later.
    m_embedded.insert(pageName, panel);
    // Reparenting only when the parent differs keeps a re-embed from adding the panel to the
    // layout a second time.
    if (panel->parentWidget() != target) {
        panel->setParent(target);
        target->layout()->addWidget(panel);
    }
    panel->move(0, 0);
    panel->show();
    return true;
}

void TMainOrvane::embedPanels()
{
    // Entries whose panel is null are skipped.
    for (auto it = m_embedded.cbegin(); it != m_embedded.cend(); ++it)
        if (it.value())
            embed(it.key(), it.value());
}

void TMainOrvane::setCommand(const QString &key, std::function<void()> handler)
{
    // Unknown keys throw instead of being ignored, so a wrong key fails at once.
    if (!m_commands->setHandler(key, std::move(handler)))
        throw std::invalid_argument("TMainOrvane: no command with the key \"" + key.toStdString() + '"');
    // The tips change as soon as a handler arrives or is taken away.
    showWhyDisabled(key);
}

void TMainOrvane::showWhyDisabled(const QString &key)
{
    const bool enabled = m_commands->isEnabled(key);
    for (QAction *action : m_commands->actions(key)) {
        // The tip the action was built with, kept for when the command gets its window.
        const char *const plainTip = "plainToolTip";
        // The first call stores the tooltip the action was built with, so later calls do not stack
        // the hint. Example: "获取文件" becomes "获取文件（该功能尚未提供）" while disabled and returns to "获取文件"
        // once enabled.
        if (!action->property(plainTip).isValid())
            action->setProperty(plainTip, action->toolTip());
        const QString tip = action->property(plainTip).toString();
        action->setToolTip(enabled ? tip : tip + u"（"_s + notProvidedHint() + u"）"_s);
        action->setStatusTip(enabled ? QString() : notProvidedHint());
    }
}

QString TMainOrvane::notProvidedHint() { return u"该功能尚未提供"_s; }

bool TMainOrvane::runCommand(const QString &key) { return m_commands->run(key); }

bool TMainOrvane::isCommandEnabled(const QString &key) const { return m_commands->isEnabled(key); }

QStringList TMainOrvane::commandKeys() const { return m_commands->keys(); }

QList<QAction *> TMainOrvane::commandActions(const QString &key) const { return m_commands->actions(key); }

// --- pages -------------------------------------------------------------------------------

void TMainOrvane::showPage(const QString &pageName)
{
    const int index = dxPCMain->indexOf(pageName);
    // Unknown page names are ignored.
    if (index < 0)
        return;
    // Hides the page's group first, then shows and activates the page itself.
    for (const QString &other : pagesHiddenBy(pageName))
        dxPCMain->setTabVisible(dxPCMain->indexOf(other), false);
    dxPCMain->setTabVisible(index, true);
    dxPCMain->setActiveIndex(index);
}

QString TMainOrvane::activePageName() const { return dxPCMain->activePageName(); }

bool TMainOrvane::isTabVisible(const QString &pageName) const
{
    const int index = dxPCMain->indexOf(pageName);
    return index >= 0 && dxPCMain->isTabVisible(index);
}

void TMainOrvane::setTabVisible(const QString &pageName, bool visible)
{
    dxPCMain->setTabVisible(dxPCMain->indexOf(pageName), visible);
}

QStringList TMainOrvane::visibleTabs() const { return dxPCMain->visibleTabs(); }

QString TMainOrvane::pageCaption(const QString &pageName) const
{
    return dxPCMain->tabText(dxPCMain->indexOf(pageName));
}

void TMainOrvane::setPageCaption(const QString &pageName, const QString &caption)
{
    const int index = dxPCMain->indexOf(pageName);
    if (index >= 0)
        dxPCMain->setTabText(index, caption);
}

QWidget *TMainOrvane::pagePanel(const QString &pageName) const
{
    // Unknown page names give nullptr; a known one is found by its panel's object name under the
    // page control.
    for (const PageDef &def : pageDefs())
        if (def.page == pageName)
            return dxPCMain->findChild<QWidget *>(def.panel);
    return nullptr;
}

// --- data module -------------------------------------------------------------------------

void TMainOrvane::attachDataModule(datamodule::TDMOrvane *dm)
{
    m_dm = dm;
    if (!dm)
        return;
    // These closures capture this window; the destructor clears them.
    dm->hooks.pointAttachmentPanel = [this](const QString &folder) { return ptshlAccessory->setFolder(folder); };
    dm->hooks.attachmentPanelPath = [this] { return ptshlAccessory->folderPath(); };
    dm->hooks.setMainCaption = [this](const QString &caption) { setWindowTitle(caption); };
    // People look a recipient up by name: the list is offered in the order of the names.
    QStringList mailSql = dm->QryMail->sql();
    // Only an existing ORDER BY line is replaced; a query that ends otherwise keeps its order.
    if (!mailSql.isEmpty() && mailSql.last().trimmed().startsWith(u"ORDER BY"_s, Qt::CaseInsensitive)) {
        mailSql.last() = u"ORDER BY Name, Email"_s;
        dm->QryMail->setSql(mailSql);
    }
    // Rows are keyed by LinkmanNO and show Email and Name; addressChosen reads Email.
    dxLKEdtAddress->setListSource(dm->QryMail, u"LinkmanNO"_s, QStringList{u"Email"_s, u"Name"_s});
}

void TMainOrvane::placeOnScreen()
{
    // Where the user left it, when that is still on a screen; else sized to the screen.
    QList<QRect> screens;
    // Available geometry leaves out taskbars, so a saved place must fit where windows may go.
    for (const QScreen *each : QGuiApplication::screens())
        screens << each->availableGeometry();
    if (const auto placement = usablePlacement(sys::Settings::read(PlacementKey), screens)) {
        setGeometry(placement->geometry);
        // The maximized state is added on top of the saved normal geometry, so leaving maximized
        // returns to that place.
        if (placement->maximized)
            setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // With no screen at all, the window keeps the size it has.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    resize(mainWindowSize(s->availableGeometry()));
    // Positioned against the full screen using the frame size, which includes the window
    // decoration.
    move(mainWindowPosition(s->geometry(), frameGeometry().size()));
}

void TMainOrvane::rememberPlacement()
{
    // A window that was never shown would save a place the user did not choose.
    if (!isVisible())
        return; // never shown: nothing the user placed
    try {
        // normalGeometry() keeps the restored size of a maximized window, and the flag brings back
        // the maximized state.
        sys::Settings::write(PlacementKey, placementText({normalGeometry(), isMaximized()}));
    } catch (const sys::SettingsError &) {
        // Without a writable store the next start uses the default place.
    }
}

// --- commands ----------------------------------------------------------------------------

void TMainOrvane::dxBarButtonCloseClick()
{
    // Hides the active tab; nothing happens when no page is active.
    if (dxPCMain->activeIndex() >= 0)
        dxPCMain->setTabVisible(dxPCMain->activeIndex(), false);
}

void TMainOrvane::dxBarLargeButtonOperListClick()
{
    // Puts recorded windows back into their panels before the list page is shown.
    embedPanels();
    showPage(page::OperateList);
}

void TMainOrvane::ToolButtonNewClick()
{
    // The list follows no disk changes meanwhile: the new entry is found and opened here.
    ptshlAccessory->setChangeHandling(false);
    m_newAccessoryPending = true;
    // The scope guard restores change handling on every way out, including when
    // createNewAttachment throws.
    const auto restore = qScopeGuard([this] {
        m_newAccessoryPending = false;
        ptshlAccessory->setChangeHandling(true);
    });
    NewAccessoryFile = createNewAttachment(ptshlAccessory->folderPath(), NewAccessoryCounter);
    // The refresh makes the new file appear in the list before editEntry looks it up by its file
    // name.
    ptshlAccessory->refresh();
    ptshlAccessory->setFocus();
    ptshlAccessory->editEntry(QFileInfo(NewAccessoryFile).fileName());
}

void TMainOrvane::ToolButtonCurrentDirClick()
{
    const auto folder = recordFolder(activePageName(), m_dm ? m_dm->tlbCust : nullptr, m_dm ? m_dm->tlbOperates : nullptr);
    // No folder for the active page and current record: nothing changes.
    if (!folder)
        return;
    if (m_dm) {
        // With a data module, it points the panel; without one, the panel is pointed and the title
        // set here.
        m_dm->syncAttachmentPanel(*folder);
    } else {
        ptshlAccessory->setFolder(*folder);
        setWindowTitle(datamodule::TDMOrvane::attachmentTitle(ptshlAccessory->folderPath()));
    }
}

void TMainOrvane::ToolButtonUpClick() { ptshlAccessory->setFolder(parentFolder(ptshlAccessory->folderPath())); }

void TMainOrvane::ToolButtonMailClick()
{
    dxLKEdtAddress->show();
    if (m_dm) {
        // Read afresh: addresses typed since the last use are offered too.
        if (m_dm->QryMail->isActive())
            m_dm->QryMail->refresh();
        else
            m_dm->QryMail->open();
    }
    // Clearing the key leaves no previous recipient chosen.
    dxLKEdtAddress->setKeyValue(QVariant());
    dxLKEdtAddress->setFocus(Qt::OtherFocusReason);
    // The drop-down opens only on a visible window.
    if (isVisible())
        dxLKEdtAddress->showPopup();
}

void TMainOrvane::addressChosen(int row)
{
    Q_UNUSED(row);
    const QString address = dxLKEdtAddress->listValue(u"Email"_s).toString();
    // A row without an address leaves the box open for another choice.
    if (address.isEmpty())
        return;
    sys::mailTo(address);
    dxLKEdtAddress->hide();
}

// --- events ------------------------------------------------------------------------------

bool TMainOrvane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dxLKEdtAddress && event->type() == QEvent::FocusOut) {
        // Leaving the box hides it; its own drop-down taking the focus is no leaving.
        const QWidget *now = QApplication::focusWidget();
        const QWidget *popup = dxLKEdtAddress->view()->window();
        // The focus counts as going to the box's own list when the popup is visible or the new
        // focus widget is the popup or lies inside it.
        const bool toOwnList = popup->isVisible() || (now && (now == popup || popup->isAncestorOf(now)));
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && !toOwnList)
            dxLKEdtAddress->hide();
    } else if (watched == pnRight && event->type() == QEvent::Enter) {
        for (AnalysisLink *l : std::as_const(m_links))
            l->setUnderlined(false);
    } else if ((watched == imgHomePage || watched->objectName() == u"dxBarLargeButtonLogo"_s)
               && event->type() == QEvent::MouseButtonRelease) {
        // The click is consumed by returning true after running the command keyed 公司简介.
        runCommand(u"公司简介"_s);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainOrvane::closeEvent(QCloseEvent *event)
{
    // The place is saved while the window is still shown; rememberPlacement skips a window that is
    // not visible.
    rememberPlacement();
    // StartSequence connects this signal to quitting the application through a queued connection,
    // so the event loop ends after the close has finished.
    emit closing();
    event->accept();
}

} // namespace shell
