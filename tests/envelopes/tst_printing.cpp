// Envelopes on the printer: positions at the printer's resolution, switches, batches.
#include "EnvelopeFixture.h"
#include "envelopes/EnvelopePrinting.h"
#include "envelopes/RecipientSearch.h"
#include "envelopes/TdmMailer.h"
#include "envelopes/TfrmMailerSet.h"
#include "platform/db/Query.h"
#include "platform/system/IniFile.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace envelopes;

namespace {

// Records each envelope it is given; can fail at one of them.
class RecordingOutput : public EnvelopeOutput
{
public:
    // A fixed 300 × 300 dpi, so positions are computed at that resolution.
    QSize dpi() const override { return {300, 300}; }
    // Records each envelope's placed texts as one job, but throws PrintError when the job count
    // equals failAt. With failAt 1 the first envelope is kept and the second fails; the default of
    // −1 never matches.
    void print(const QVector<PlacedText> &texts) override
    {
        if (jobs.size() == failAt)
            throw PrintError(u"卡纸"_s);
        jobs << texts;
    }
    // The text of an item in one job, or an empty string if that item was not placed.
    QString textOf(int job, Item item) const
    {
        for (const PlacedText &t : jobs.at(job))
            if (t.item == item)
                return t.text;
        return {};
    }
    // The point size of an item in one job, or −1 if that item was not placed.
    int pointSizeOf(int job, Item item) const
    {
        for (const PlacedText &t : jobs.at(job))
            if (t.item == item)
                return t.font.pointSize();
        return -1;
    }
    QList<QVector<PlacedText>> jobs;
    int failAt = -1;
};

EnvelopeLayout defaultLayout()
{
    sys::IniFile ini;
    // A section with no keys overridden, so the layout holds only the values envelopetest::section
    // writes.
    ini.setText(envelopetest::section(u"默认"_s));
    return EnvelopeLayout::read(ini, u"默认"_s);
}

// Content with every item switched on and each item's text set to its keyStem, so every item has
// text.
EnvelopeContent allOn()
{
    EnvelopeContent c;
    c.on.fill(true);
    for (Item i : printOrder)
        c.text(i) = keyStem(i);
    return c;
}

} // namespace

// Checks placeItems, printEnvelope, printBatch and setUpPrinter against a PDF printer, the
// designer page and a recording output.
class TestPrinting : public QObject
{
    Q_OBJECT
private slots:
    // The printer's own resolution decides: 20 mm, 22 mm at 600 dpi is (472, 520).
    void positionsOnAPdfPrinter()
    {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(u"envelope.pdf"_s));
        // The 600 dpi is set before the PrinterOutput is created, and dpi() reports it.
        printer.setResolution(600);
        const EnvelopeLayout layout = defaultLayout();
        // The final false keeps the envelope unturned, which gives a 220 × 110 mm page.
        setUpPrinter(printer, layout, false);
        PrinterOutput output(printer, PrinterOutput::PagePerEnvelope);
        QCOMPARE(output.dpi(), QSize(600, 600));

        EnvelopeContent content = allOn();
        content.on[size_t(Item::ReName)] = false;
        content.fonts[size_t(Item::ReAddress)].setPointSize(9);
        // The switched-off ReName is left out, so one fewer than ItemCount texts are placed, in
        // print order.
        const QVector<PlacedText> placed = placeItems(layout, content, output.dpi(), false);
        QCOMPARE(placed.size(), ItemCount - 1);
        QVERIFY(std::none_of(placed.begin(), placed.end(), [](const PlacedText &t) { return t.item == Item::ReName; }));
        QCOMPARE(placed.at(1).item, Item::ReAddress); // print order
        // Left 20 mm and Top 22 mm at 600 dpi round to 472 and 520; here the 9-point font set on
        // the content is kept.
        QCOMPARE(placed.at(1).at, QPoint(472, 520));
        QCOMPARE(placed.at(1).font.pointSize(), 9);
        QCOMPARE(placed.last().at, QPoint(devicePixels(180, 600), devicePixels(93, 600)));

        printEnvelope(output, layout, content);
        // A file of more than 1000 bytes shows that printEnvelope wrote a page to the PDF.
        QVERIFY(QFileInfo(dir.filePath(u"envelope.pdf"_s)).size() > 1000);
        const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
        QCOMPARE(page.toSize(), QSize(220, 110));
        QPrinter vertical(QPrinter::HighResolution);
        setUpPrinter(vertical, layout, true); // "垂直": the envelope fed turned
        QCOMPARE(vertical.pageLayout().fullRect(QPageLayout::Millimeter).size().toSize(), QSize(110, 220));
    }

    // One job per selected row, in row order, each with that row's recipient and the batch's
    // font sizes, whatever sizes the items have on the screen.
    void batchPrintsTheSelectedRows()
    {
        envelopetest::Office office;
        // Rows 1, 3 and 4 are marked as selected in the database before the search runs.
        office.folder.exec(u"UPDATE Linkmans SET selected = 1 WHERE LinkmanNO IN (1, 3, 4)"_s);
        TdmMailer dm(Program::Tessivo);
        dm.runSearch(planSearch(Program::Tessivo, levelChoice(Program::Tessivo, {}), {}));
        QList<QString> expected;
        db::Query &q = *dm.QryLinkman;
        // The expected names are collected in query row order from the rows whose Selected field
        // is true.
        for (int row = 0; row < q.recordCount(); ++row)
            if (q.rowValue(row, q.fieldIndex(u"Selected"_s)).toBool())
                expected << q.rowValue(row, q.fieldIndex(u"Name"_s)).toString();
        QCOMPARE(expected.size(), 3);

        RecordingOutput output;
        EnvelopeContent content = allOn();
        content.on[size_t(Item::SeFax)] = false;
        content.fonts[size_t(Item::ReAddress)].setPointSize(9);
        content.fonts[size_t(Item::SePhone)].setPointSize(30);
        content.fonts[size_t(Item::SePostCode)].setPointSize(20);
        QStringList progress;
        // Spacing 2 spreads the recipient postcode. The callback gets a zero-based count and the
        // total, and returning true lets the batch go on.
        const BatchResult result = printBatch(output, defaultLayout(), content, q, 2, [&progress](int done, int total) {
            progress << u"%1/%2"_s.arg(done + 1).arg(total);
            return true;
        });
        QCOMPARE(result.printed, 3);
        // Three calls for three envelopes, with done running 0, 1, 2.
        QCOMPARE(progress, (QStringList{u"1/3"_s, u"2/3"_s, u"3/3"_s}));
        QCOMPARE(output.jobs.size(), 3);
        for (int job = 0; job < 3; ++job) {
            QCOMPARE(output.textOf(job, Item::ReName), expected[job]);
            // SeFax is off, so each job has one item fewer and no fax text.
            QCOMPARE(output.jobs[job].size(), ItemCount - 1);
            QVERIFY(output.textOf(job, Item::SeFax).isEmpty());
            // The batch uses its own sizes of 14, 14, 11 and 12 points, not the 9, 30 and 20
            // points set on the content.
            QCOMPARE(output.pointSizeOf(job, Item::ReAddress), 14);
            QCOMPARE(output.pointSizeOf(job, Item::ReName), 14);
            QCOMPARE(output.pointSizeOf(job, Item::SePhone), 11);
            QCOMPARE(output.pointSizeOf(job, Item::SePostCode), 12);
        }
        const int wang = expected.indexOf(u"王建国"_s);
        // That recipient's postcode, 100080, is spread with two spaces.
        QCOMPARE(output.textOf(wang, Item::RePostCode), u"1  0  0  0  8  0"_s);
        QCOMPARE(output.textOf(wang, Item::ReCustName), u"北京华信科技有限公司"_s);
        QCOMPARE(output.textOf(wang, Item::ReAddress), u"北京市海淀区中关村大街1号"_s);
    }

    void batchStopsOnCancelAndOnFailure()
    {
        envelopetest::Office office;
        // Every row is selected.
        office.folder.exec(u"UPDATE Linkmans SET selected = 1"_s);
        TdmMailer dm(Program::Tessivo);
        dm.runSearch(planSearch(Program::Tessivo, levelChoice(Program::Tessivo, {}), {}));

        RecordingOutput cancelled;
        const BatchResult result = printBatch(cancelled, defaultLayout(), allOn(), *dm.QryLinkman, 0,
                                              [](int done, int) { return done < 2; });
        QVERIFY(result.cancelled);
        QCOMPARE(cancelled.jobs.size(), 2);

        RecordingOutput failing;
        // The second envelope throws. printBatch stops and throws a PrintError whose message holds
        // that row's name, its place of 2 out of 4, and the output's own message.
        failing.failAt = 1;
        try {
            printBatch(failing, defaultLayout(), allOn(), *dm.QryLinkman, 0);
            QFAIL("the batch went on");
        } catch (const PrintError &e) {
            const QString second = dm.QryLinkman->rowValue(1, dm.QryLinkman->fieldIndex(u"Name"_s)).toString();
            QCOMPARE(QString::fromUtf8(e.what()), u"打印“%1”的信封时出错（第 2/4 个）：卡纸"_s.arg(second));
        }
        // Only the first envelope was recorded.
        QCOMPARE(failing.jobs.size(), 1);
    }

    // The page: a bad type says which key and prints nothing; a good one writes the PDF.
    void designerPrintsToPdf()
    {
        envelopetest::Office office;
        office.writeFile(EnvelopeFile::Custom,
                         envelopetest::section(u"坏信封"_s, {{u"reShou Top"_s, u"四十五"_s}}) + u"\n"_s + envelopetest::section(u"好信封"_s));
        TdmMailer dm(Program::Orvane);
        TfrmMailerSet page(dm);
        // Index 2 of cbOutput selects PDF output, whose file name comes from the queued answers of
        // the save dialog.
        page.findChild<QComboBox *>(u"cbOutput"_s)->setCurrentIndex(2);
        auto *custom = page.findChild<QListWidget *>(u"ListBox2"_s);
        const QString pdf = office.folder.path(u"out.pdf"_s);

        page.Button5Click(); // nothing chosen
        // With no type chosen, one message is shown and nothing is printed.
        QCOMPARE(office.services.messages.shown.size(), 1);

        custom->setCurrentRow(0);
        office.services.dialogs.saveFileNames << pdf;
        page.Button5Click();
        // The bad type stops the print with the layout error message, and no PDF file is created.
        QCOMPARE(office.services.messages.shown.last().text, u"信封格式“坏信封”的设置项“reShou Top”不是整数：“四十五”。"_s);
        QVERIFY(!QFile::exists(pdf));

        custom->setCurrentRow(1);
        page.Button5Click();
        // The good type writes the PDF and shows no further message.
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QCOMPARE(office.services.messages.shown.size(), 2);
    }

    // Without a usable printer: Orvane says so in its own words, Tessivo shows the failure.
    void printerFailure_data()
    {
        // The program is stored as an int so that Program values can travel through a QTest
        // column.
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("Orvane") << int(Program::Orvane) << u"找不到打印机，请确认打印机是否安装"_s << u"找不到打印机"_s;
        QTest::newRow("Tessivo") << int(Program::Tessivo) << u"打印机无法开始打印。"_s << u"系统提示"_s;
    }
    void printerFailure()
    {
        QFETCH(int, program);
        QFETCH(QString, text);
        QFETCH(QString, title);
        envelopetest::Office office;
        office.installShipped();
        TdmMailer dm{Program(program)};
        TfrmMailerSet page(dm);
        // Row 4 is the fifth standard type.
        page.findChild<QListWidget *>(u"ListBox1"_s)->setCurrentRow(4);
        // A printer that cannot start: a PDF with nowhere to go.
        page.findChild<QComboBox *>(u"cbOutput"_s)->setCurrentIndex(2);
        // The folder does not exist, so the PDF printer cannot start.
        office.services.dialogs.saveFileNames << office.folder.path(u"no-such-folder/x.pdf"_s);
        page.Button5Click();
        // Exactly one message is shown, with each program's own text and title.
        QCOMPARE(office.services.messages.shown.size(), 1);
        QCOMPARE(office.services.messages.shown.first().text, text);
        QCOMPARE(office.services.messages.shown.first().title, title);
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
