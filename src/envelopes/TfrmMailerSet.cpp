/*
 * Envelope designer. Panel1 is the envelope, centred in canvasArea plus a user offset, and carries
 * twelve item labels that the mouse drags through eventFilter and that check boxes show or hide.
 * Recipient labels follow the current QryLinkman row; sender labels come from SenderInfo. Picking
 * an entry in the standard or custom list loads that layout and clears the other list's selection.
 * Printing reads the chosen layout from its file, takes texts, switches and fonts from the labels,
 * and sends one envelope or one per recipient to the printer, a preview or a PDF file.
 */
#include "envelopes/TfrmMailerSet.h"

#include "envelopes/SenderInfo.h"
#include "envelopes/TAbortForm.h"
#include "envelopes/TFrmPosSet.h"
#include "envelopes/TdmMailer.h"
#include "platform/db/Query.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/system/IniFile.h"
#include "platform/widgets/FormBuilders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace envelopes {

namespace {

// Ties an Item to its label's object name, design-time text, switch object name and switch
// caption.
struct ItemControl
{
    Item item;
    const char16_t *label;
    const char16_t *designText;
    const char16_t *checkName;
    const char16_t *checkCaption;
};

// Label names and switches of the items, in print order.
const ItemControl itemControls[ItemCount] = {
    {Item::RePostCode, u"Label19", u"0  0  0  0  0  0", u"CheckBox8", u"邮政编码"},
    {Item::ReAddress, u"DBTxtAddress", u"", u"CheckBox9", u"收信人地址"},
    {Item::ReCustName, u"DBTxtCustName", u"", u"CheckBox10", u"机构名称"},
    {Item::ReName, u"DBTxtLinkman", u"", u"CheckBox11", u"联系人"},
    {Item::ReShou, u"Label10", u"（收）", u"CheckBox12", u"收"},
    {Item::SeName, u"Label2", u"", u"CheckBox2", u"公司名称"},
    {Item::SeAddress, u"Label3", u"", u"CheckBox3", u"公司地址"},
    {Item::SePhone, u"Label4", u"", u"CheckBox4", u"电话"},
    {Item::SeFax, u"Label5", u"", u"CheckBox5", u"传真"},
    {Item::SeHomePage, u"Label6", u"", u"CheckBox6", u"公司网址"},
    {Item::SeEmail, u"Label7", u"", u"CheckBox7", u"公司Email"},
    {Item::SePostCode, u"Label8", u"", u"CheckBox1", u"邮政编码"},
};

// The range is set before the value, so QSpinBox clamps the start value into it.
QSpinBox *counter(const QString &name, int minimum, int maximum, int value)
{
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

} // namespace

TfrmMailerSet::TfrmMailerSet(TdmMailer &dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(u"frmMailerSet"_s);
    setWindowTitle(u"信封设置"_s);

    pnMailerset = new QWidget(this);
    pnMailerset->setObjectName(u"pnMailerset"_s);

    canvasArea = new QWidget;
    canvasArea->setObjectName(u"canvasArea"_s);
    canvasArea->setMinimumSize(300, 200);
    // The filter catches canvasArea resizes so the envelope is centred again.
    canvasArea->installEventFilter(this);
    Panel1 = new QFrame(canvasArea);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Panel1->setPalette(white);
    // A hidden label that holds the raw recipient postcode; updateRecipient spreads its text into
    // the RePostCode item.
    DBTxtPostCode = new QLabel(Panel1);
    DBTxtPostCode->setObjectName(u"DBTxtPostCode"_s);
    DBTxtPostCode->hide();

    for (const ItemControl &c : itemControls) {
        auto *label = new QLabel(QString::fromUtf16(c.designText), Panel1);
        label->setObjectName(QString::fromUtf16(c.label));
        label->setCursor(Qt::SizeAllCursor);
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        // Drag handling for every item label goes through eventFilter, which finds the label's
        // Item by its place in m_items.
        label->installEventFilter(this);
        const Item item = c.item;
        // A right click opens a menu with one action, a font choice for that item.
        connect(label, &QWidget::customContextMenuRequested, this, [this, label, item](QPoint pos) {
            QMenu menu(this);
            menu.addAction(u"字体设置"_s, this, [this, item] { chooseItemFont(item); });
            menu.exec(label->mapToGlobal(pos));
        });
        // m_items and m_switches are indexed by the Item value; eventFilter turns a label's
        // position in m_items back into its Item.
        m_items[size_t(item)] = label;
        auto *check = new QCheckBox(QString::fromUtf16(c.checkCaption));
        check->setObjectName(QString::fromUtf16(c.checkName));
        check->setChecked(true);
        // The switch only hides or shows the label on screen; content() reads isChecked for
        // printing.
        connect(check, &QCheckBox::toggled, label, &QWidget::setVisible);
        m_switches[size_t(item)] = check;
    }
    // Bigger type for the recipient, as on a real envelope.
    for (Item i : {Item::RePostCode, Item::ReName, Item::ReShou}) {
        // Three points above the label's current size.
        QFont f = item(i)->font();
        f.setPointSize(f.pointSize() + 3);
        item(i)->setFont(f);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(buildLists());
    top->addWidget(canvasArea, 1);
    auto *layout = new QVBoxLayout(pnMailerset);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top, 1);
    layout->addWidget(buildBottom());

    // The current recipient on the items.
    db::Query *recipients = m_dm.QryLinkman;
    // All four dataset signals rerun updateRecipient, so the labels follow row moves, reloads and
    // reopens, and a closed query leaves them empty.
    connect(recipients, &db::Dataset::currentChanged, this, [this] { updateRecipient(); });
    connect(recipients, &db::Dataset::opened, this, [this] { updateRecipient(); });
    connect(recipients, &db::Dataset::rowsReset, this, [this] { updateRecipient(); });
    connect(recipients, &db::Dataset::closed, this, [this] { updateRecipient(); });

    // Sender texts first. Their postcode is shown unspread until UpDown1 changes.
    setSender(SenderInfo::read());
    {
        // Set, not clicked: the postcode keeps its initial text until a recipient is shown.
        QSignalBlocker block(UpDown6);
        UpDown6->setValue(2);
    }
    ListBox1->clear();
    ListBox1->addItems(sectionNames(EnvelopeFile::Standard));
    // The fifth standard type on screen; the lists then start without a selection.
    if (ListBox1->count() > 4) {
        ListBox1->setCurrentRow(4);
        // ListBox1Click applies the layout of row 4 and clears the custom list's selection.
        ListBox1Click();
    } else {
        // With fewer than five standard entries, the built-in screen layout at index 4 is applied
        // directly.
        applyScreenLayout(*standardScreenLayout(4));
    }
    // Refilling both lists sets each current row to -1, so chosenType finds no type until the user
    // picks one.
    refillList(EnvelopeFile::Custom);
    refillList(EnvelopeFile::Standard);
}

QWidget *TfrmMailerSet::buildLists()
{
    auto *box = new QWidget;
    box->setFixedWidth(150);
    ListBox1 = new QListWidget;
    ListBox1->setObjectName(u"ListBox1"_s);
    ListBox2 = new QListWidget;
    ListBox2->setObjectName(u"ListBox2"_s);
    // The list clicks run inside sys::guarded; the buttons below call their handlers directly.
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { sys::guarded(this, [this] { ListBox1Click(); }); });
    connect(ListBox2, &QListWidget::itemClicked, this, [this] { sys::guarded(this, [this] { ListBox2Click(); }); });
    // Restores the layout of the standard row still current. With no row chosen,
    // standardScreenLayout gets -1, and the canvas only changes if a layout comes back for it.
    Button6 = widgets::form::button(u"恢复默认格式"_s, u"Button6"_s, this, [this] { ListBox1Click(); });
    Button8 = widgets::form::button(u"标准信封位置调整"_s, u"Button8"_s, this, [this] {
        TFrmPosSet1 window(this);
        // saved carries the EnvelopeFile that changed, so only that list is rebuilt and its
        // selection cleared.
        connect(&window, &PositionWindow::saved, this, &TfrmMailerSet::refillList);
        window.exec();
    });
    Button1 = widgets::form::button(u"自定义信封格式"_s, u"Button1"_s, this, [this] {
        TFrmPosSet window(this);
        connect(&window, &PositionWindow::saved, this, &TfrmMailerSet::refillList);
        window.exec();
    });
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u"标准信封："_s));
    layout->addWidget(ListBox1, 3);
    layout->addWidget(new QLabel(u"自定义信封："_s));
    layout->addWidget(ListBox2, 2);
    layout->addWidget(Button6);
    layout->addWidget(Button8);
    layout->addWidget(Button1);
    return box;
}

QWidget *TfrmMailerSet::buildBottom()
{
    auto *bottom = new QWidget;
    bottom->setObjectName(u"pnBottom"_s);
    auto *grid = new QGridLayout(bottom);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *recipient = new QGroupBox(u"收信人"_s);
    auto *rLayout = new QGridLayout(recipient);
    auto *sender = new QGroupBox(u"发信人"_s);
    auto *sLayout = new QGridLayout(sender);
    int r = 0, s = 0;
    for (const ItemControl &c : itemControls) {
        // Relies on every recipient Item coming before every sender Item in the enum. Recipients
        // fill three columns: r 0 to 4 give cells (0,0), (0,1), (0,2), (1,0), (1,1), and the
        // spacing counter goes to (1,2) and (1,3). The seven sender switches fill four columns up
        // to (1,2), leaving (1,3) and (1,4) for UpDown1.
        const bool isRecipient = int(c.item) <= int(Item::ReShou);
        if (isRecipient) {
            rLayout->addWidget(m_switches[size_t(c.item)], r / 3, r % 3);
            ++r;
        } else {
            sLayout->addWidget(m_switches[size_t(c.item)], s / 4, s % 4);
            ++s;
        }
    }
    UpDown6 = counter(u"UpDown6"_s, 0, 10, 0);
    // Each spacing counter respreads only its own postcode; UpDown6 rebuilds all recipient texts
    // through updateRecipient.
    connect(UpDown6, &QSpinBox::valueChanged, this, [this] { updateRecipient(); });
    rLayout->addWidget(new QLabel(u"邮码间距："_s), 1, 2, Qt::AlignRight);
    rLayout->addWidget(UpDown6, 1, 3);
    UpDown1 = counter(u"UpDown1"_s, 0, 10, 0);
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] { updateSenderPostCode(); });
    sLayout->addWidget(new QLabel(u"邮码间距："_s), 1, 3, Qt::AlignRight);
    sLayout->addWidget(UpDown1, 1, 4);

    auto *params = new QGroupBox(u"信封参数调整"_s);
    auto *pLayout = new QGridLayout(params);
    UpDown2 = counter(u"UpDown2"_s, 0, 5000, 0);
    UpDown3 = counter(u"UpDown3"_s, 0, 5000, 0);
    UpDown4 = counter(u"UpDown4"_s, -500, 500, 0);
    UpDown5 = counter(u"UpDown5"_s, -500, 500, 0);
    // Width and height both go through setCanvasSize, which writes the values back with signals
    // blocked, so the change does not loop.
    connect(UpDown2, &QSpinBox::valueChanged, this, [this](int w) { setCanvasSize({w, Panel1->height()}); });
    connect(UpDown3, &QSpinBox::valueChanged, this, [this](int h) { setCanvasSize({Panel1->width(), h}); });
    // The offset moves by the change since the last value: going from 3 to 5 adds 2 to x.
    // m_lastLeftRight keeps the previous value for the next change.
    connect(UpDown4, &QSpinBox::valueChanged, this, [this](int v) {
        m_offset.rx() += v - m_lastLeftRight;
        m_lastLeftRight = v;
        centreCanvas();
    });
    // The sign is inverted: going from 0 to 4 subtracts 4 from y.
    connect(UpDown5, &QSpinBox::valueChanged, this, [this](int v) {
        m_offset.ry() -= v - m_lastUpDown; // up moves the envelope up
        m_lastUpDown = v;
        centreCanvas();
    });
    // print passes RadioButton2's state, vertical feed, to setUpPrinter.
    RadioButton1 = new QRadioButton(u"水平"_s);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(u"垂直"_s);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    // Read-only; only applyScreenLayout writes the scale here.
    Edit7 = new QLineEdit;
    Edit7->setObjectName(u"Edit7"_s);
    Edit7->setReadOnly(true);
    Edit7->setFixedWidth(50);
    pLayout->addWidget(new QLabel(u"长度："_s), 0, 0);
    pLayout->addWidget(UpDown2, 0, 1);
    pLayout->addWidget(new QLabel(u"宽度："_s), 0, 2);
    pLayout->addWidget(UpDown3, 0, 3);
    pLayout->addWidget(new QLabel(u"显示比例："_s), 0, 4);
    pLayout->addWidget(Edit7, 0, 5);
    pLayout->addWidget(new QLabel(u"打印内容整体偏移："_s), 1, 0, 1, 2);
    auto *offsets = new QHBoxLayout;
    offsets->addWidget(new QLabel(u"左右："_s));
    offsets->addWidget(UpDown4);
    offsets->addWidget(new QLabel(u"上下："_s));
    offsets->addWidget(UpDown5);
    pLayout->addLayout(offsets, 1, 2, 1, 4);
    auto *feed = new QHBoxLayout;
    feed->addWidget(new QLabel(u"进纸方向："_s));
    feed->addWidget(RadioButton1);
    feed->addWidget(RadioButton2);
    feed->addStretch();
    pLayout->addLayout(feed, 2, 0, 1, 6);

    // The record navigator over the recipients.
    DBNavigator1 = new QWidget;
    DBNavigator1->setObjectName(u"DBNavigator1"_s);
    auto *nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(1);
    // Each navigator button calls one Dataset move through a member pointer. A click while
    // QryLinkman is inactive does nothing.
    const struct { const char16_t *text; const char16_t *tip; void (db::Dataset::*move)(); } moves[] = {
        {u"|◀", u"第一个", &db::Dataset::first}, {u"◀", u"上一个", &db::Dataset::prior},
        {u"▶", u"下一个", &db::Dataset::next},   {u"▶|", u"最后一个", &db::Dataset::last}};
    for (const auto &m : moves) {
        auto *b = new QPushButton(QString::fromUtf16(m.text));
        b->setToolTip(QString::fromUtf16(m.tip));
        b->setFixedWidth(34);
        b->setAutoDefault(false);
        const auto move = m.move;
        widgets::form::onClick(b, this, [this, move] {
            if (m_dm.QryLinkman->isActive())
                (m_dm.QryLinkman->*move)();
        });
        nav->addWidget(b);
    }

    cbOutput = new QComboBox;
    cbOutput->setObjectName(u"cbOutput"_s);
    // print switches on the index of this list: 0 printer, 1 preview, 2 PDF.
    cbOutput->addItems({u"打印机"_s, u"打印预览"_s, u"PDF 文件"_s});
    Button5 = widgets::form::button(u"打印"_s, u"Button5"_s, this, [this] { Button5Click(); });
    Button7 = widgets::form::button(u"批量打印"_s, u"Button7"_s, this, [this] { Button7Click(); });
    auto *commands = new QGridLayout;
    commands->addWidget(DBNavigator1, 0, 0, 1, 2);
    commands->addWidget(new QLabel(u"输出到："_s), 1, 0);
    commands->addWidget(cbOutput, 1, 1);
    commands->addWidget(Button5, 2, 0);
    commands->addWidget(Button7, 2, 1);

    grid->addWidget(recipient, 0, 0);
    grid->addWidget(sender, 1, 0);
    grid->addWidget(params, 0, 1, 2, 1);
    grid->addLayout(commands, 0, 2, 2, 1);
    return bottom;
}

// Resizes of canvasArea recentre the envelope and still reach the widget. For an item label, a
// left press records the grab point inside the label, and a move sets the label's top-left to the
// cursor in Panel1 minus that grab point. Grabbed at (5,3) with the cursor at (120,80) in Panel1,
// the label goes to (115,77). Other buttons pass through, so the right-click menu still works.
bool TfrmMailerSet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == canvasArea && event->type() == QEvent::Resize) {
        centreCanvas();
        return false;
    }
    auto *label = qobject_cast<QLabel *>(watched);
    const auto found = std::find(m_items.begin(), m_items.end(), label);
    if (!label || found == m_items.end())
        return QWidget::eventFilter(watched, event);
    const Item item = Item(found - m_items.begin());
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton)
            break;
        m_dragged = item;
        m_grab = e->position().toPoint();
        label->raise();
        return true;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!(e->buttons() & Qt::LeftButton) || m_dragged != item)
            break;
        label->move(label->mapTo(Panel1, e->position().toPoint()) - m_grab);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton || m_dragged != item)
            break;
        // The release position is worked out like a move, so the drop lands where the label was
        // last drawn.
        dropItem(item, label->mapTo(Panel1, e->position().toPoint()) - m_grab);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The label is moved again here so a drop also places it. positionChanged carries the point
// formatted by positionText.
void TfrmMailerSet::dropItem(Item which, QPoint at)
{
    QLabel *label = item(which);
    label->move(at);
    label->raise();
    emit positionChanged(positionText(at));
}

void TfrmMailerSet::setItemFont(Item which, const QFont &font)
{
    item(which)->setFont(font);
    // adjustSize lets the label fit the new font.
    item(which)->adjustSize();
}

void TfrmMailerSet::chooseItemFont(Item which)
{
    // A cancelled font dialog returns no font and leaves the item unchanged.
    if (const std::optional<QFont> font = sys::dialogs().chooseFont(this, item(which)->font()))
        setItemFont(which, *font);
}

// The spin boxes are written with their signals blocked so their valueChanged lambdas do not call
// back in; Panel1 keeps the size even if it lies outside their 0 to 5000 range.
void TfrmMailerSet::setCanvasSize(QSize size)
{
    if (Panel1->size() != size)
        Panel1->resize(size);
    QSignalBlocker b2(UpDown2), b3(UpDown3);
    UpDown2->setValue(size.width());
    UpDown3->setValue(size.height());
    centreCanvas();
}

void TfrmMailerSet::centreCanvas()
{
    const QSize area = canvasArea->size();
    // Centre plus offset: an area of 600×400, a panel of 500×300 and an offset of (2,-4) put the
    // panel at (52,46).
    Panel1->move((area.width() - Panel1->width()) / 2 + m_offset.x(), (area.height() - Panel1->height()) / 2 + m_offset.y());
}

// Both offset counters and their last values are reset with signals blocked, so the reset adds no
// delta to m_offset. setCanvasSize then centres with a zero offset.
void TfrmMailerSet::applyScreenLayout(const ScreenLayout &layout)
{
    for (Item i : printOrder) {
        item(i)->move(layout.positions[size_t(i)]);
        item(i)->adjustSize();
    }
    Edit7->setText(layout.scale);
    QSignalBlocker b4(UpDown4), b5(UpDown5);
    UpDown4->setValue(0);
    UpDown5->setValue(0);
    m_lastLeftRight = m_lastUpDown = 0;
    m_offset = {};
    setCanvasSize(layout.canvas);
}

void TfrmMailerSet::refillList(EnvelopeFile file)
{
    QListWidget *list = file == EnvelopeFile::Standard ? ListBox1 : ListBox2;
    list->clear();
    list->addItems(sectionNames(file));
    // The new list has no current row, which chosenType treats as not chosen.
    list->setCurrentRow(-1);
}

// The row is read before the custom list is refilled. Refilling clears the custom selection, so
// only one list shows a choice.
void TfrmMailerSet::ListBox1Click()
{
    const int index = ListBox1->currentRow();
    refillList(EnvelopeFile::Custom);
    if (const ScreenLayout *layout = standardScreenLayout(index))
        applyScreenLayout(*layout);
}

void TfrmMailerSet::ListBox2Click()
{
    // The pointer is taken before refilling; the refill rebuilds only ListBox1, so it stays valid.
    QListWidgetItem *chosen = ListBox2->currentItem();
    refillList(EnvelopeFile::Standard);
    if (!chosen)
        return;
    // Positions and size in the custom file are in millimetres and become pixels through
    // screenPixels. A read error shows its message and leaves the canvas as it was. The offsets
    // are not reset here, unlike applyScreenLayout.
    sys::IniFile ini;
    ini.load(filePath(EnvelopeFile::Custom));
    EnvelopeLayout layout;
    try {
        layout = EnvelopeLayout::read(ini, chosen->text());
    } catch (const LayoutError &e) {
        sys::error(QString::fromUtf8(e.what()));
        return;
    }
    for (Item i : printOrder) {
        const QPoint mm = layout.position(i);
        item(i)->move(screenPixels(mm.x()), screenPixels(mm.y()));
        item(i)->adjustSize();
    }
    setCanvasSize({screenPixels(layout.size.width()), screenPixels(layout.size.height())});
}

// Each field reads as empty while the query is inactive or has no rows. The postcode passes
// through the hidden DBTxtPostCode label and is spread by the UpDown6 spacing; the ReShou label is
// never changed here.
void TfrmMailerSet::updateRecipient()
{
    db::Query *q = m_dm.QryLinkman;
    auto field = [q](const QString &name) {
        return q->isActive() && !q->isEmpty() ? q->field(name).asString() : QString();
    };
    DBTxtPostCode->setText(field(u"PostCode"_s));
    auto set = [this](Item i, const QString &text) {
        item(i)->setText(text);
        item(i)->adjustSize();
    };
    set(Item::RePostCode, spreadPostCode(DBTxtPostCode->text(), UpDown6->value()));
    set(Item::ReAddress, field(u"OfficeAddress"_s));
    set(Item::ReCustName, field(u"CustName_A"_s));
    set(Item::ReName, field(u"Name"_s));
}

void TfrmMailerSet::updateSenderPostCode()
{
    // Spreads the raw m_senderPostCode, not the label text, which may already hold spaces.
    item(Item::SePostCode)->setText(spreadPostCode(m_senderPostCode, UpDown1->value()));
    item(Item::SePostCode)->adjustSize();
}

// Adds the prefixes to every sender text except the company name and postcode. The raw postcode is
// kept for updateSenderPostCode.
void TfrmMailerSet::setSender(const SenderInfo &sender)
{
    const std::pair<Item, QString> texts[] = {
        {Item::SeName, sender[SenderInfo::Company]},
        {Item::SeAddress, u"地址："_s + sender[SenderInfo::Address]},
        {Item::SePhone, u"电话："_s + sender[SenderInfo::Phone]},
        {Item::SeFax, u"传真："_s + sender[SenderInfo::Fax]},
        {Item::SeHomePage, u"网址："_s + sender[SenderInfo::Homepage]},
        {Item::SeEmail, u"Email："_s + sender[SenderInfo::Email]},
        {Item::SePostCode, sender[SenderInfo::PostCode]},
    };
    for (const auto &[i, text] : texts) {
        item(i)->setText(text);
        item(i)->adjustSize();
    }
    m_senderPostCode = sender[SenderInfo::PostCode];
}

// Holds only texts, switches and fonts in print order. Positions come from the chosen file layout
// when printing, not from the screen.
EnvelopeContent TfrmMailerSet::content() const
{
    EnvelopeContent c;
    for (Item i : printOrder) {
        c.texts[size_t(i)] = item(i)->text();
        c.on[size_t(i)] = m_switches[size_t(i)]->isChecked();
        c.fonts[size_t(i)] = item(i)->font();
    }
    return c;
}

std::optional<std::pair<EnvelopeFile, QString>> TfrmMailerSet::chosenType() const
{
    // A standard choice wins over a custom one. Only standard rows 0 to 9 and custom rows 0 to 100
    // count as a type.
    const int standard = ListBox1->currentRow();
    if (standard >= 0 && standard <= 9 && ListBox1->currentItem())
        return std::pair{EnvelopeFile::Standard, ListBox1->currentItem()->text()};
    const int custom = ListBox2->currentRow();
    if (custom >= 0 && custom <= 100 && ListBox2->currentItem())
        return std::pair{EnvelopeFile::Custom, ListBox2->currentItem()->text()};
    return std::nullopt;
}

// Without a choice it warns and returns nothing. A LayoutError is shown as an error and also
// returns nothing, so print stops.
std::optional<EnvelopeLayout> TfrmMailerSet::readChosenLayout()
{
    const auto chosen = chosenType();
    if (!chosen) {
        sys::warn(u"请先在标准信封或自定义信封列表中选择信封类型。"_s);
        return std::nullopt;
    }
    sys::IniFile ini;
    ini.load(filePath(chosen->first));
    try {
        return EnvelopeLayout::read(ini, chosen->second);
    } catch (const LayoutError &e) {
        sys::error(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

// Orvane shows a fixed no-printer message for any failure; the other program shows the exception
// text.
void TfrmMailerSet::reportPrintFailure(const QString &detail)
{
    if (m_dm.program() == Program::Orvane)
        sys::messages().show(this, u"找不到打印机，请确认打印机是否安装"_s, u"找不到打印机"_s, sys::Icon::Warning,
                             sys::Button::Ok, sys::Button::Ok);
    else
        sys::error(detail);
}

void TfrmMailerSet::Button5Click() { print(false); }
void TfrmMailerSet::Button7Click() { print(true); }

// The layout is read first, and a missing type or bad file stops the print before any dialog.
// Single prints use the on-screen content. A batch walks QryLinkman with the same content and the
// UpDown6 spacing and asks the progress window after each step whether to go on; when cancelled,
// it reports how many envelopes were printed.
void TfrmMailerSet::print(bool batch)
{
    const std::optional<EnvelopeLayout> layout = readChosenLayout();
    if (!layout)
        return;
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, *layout, RadioButton2->isChecked());
    const EnvelopeContent base = content();
    const int spacing = UpDown6->value();

    auto run = [&](PrinterOutput &output) {
        if (!batch) {
            printEnvelope(output, *layout, base);
            return;
        }
        TAbortForm progress(this);
        progress.show();
        const BatchResult result = printBatch(output, *layout, base, *m_dm.QryLinkman, spacing,
                                              [&progress](int done, int total) { return progress.step(done, total); });
        if (result.cancelled)
            sys::info(u"已取消打印，打印了 %1 个信封。"_s.arg(result.printed));
    };
    // Any std::exception from printing finishes the output before it is reported, so a part-done
    // job is closed.
    auto guardedRun = [&](PrinterOutput &output) {
        try {
            run(output);
        } catch (const std::exception &e) {
            output.finish();
            reportPrintFailure(QString::fromUtf8(e.what()));
        }
    };

    switch (cbOutput->currentIndex()) {
    case 1: { // preview
        QPrintPreviewDialog preview(&printer, this);
        preview.setWindowTitle(u"打印预览"_s);
        // The preview prints everything again each time the dialog asks for pages, one page per
        // envelope.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *p) {
            PrinterOutput output(*p, PrinterOutput::PagePerEnvelope);
            guardedRun(output);
        });
        preview.exec();
        return;
    }
    case 2: { // PDF
        const QString file = sys::dialogs().saveFile(this, u"输出 PDF 文件"_s, appPath(), u"PDF 文件 (*.pdf)"_s);
        // An empty file name, a cancelled save dialog, prints nothing.
        if (file.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        PrinterOutput output(printer, PrinterOutput::PagePerEnvelope);
        guardedRun(output);
        return;
    }
    default:
        // Printing to the printer starts a job for each envelope; a cancelled print dialog prints
        // nothing.
        if (!sys::dialogs().print(this, &printer))
            return;
        PrinterOutput output(printer, PrinterOutput::JobPerEnvelope);
        guardedRun(output);
    }
}

} // namespace envelopes
