/*
 * Builds the envelope frame: one command table drives both the menu bar and the toolbar, and below
 * them a white client panel holds a status bar. The frame owns no pages of its own; setPages hands
 * it the recipient, designer and preview pages, and showPage reparents a page into the client
 * panel above the status bar. Showing the window always opens on the recipient page. The sender
 * window runs modally from here, and its saved values are passed on as senderChanged.
 */
#include "envelopes/TfrmMain.h"

#include "envelopes/TfrmFirmInfo.h"
#include "platform/services/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace envelopes {

namespace {
const QString makerAddress = u"http://www.orvane.com.cn"_s;
} // namespace

TfrmMain::TfrmMain(Program program, QWidget *parent) : QMainWindow(parent), m_program(program)
{
    // Program::Orvane changes the title, the font, the button captions and sizes, and the starting
    // window size.
    const bool orvane = program == Program::Orvane;
    setObjectName(u"frmMain"_s);
    setWindowTitle(orvane ? u"信封邮件输出"_s : u"信封套打"_s);
    if (orvane)
        setFont(QFont(u"宋体"_s, font().pointSize()));

    // One row per command feeds both a menu action and a toolbar button, so both always run the
    // same handler; the Orvane fields give the button a caption and tooltip, while the other
    // program uses only a tooltip.
    struct Command
    {
        const char16_t *menu;
        const char16_t *name;
        void (TfrmMain::*handler)();
        const char16_t *orvaneCaption;
        const char16_t *orvaneHint;
        const char16_t *tessivoHint;
        QStyle::StandardPixmap icon;
    };
    const Command commands[] = {
        {u"客户数据", u"N2", &TfrmMain::N2Click, u"客户信息", u"客户信息", u"客户数据", QStyle::SP_FileDialogDetailedView},
        {u"公司信息", u"N3", &TfrmMain::N3Click, u"发件人信息", u"发件人信息", u"公司信息", QStyle::SP_FileDialogInfoView},
        {u"信封设置", u"N4", &TfrmMain::N4Click, u"信封套打", u"打印预览", u"信封设置", QStyle::SP_FileDialogContentsView},
        {u"退出", u"N5", &TfrmMain::N5Click, u"关  闭", u"关闭", u"退出系统", QStyle::SP_DialogCloseButton},
    };

    auto *Panel2 = new QWidget;
    Panel2->setObjectName(u"Panel2"_s);
    auto *bar = new QHBoxLayout(Panel2);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    int n = 0;
    for (const Command &c : commands) {
        const auto handler = c.handler;
        // The menu action and the button share this one lambda, so both go through the same
        // sys::guarded call with the frame as its first argument.
        auto run = [this, handler] { sys::guarded(this, [this, handler] { (this->*handler)(); }); };
        QAction *action = menuBar()->addAction(QString::fromUtf16(c.menu), this, run);
        action->setObjectName(QString::fromUtf16(c.name));

        auto *button = new QToolButton;
        // n counts from 1 in table order, so the buttons are SpeedButton1 to SpeedButton4; n == 2
        // is the sender button (65 wide with a caption) and n == 4 is the exit button.
        button->setObjectName(u"SpeedButton%1"_s.arg(++n));
        button->setIcon(style()->standardIcon(c.icon));
        button->setAutoRaise(true);
        if (orvane) {
            button->setText(QString::fromUtf16(c.orvaneCaption));
            button->setToolTip(QString::fromUtf16(c.orvaneHint));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setIconSize({24, 24});
            button->setFixedSize(n == 2 ? 65 : 57, 57);
        } else {
            button->setToolTip(QString::fromUtf16(c.tessivoHint));
            button->setIconSize({28, 28});
            button->setFixedSize(44, 45);
            // Only the toolbar's exit button is hidden; the "退出" menu action still closes the
            // window.
            button->setVisible(n != 4); // closing is the window's own
        }
        connect(button, &QToolButton::clicked, this, run);
        bar->addWidget(button);
    }
    bar->addStretch();

    Panel1 = new QWidget;
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    // The four sunken panels; index 1 is the one setPositionText writes to, and index 0 keeps the
    // maker text.
    const int widths[] = {200, 250, 300, 50};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel;
        panel->setFixedWidth(widths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(panel);
        m_panels << panel;
    }
    m_panels[0]->setText(makerAddress);
    m_panels[1]->setAlignment(Qt::AlignCenter);
    m_panels[1]->setText(u"当前坐标位置"_s);
    auto *client = new QVBoxLayout(Panel1);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    // showPage inserts pages at index 0 with stretch 100, ahead of this stretch, so a shown page
    // takes the space and pushes the status bar to the bottom.
    client->addStretch(0); // holds the status bar down until a page is shown
    client->addWidget(StatusBar1);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel2);
    // Stretch 1 gives all spare height to the client panel, so the toolbar keeps its natural
    // height.
    layout->addWidget(Panel1, 1);
    setCentralWidget(central);
    resize(orvane ? QSize(778, 566) : QSize(1016, 719));
}

void TfrmMain::setPages(QWidget *recipients, QWidget *designer, QWidget *preview)
{
    // The members are QPointers, so a page deleted elsewhere reads as null and showPage and
    // hidePage then skip it.
    m_recipients = recipients;
    m_designer = designer;
    m_preview = preview;
}

void TfrmMain::setPositionText(const QString &text) { m_panels[1]->setText(text); }

void TfrmMain::showPage(QWidget *page)
{
    if (!page)
        return;
    auto *client = static_cast<QVBoxLayout *>(Panel1->layout());
    // A page is moved in only when it is not already a child of this panel, for example the first
    // time or after another frame took it; setParent leaves a widget hidden, so setVisible below
    // is needed either way.
    if (page->parentWidget() != Panel1) {
        page->setParent(Panel1);
        client->insertWidget(0, page, 100);
    }
    page->move(0, 0);
    page->setVisible(true);
}

void TfrmMain::hidePage(QWidget *page)
{
    if (page)
        page->setVisible(false);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Every show, not only the first, returns to the recipient page.
    N2Click();
    hidePage(m_preview);
}

void TfrmMain::N2Click()
{
    showPage(m_recipients);
    hidePage(m_designer);
    hidePage(m_preview);
}

void TfrmMain::N3Click()
{
    // The window lives on the stack, so the senderChanged connection exists only while exec runs.
    TfrmFirmInfo window(m_program, this);
    connect(&window, &TfrmFirmInfo::senderSaved, this, &TfrmMain::senderChanged);
    window.exec();
}

void TfrmMain::N4Click()
{
    showPage(m_designer);
    hidePage(m_preview);
    hidePage(m_recipients);
}

void TfrmMain::N5Click() { close(); }

} // namespace envelopes
