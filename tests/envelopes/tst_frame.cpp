// The designer page, the position and sender windows, the envelope frame and Tessivo's start.
#include "EnvelopeFixture.h"
#include "envelopes/SenderInfo.h"
#include "envelopes/EnvelopeFrame.h"
#include "envelopes/TFrmPosSet.h"
#include "envelopes/TessivoProgram.h"
#include "envelopes/TdmMailer.h"
#include "envelopes/TfrmDataDisplay.h"
#include "envelopes/TfrmFirmInfo.h"
#include "envelopes/TfrmMailerPreview.h"
#include "envelopes/TfrmMailerSet.h"
#include "envelopes/TfrmMain.h"
#include "platform/db/Query.h"
#include "platform/services/Guard.h"
#include "platform/system/Settings.h"
#include "TmpfsMount.h"
#include "UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>

using namespace Qt::StringLiterals;
using namespace envelopes;

namespace {

// The envelope windows of one program, as the start creates them.
struct Windows
{
    // All three windows share this one TdmMailer, so a search run from the display window changes
    // what the designer shows.
    TdmMailer dm{Program::Orvane};
    TfrmDataDisplay display{dm};
    TfrmMailerSet designer{dm};
    TfrmMailerPreview preview;
    // A frame put together as the programs do it.
    void assemble(TfrmMain &frame) { assembleFrame(frame, {&display, &designer, &preview}); }
    // Looks up a child of the designer page by object name; findChild gives null when nothing
    // matches, and the tests dereference the result without checking.
    template <typename T> T *find(const char *name) { return designer.findChild<T *>(QString::fromLatin1(name)); }
};

} // namespace

// Drives the envelope windows through their slots, through child widgets found by object name, and
// through simulated mouse and keyboard input, while the office's services collect the messages
// shown and answer the dialogs.
class TestFrame : public QObject
{
    Q_OBJECT
private slots:
    void listsSelectOneAtATime()
    {
        envelopetest::Office office;
        office.installShipped();
        office.writeFile(EnvelopeFile::Custom, envelopetest::section(u"我的信封"_s, {{u"reName Left"_s, u"100"_s}}));
        Windows w;
        // ListBox1 holds the standard types and ListBox2 the custom ones, as the counts below
        // show.
        auto *standard = w.find<QListWidget>("ListBox1");
        auto *custom = w.find<QListWidget>("ListBox2");
        QCOMPARE(standard->count(), 10);
        QCOMPARE(standard->currentRow(), -1); // the fifth type is shown, neither list selected
        QCOMPARE(w.designer.canvas()->size(), QSize(622, 311));

        // Clicking the centre of the first custom item selects it; the standard list must then
        // have no current row, so only one list holds a selection at a time.
        QTest::mouseClick(custom->viewport(), Qt::LeftButton, {}, custom->visualItemRect(custom->item(0)).center());
        QCOMPARE(standard->currentRow(), -1);
        // The custom section is 220 × 110 mm, which becomes 623 × 311 pixels at 2.83 pixels per
        // millimetre.
        QCOMPARE(w.designer.canvas()->size(), QSize(623, 311));
        QCOMPARE(w.designer.item(Item::ReName)->pos(), QPoint(283, 127)); // 100 x 2.83, 45 x 2.83
        // The UpDown2 counter follows the canvas width.
        QCOMPARE(w.find<QSpinBox>("UpDown2")->value(), 623);

        QTest::mouseClick(standard->viewport(), Qt::LeftButton, {}, standard->visualItemRect(standard->item(9)).center());
        QCOMPARE(custom->currentRow(), -1);
        // Choosing the tenth standard type clears the custom list's selection in turn and resizes
        // the canvas to 648 × 458.
        QCOMPARE(w.designer.canvas()->size(), QSize(648, 458));
        QCOMPARE(w.designer.item(Item::SeEmail)->pos(), QPoint(385, 405));
        // chosenType returns a pair whose second member is the type's name.
        QCOMPARE(w.designer.chosenType()->second, u"十号信封"_s);
    }

    // The screen model: drag, fonts, size and offset counters.
    void editingTheModel()
    {
        envelopetest::Office office;
        Windows w;
        TfrmMain frame(Program::Orvane);
        w.assemble(frame);
        frame.show();
        frame.N4Click(); // the page now lives in the frame
        QLabel *name = w.designer.item(Item::ReName);
        const QPoint start = name->pos();
        // Press at (3,3), then move to (33,23): the label is dragged by (30,20), and the release
        // leaves it there.
        QTest::mousePress(name, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseMove(name, QPoint(33, 23));
        QTest::mouseRelease(name, Qt::LeftButton, {}, QPoint(3, 3)); // the label followed the mouse
        QCOMPARE(name->pos(), start + QPoint(30, 20));
        const QString position = TfrmMailerSet::positionText(start + QPoint(30, 20));
        // One of the status bar's labels must show positionText of the new position, so a drag
        // reports where the item landed.
        const auto panels = frame.StatusBar1->findChildren<QLabel *>();
        QVERIFY(std::any_of(panels.begin(), panels.end(), [&](QLabel *l) { return l->text() == position; }));

        // The font dialog answers from this queue: one QFont here, and std::nullopt below for the
        // cancelled case.
        office.services.dialogs.fonts << QFont(u"WenQuanYi Micro Hei"_s, 20);
        w.designer.chooseItemFont(Item::ReName);
        QCOMPARE(name->font().pointSize(), 20);
        // The chosen font is applied both to the label and to the page's content().
        QCOMPARE(w.designer.content().fonts[size_t(Item::ReName)].pointSize(), 20);
        office.services.dialogs.fonts << std::nullopt; // cancelled: unchanged
        w.designer.chooseItemFont(Item::ReName);
        QCOMPARE(name->font().pointSize(), 20);

        // CheckBox11 is looked up in the frame, not in the page, because the page now sits inside
        // the frame. Unchecking it hides the ReName label and clears its flag in content().on.
        frame.findChild<QCheckBox *>(u"CheckBox11"_s)->setChecked(false);
        QVERIFY(!name->isVisibleTo(&w.designer));
        QVERIFY(!w.designer.content().on[size_t(Item::ReName)]);

        QFrame *canvas = w.designer.canvas();
        const QPoint at = canvas->pos();
        // One counter moves the canvas one pixel right and the other moves it one pixel up, so
        // together they shift it by (1, −1).
        frame.findChild<QSpinBox *>(u"UpDown4"_s)->stepUp();
        frame.findChild<QSpinBox *>(u"UpDown5"_s)->stepUp();
        QCOMPARE(canvas->pos(), at + QPoint(1, -1));
        // UpDown2 sets the canvas width directly in pixels.
        frame.findChild<QSpinBox *>(u"UpDown2"_s)->setValue(500);
        QCOMPARE(canvas->width(), 500);
    }

    // A search puts its first recipient on the envelope; the navigator walks the rows.
    void recipientFollowsTheList()
    {
        envelopetest::Office office;
        Windows w;
        // Index 1 of FComboBox1 picks a search choice for which BitBtn1Click runs the search and
        // returns true; the first row then fills the recipient labels.
        w.display.findChild<QComboBox *>(u"FComboBox1"_s)->setCurrentIndex(1);
        QVERIFY(w.display.BitBtn1Click());
        db::Query *q = w.dm.QryLinkman;
        // Compares the recipient labels with one row of QryLinkman; the postcode is expected
        // spread with spacing 2.
        auto shows = [&](int row) {
            QCOMPARE(w.designer.item(Item::ReName)->text(), q->rowValue(row, q->fieldIndex(u"Name"_s)).toString());
            QCOMPARE(w.designer.item(Item::ReCustName)->text(), q->rowValue(row, q->fieldIndex(u"CustName_A"_s)).toString());
            QCOMPARE(w.designer.item(Item::RePostCode)->text(),
                     spreadPostCode(q->rowValue(row, q->fieldIndex(u"PostCode"_s)).toString(), 2));
        };
        shows(0);
        const auto buttons = w.designer.findChild<QWidget *>(u"DBNavigator1"_s)->findChildren<QPushButton *>();
        QTest::mouseClick(buttons.at(3), Qt::LeftButton); // last
        shows(q->recordCount() - 1);
        // Setting UpDown6 to 0 leaves the recipient postcode unspread, six characters for a
        // six-digit code.
        w.find<QSpinBox>("UpDown6")->setValue(0);
        QCOMPARE(w.designer.item(Item::RePostCode)->text().size(), 6);
    }

    void badCustomTypeKeepsThePage()
    {
        envelopetest::Office office;
        // A null value leaves the Height key out of the section.
        office.writeFile(EnvelopeFile::Custom, envelopetest::section(u"缺键"_s, {{u"Height"_s, QString()}}));
        Windows w;
        const QSize before = w.designer.canvas()->size();
        auto *custom = w.find<QListWidget>("ListBox2");
        QTest::mouseClick(custom->viewport(), Qt::LeftButton, {}, custom->visualItemRect(custom->item(0)).center());
        // The click shows exactly one message, which names the missing key, and the canvas keeps
        // the size it had before.
        QCOMPARE(office.services.messages.shown.size(), 1);
        QCOMPARE(office.services.messages.shown.first().text, u"信封格式“缺键”缺少设置项“Height”。"_s);
        QCOMPARE(w.designer.canvas()->size(), before);
    }

    // A damaged settings file is named once, shows no types, and is not overwritten by a save.
    void damagedSettingsFileIsNamedAndKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        // One row holds bytes that are not text; the other holds readable text without any section
        // or key.
        QTest::newRow("binary") << (QByteArray("\x00\x01\x02\x80\xff", 5) + QByteArray(200, '\xfe'));
        QTest::newRow("no setting in it") << QByteArray("<html><body>这不是信封设置</body></html>\n");
    }
    void damagedSettingsFileIsNamedAndKept()
    {
        QFETCH(QByteArray, content);
        envelopetest::Office office;
        office.installShipped();
        {
            QFile f(filePath(EnvelopeFile::Custom));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        Windows w;
        // The damage is reported once, while the windows are built, in a message that contains the
        // file's native path. The standard list still loads its ten types.
        QCOMPARE(office.services.messages.shown.size(), 1);
        const QString text = office.services.messages.shown.first().text;
        QVERIFY2(text.contains(u"已经损坏"_s) && text.contains(QDir::toNativeSeparators(filePath(EnvelopeFile::Custom))), qPrintable(text));
        QCOMPARE(w.find<QListWidget>("ListBox2")->count(), 0);
        QCOMPARE(w.find<QListWidget>("ListBox1")->count(), 10);

        TFrmPosSet window;
        window.findChild<QLineEdit *>(u"edtEnvName"_s)->setText(u"新信封"_s);
        // sys::guarded around Button2Click must give false: the save is refused with a second
        // message, and the damaged bytes stay exactly as written.
        QVERIFY(!sys::guarded(&window, [&] { window.Button2Click(); }));
        QCOMPARE(office.services.messages.shown.size(), 2);
        QVERIFY(office.services.messages.shown.last().text.contains(u"设置没有保存"_s));
        QFile f(filePath(EnvelopeFile::Custom));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }

    // "保存设置" on a full disk says so and keeps every custom type of the file.
    void saveOnAFullDiskKeepsTheFile()
    {
        envelopetest::Office office;
        // REQUIRE_TMPFS sets up a tmpfs of 64 << 10 = 65536 bytes as disk, and setAppPath puts the
        // envelope files on it.
        REQUIRE_TMPFS(disk, 64 << 10);
        setAppPath(disk.path());
        office.writeFile(EnvelopeFile::Custom, envelopetest::section(u"宽信封"_s) + u"\n"_s + envelopetest::section(u"窄信封"_s));
        {
            QFile filler(disk.path() + u"/filler"_s);
            // Unbuffered makes each 4096-byte write reach the file system at once, so the loop
            // ends at the first short or failed write, when the disk is full.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size()) {
            }
        }
        // A byte-for-byte snapshot of the custom file, taken before the save and compared with the
        // file afterwards.
        const QByteArray before = [] {
            QFile f(filePath(EnvelopeFile::Custom));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        TFrmPosSet window;
        window.findChild<QLineEdit *>(u"edtEnvName"_s)->setText(u"新信封"_s);
        // The save fails and shows one message that names the full disk and the file; the file
        // keeps both of its sections unchanged.
        QVERIFY(!sys::guarded(&window, [&] { window.Button2Click(); }));
        QCOMPARE(office.services.messages.shown.size(), 1);
        const QString text = office.services.messages.shown.first().text;
        QVERIFY2(text.contains(u"磁盘已满"_s) && text.contains(QDir::toNativeSeparators(filePath(EnvelopeFile::Custom))), qPrintable(text));
        QFile f(filePath(EnvelopeFile::Custom));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(sectionNames(EnvelopeFile::Custom), (QStringList{u"宽信封"_s, u"窄信封"_s}));
    }

    void customWindowSavesOverExistingName()
    {
        envelopetest::Office office;
        office.writeFile(EnvelopeFile::Custom, envelopetest::section(u"宽信封"_s));
        Windows w;
        TFrmPosSet window;
        // Connecting saved to refillList makes the page rebuild its custom list after each save.
        QObject::connect(&window, &PositionWindow::saved, &w.designer, &TfrmMailerSet::refillList); // as the page does
        // The window opens on the first custom type, with its name and its width of 220.
        QCOMPARE(window.findChild<QLineEdit *>(u"edtEnvName"_s)->text(), u"宽信封"_s);
        QCOMPARE(window.findChild<QLineEdit *>(u"Edit1"_s)->text(), u"220"_s);
        // UpDown1 steps the width box up by one, and Button2Click then saves under the existing
        // name, replacing that section.
        window.findChild<QSpinBox *>(u"UpDown1"_s)->stepUp();
        QCOMPARE(window.findChild<QLineEdit *>(u"Edit1"_s)->text(), u"221"_s);
        QVERIFY(window.Button2Click());
        QCOMPARE(sectionNames(EnvelopeFile::Custom), QStringList{u"宽信封"_s});
        QCOMPARE(sectionValues(EnvelopeFile::Custom, u"宽信封"_s).first(), u"221"_s);

        window.Button1Click(); // "新增格式": empty name, zeros
        QCOMPARE(window.findChild<QLineEdit *>(u"Edit26"_s)->text(), u"0"_s);
        // A save with an empty name returns false and shows the enter-a-name message; nothing is
        // added.
        QVERIFY(!window.Button2Click());
        QCOMPARE(office.services.messages.shown.last().text, u"请输入自定义信封名称"_s);
        window.findChild<QLineEdit *>(u"edtEnvName"_s)->setText(u"零信封"_s);
        QVERIFY(window.Button2Click());
        QCOMPARE(w.find<QListWidget>("ListBox2")->count(), 2); // the page's list follows

        TFrmPosSet1 standard; // no standard file: the defaults, and nothing to name
        QCOMPARE(standard.boxTexts().mid(0, 4), (QStringList{u"220"_s, u"110"_s, u"10"_s, u"10"_s}));
        // TFrmPosSet1 refuses to save until a standard type is chosen.
        QVERIFY(!standard.Button2Click());
        QCOMPARE(office.services.messages.shown.last().text, u"请选择定义的信封名称"_s);
    }

    // The position boxes check their numbers as they are typed: full-width digits count as
    // digits, a letter or a value out of range is refused at once with a tip naming the box,
    // and a box left empty stops the save with a message naming it.
    void positionBoxesCheckTheirNumbersWhenTyped()
    {
        envelopetest::Office office;
        office.writeFile(EnvelopeFile::Custom, envelopetest::section(u"宽信封"_s));
        Windows w;
        TFrmPosSet window;
        // The window must be shown and exposed so that focus and typed keys reach its line edits.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *width = window.findChild<QLineEdit *>(u"Edit1"_s);
        auto *addressTop = window.findChild<QLineEdit *>(u"Edit6"_s); // the recipient's address, Top
        // Retypes a box the way a user would: focus it, wait until it has focus, select all,
        // delete, then type the text key by key so that the per-keystroke checks run.
        const auto retype = [](QLineEdit *box, const QString &text) {
            box->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(box->hasFocus());
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            userinput::typeText(text);
        };

        // Full-width digits are turned into ASCII ones, and the counter follows the box.
        retype(width, u"２３０"_s);
        QCOMPARE(width->text(), u"230"_s);
        QCOMPARE(window.findChild<QSpinBox *>(u"UpDown1"_s)->value(), 230);

        // The letter is dropped, leaving "2", and the tooltip names the box and its range of −100
        // to 2000.
        retype(addressTop, u"2a"_s);
        QCOMPARE(addressTop->text(), u"2"_s);
        QCOMPARE(QToolTip::text(), u"“收信人地址（Top）”只能输入 -100 到 2000 之间的整数。"_s);
        // Typing four zeros after 2 gives 20, 200 and 2000; the fourth zero would make 20000,
        // which is above 2000, so it is refused.
        QTest::keyClicks(addressTop, u"0000"_s);
        QCOMPARE(addressTop->text(), u"2000"_s); // 2000 fits, 20000 would not

        retype(width, QString());
        // Counting the messages before the save lets the check require exactly one new message.
        const qsizetype shown = office.services.messages.shown.size();
        QVERIFY(!window.Button2Click());
        QCOMPARE(office.services.messages.shown.size(), shown + 1);
        // An empty box passes while typing and fails only at save time; the message gives the
        // width box's range of 0 to 5000.
        QCOMPARE(office.services.messages.shown.last().text, u"“信封长度”只能输入 0 到 5000 之间的整数。"_s);
        QCOMPARE(sectionValues(EnvelopeFile::Custom, u"宽信封"_s).first(), u"220"_s); // nothing written
        retype(width, u"230"_s);
        QVERIFY(window.Button2Click());
        // The first six saved values: width 230, the untouched values, and 2000 from the address
        // Top box, Edit6.
        QCOMPARE(sectionValues(EnvelopeFile::Custom, u"宽信封"_s).mid(0, 6),
                 (QStringList{u"230"_s, u"110"_s, u"10"_s, u"10"_s, u"20"_s, u"2000"_s}));
    }

    // Sender values round trip through the store; the designer takes them on save and spreads
    // the new postcode at the next click of its counter.
    void senderInformation()
    {
        envelopetest::Office office;
        Windows w;
        {
            TfrmMain frame(Program::Orvane); // the sender window's values reach the designer through the frame
            w.assemble(frame);
            TfrmFirmInfo window(Program::Orvane);
            QObject::connect(&window, &TfrmFirmInfo::senderSaved, &frame, &TfrmMain::senderChanged); // as N3Click does
            // In a fresh office nothing has been stored yet, so all seven fields start empty.
            for (int i = 1; i <= 7; ++i)
                QVERIFY(window.findChild<QLineEdit *>(u"FEdit%1"_s.arg(i))->text().isEmpty());
            // The fourth field is left empty, and the last one has spaces around it.
            const QString typed[7] = {u"星河广告有限公司"_s, u"北京市朝阳区建国路88号"_s, u"010-65001234"_s, u""_s,
                                      u"100022"_s,           u"www.xinghe.cn"_s,          u" info@xinghe.cn "_s};
            for (int i = 0; i < 7; ++i)
                window.findChild<QLineEdit *>(u"FEdit%1"_s.arg(i + 1))->setText(typed[i]);
            auto *spacing = w.find<QSpinBox>("UpDown1");
            spacing->setValue(2);
            // BitBtn1Click stores the values; the designer labels change only through the
            // senderSaved connection made above.
            window.BitBtn1Click();
            QCOMPARE(sys::Settings::read(u"E-mail"_s), u" info@xinghe.cn "_s); // as typed
            QCOMPARE(sys::Settings::read(u"Company"_s), u"星河广告有限公司"_s);
            // The empty field still writes its key, and the fax label shows its prefix alone.
            QVERIFY(sys::Settings::contains(u"Fax"_s));
            QCOMPARE(w.designer.item(Item::SeName)->text(), u"星河广告有限公司"_s);
            QCOMPARE(w.designer.item(Item::SeFax)->text(), u"传真："_s);
            QCOMPARE(w.designer.item(Item::SeHomePage)->text(), u"网址：www.xinghe.cn"_s);
            // Right after the save the sender postcode is shown unspread, even though the spacing
            // is 2.
            QCOMPARE(w.designer.item(Item::SePostCode)->text(), u"100022"_s);
            // A step down and back up fires the counter's change, and the postcode is then spread
            // with two spaces.
            spacing->stepDown();
            spacing->stepUp();
            QCOMPARE(w.designer.item(Item::SePostCode)->text(), u"1  0  0  0  2  2"_s);
        }
        // Outside the block the frame and the sender window are gone; a window for the other
        // program still reads the same stored address.
        TfrmFirmInfo again(Program::Tessivo);
        QCOMPARE(again.findChild<QLineEdit *>(u"FEdit2"_s)->text(), u"北京市朝阳区建国路88号"_s);
        TfrmMailerSet later(w.dm); // a page created later reads them too
        QCOMPARE(later.item(Item::SeAddress)->text(), u"地址：北京市朝阳区建国路88号"_s);
    }

    // Each page lives once: the frame that shows it last holds it.
    void pagesMoveToTheLastFrame()
    {
        envelopetest::Office office;
        Windows w;
        TfrmMain first(Program::Orvane);
        w.assemble(first);
        first.show();
        // Showing the frame moves the display's pnLinkman panel into its Panel1.
        QCOMPARE(w.display.pnLinkman->parentWidget(), first.Panel1);
        QVERIFY(w.display.pnLinkman->isVisible());
        // N4Click puts the designer's panel into Panel1 and hides the recipient panel.
        first.N4Click();
        QVERIFY(!w.display.pnLinkman->isVisibleTo(&first));
        QCOMPARE(w.designer.pnMailerset->parentWidget(), first.Panel1);

        TfrmMain second(Program::Orvane);
        // Assembling and showing a second frame takes the recipient panel away from the first; the
        // designer panel stays in the first frame until the second one shows it.
        w.assemble(second);
        second.show();
        QCOMPARE(w.display.pnLinkman->parentWidget(), second.Panel1);
        QVERIFY(!first.Panel1->isAncestorOf(w.display.pnLinkman));
        QCOMPARE(w.designer.pnMailerset->parentWidget(), first.Panel1); // not shown here yet

        // A drop reports to the frames the designer belongs to.
        w.designer.dropItem(Item::ReName, {120, 64});
        // The second frame's status bar reports the drop as "X=120 ;Y=64", and the label moves to
        // those pixels.
        auto panels = second.StatusBar1->findChildren<QLabel *>();
        QVERIFY(std::any_of(panels.begin(), panels.end(), [](QLabel *l) { return l->text() == u"X=120 ;Y=64"_s; }));
        QCOMPARE(w.designer.item(Item::ReName)->pos(), QPoint(120, 64));

        // Closed and opened again: the list and conditions as they were left.
        QVERIFY(w.display.BitBtn1Click() == false); // no level chosen: refused, conditions kept
        // After closing and showing again, the recipient panel is still in the same frame and
        // visible.
        second.close();
        second.show();
        QCOMPARE(w.display.pnLinkman->parentWidget(), second.Panel1);
        QVERIFY(w.display.pnLinkman->isVisible());
    }

    void tessivoStartsOnItsOwn()
    {
        // Uses its own fake::Services and a fresh program folder rather than an office, so only
        // TessivoProgram's own start prepares the files.
        fake::Services services;
        testing::TempProgramFolder folder(false);
        QDir().mkpath(folder.dataPath());
        // The shipped standard file is copied from the source tree, found through CRM_SOURCE_DIR,
        // into the folder's data directory.
        QVERIFY(QFile::copy(qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data/EnvStd.ini"_s,
                            folder.path(u"data/EnvStd.ini"_s)));
        TessivoProgram program(folder.appPath());
        QCOMPARE(program.frame()->windowTitle(), u"信封套打"_s);
        QVERIFY(QFile::exists(folder.path(u"EnvStd.ini"_s))); // installed beside the program
        QCOMPARE(program.designer()->findChild<QListWidget *>(u"ListBox1"_s)->count(), 10);
        QVERIFY(services.messages.shown.isEmpty());
        // Queued until run() starts the event loop; it then checks that the recipient panel is
        // visible before closing the frame, and run() returns 0.
        QTimer::singleShot(0, program.frame(), [&program] {
            QVERIFY(program.recipients()->pnLinkman->isVisible());
            program.frame()->N5Click(); // closing the frame ends the program
        });
        QCOMPARE(program.run(), 0);
        QVERIFY(QFile::exists(folder.path(u"data/CRM.sqlite"_s))); // its own start made the database
    }

    // A folder where the database belongs is named in Chinese; the pages come up empty.
    void tessivoNamesADatabaseThatIsAFolder()
    {
        fake::Services services;
        testing::TempProgramFolder folder(false);
        // Creates a directory at the path where the database file belongs.
        QVERIFY(QDir().mkpath(folder.path(u"data/CRM.sqlite"_s)));
        TessivoProgram program(folder.appPath());
        // The constructor reports the directory in one message that gives its native path, and the
        // directory is left in place.
        QCOMPARE(services.messages.shown.size(), 1);
        const QString text = services.messages.shown.first().text;
        QVERIFY2(text.contains(u"是一个文件夹"_s) && text.contains(QDir::toNativeSeparators(folder.path(u"data/CRM.sqlite"_s))),
                 qPrintable(text));
        QVERIFY(QFileInfo(folder.path(u"data/CRM.sqlite"_s)).isDir());
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
