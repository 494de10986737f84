// Reading .xlsx workbooks as the texts their cells show.
#include "ExchangeData.h"
#include "exchange/Xlsx.h"

#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

using namespace Qt::StringLiterals;
using namespace exchange;

using Rows = QList<QStringList>;

namespace {

// A workbook package from its parts, written with libzip as a real one is.
QByteArray package(const QMap<QString, QByteArray> &entries)
{
    QTemporaryDir dir;
    const QByteArray path = (dir.path() + u"/t.xlsx"_s).toUtf8();
    int err = 0;
    zip_t *z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return {};
    QList<QByteArray> keep; // libzip reads the buffers at zip_close
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        keep.append(it.value());
        zip_source_t *s = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        zip_file_add(z, it.key().toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);
    QFile f(QString::fromUtf8(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// Two sheets, the first given; the second empty.
QByteArray workbook(const QByteArray &sheetXml, const QByteArray &sharedStrings, const QByteArray &numFmts,
                    const QByteArray &cellXfs)
{
    QMap<QString, QByteArray> e;
    // The sheets are reached through the relationship ids rId7 and rId8, not through their order
    // or sheetId, and the first sheet has a non-Latin name that sheetNames must return as written.
    e.insert(u"xl/workbook.xml"_s,
             "<workbook " + main + " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"客户\" sheetId=\"1\" r:id=\"rId7\"/><sheet name=\"Sheet2\" sheetId=\"2\" r:id=\"rId8\"/>"
             "</sheets></workbook>");
    // One target is relative to xl/ and the other is absolute from the package root, so the reader
    // must resolve both forms to the same worksheets folder.
    e.insert(u"xl/_rels/workbook.xml.rels"_s,
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId7\" Type=\"worksheet\" Target=\"worksheets/data.xml\"/>"
             "<Relationship Id=\"rId8\" Type=\"worksheet\" Target=\"/xl/worksheets/empty.xml\"/></Relationships>");
    e.insert(u"xl/worksheets/data.xml"_s, sheetXml);
    e.insert(u"xl/worksheets/empty.xml"_s, "<worksheet " + main + "><sheetData/></worksheet>");
    e.insert(u"xl/sharedStrings.xml"_s, "<sst " + main + ">" + sharedStrings + "</sst>");
    // cellStyleXfs holds a date format at index 0 while cellXfs index 0 is format 0. An unstyled
    // number stays a plain number only if styles are looked up in cellXfs.
    e.insert(u"xl/styles.xml"_s, "<styleSheet " + main + "><numFmts>" + numFmts + "</numFmts><cellStyleXfs>"
                                 "<xf numFmtId=\"14\"/></cellStyleXfs><cellXfs><xf numFmtId=\"0\"/>" + cellXfs
                                 + "</cellXfs></styleSheet>");
    return package(e);
}

// The dimension always claims A1 even when the sheet is wider, so row widths have to come from the
// cells themselves.
QByteArray sheet(const QByteArray &rows, const QByteArray &after = {})
{
    return "<worksheet " + main + "><dimension ref=\"A1\"/><sheetData>" + rows + "</sheetData>" + after + "</worksheet>";
}

} // namespace

class TstXlsx : public QObject
{
    Q_OBJECT

private slots:
    void readsCells_data()
    {
        QTest::addColumn<QByteArray>("sheetXml");
        QTest::addColumn<QByteArray>("numFmts");
        QTest::addColumn<QByteArray>("cellXfs"); // styles from s="1" on
        QTest::addColumn<Rows>("rows");

        const QByteArray noFmts, noXfs;
        // Shared index 0 is the text "010020" and keeps its leading zero. The inline rich string
        // joins its runs, keeping the preserved leading space. Shared index 2 turns its escape
        // plus line feed into a carriage return and line feed.
        QTest::newRow("shared, inline and rich strings; text keeps zeros")
            << sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                     "<c r=\"C1\" t=\"inlineStr\"><is><r><t>上海</t></r><r><t xml:space=\"preserve\"> 浦东</t></r></is></c>"
                     "<c r=\"D1\" t=\"s\"><v>2</v></c></row>")
            << noFmts << noXfs << Rows{{u"010020"_s, u"张三"_s, u"上海 浦东"_s, u"第一行\r\n第二行"_s}};
        // Each value is shown in positional notation with at most 15 significant digits. So
        // 0.30000000000000004 becomes "0.3", 1E-5 becomes "0.00001", 1.23456789012345E+20 is
        // written out to 21 digits, and -7.0 loses its ".0".
        QTest::newRow("numbers as the digits shown")
            << sheet("<row r=\"1\"><c r=\"A1\"><v>13800138000</v></c><c r=\"B1\" t=\"n\"><v>1.3800138E10</v></c>"
                     "<c r=\"C1\"><v>12.5</v></c><c r=\"D1\"><v>0.30000000000000004</v></c><c r=\"E1\"><v>1E-5</v></c>"
                     "<c r=\"F1\"><v>1.23456789012345E+20</v></c><c r=\"G1\"><v>-7.0</v></c></row>")
            << noFmts << noXfs
            << Rows{{u"13800138000"_s, u"13800138000"_s, u"12.5"_s, u"0.3"_s, u"0.00001"_s,
                     u"123456789012345000000"_s, u"-7"_s}};
        // An s value picks the cellXfs entry at that index, so s="1" means numFmtId 14 and s="8"
        // means 57. Serial 45292 is 2024-01-01, 45292.5 adds noon, and 0.75 of a day is 18:00:00.
        // Dates and times always use ISO form with seconds, whatever the format code. "000000"
        // pads 10020 to six digits. The currency format still shows plain "2.5". Serial 59 falls
        // before the nonexistent 1900-02-29 of the 1900 date system, so it shows as 1900-02-28.
        QTest::newRow("dates, times and zero-padded numbers")
            << sheet("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45292</v></c><c r=\"B1\" s=\"2\"><v>45292.5</v></c>"
                     "<c r=\"C1\" s=\"3\"><v>0.75</v></c><c r=\"D1\" s=\"4\"><v>10020</v></c>"
                     "<c r=\"E1\" s=\"5\"><v>45292</v></c><c r=\"F1\" s=\"6\"><v>2.5</v></c><c r=\"G1\" s=\"1\"><v>59</v></c>"
                     "<c r=\"H1\" s=\"7\"><v>0.5</v></c><c r=\"I1\" s=\"8\"><v>45292</v></c></row>")
            << "<numFmt numFmtId=\"164\" formatCode=\"yyyy/m/d\\ h:mm\"/><numFmt numFmtId=\"165\" formatCode=\"000000\"/>"
               "<numFmt numFmtId=\"166\" formatCode=\"[$-804]yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/>"
               "<numFmt numFmtId=\"167\" formatCode=\"#,##0.00&quot;元&quot;;[Red]-#,##0.00\"/>"_ba
            << "<xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"20\"/><xf numFmtId=\"165\"/>"
               "<xf numFmtId=\"166\"/><xf numFmtId=\"167\"/><xf numFmtId=\"33\"/><xf numFmtId=\"57\"/>"_ba
            << Rows{{u"2024-01-01"_s, u"2024-01-01 12:00:00"_s, u"18:00:00"_s, u"010020"_s, u"2024-01-01"_s,
                     u"2.5"_s, u"1900-02-28"_s, u"12:00:00"_s, u"2024-01-01"_s}};
        // Rows and cells without r take the next number. A t="s" cell with no value is empty,
        // t="str" unescapes its text, and t="b" with 1 shows "TRUE". The jump to row 5 inserts
        // empty rows 3 and 4. Every row is padded to four columns because D5 is the widest cell.
        QTest::newRow("namespace prefixes, no cell references, wrong dimension")
            << "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
               "<x:dimension ref=\"A1\"/><x:sheetData><x:row><x:c t=\"s\"><x:v>1</x:v></x:c><x:c><x:v>5</x:v></x:c></x:row>"
               "<x:row><x:c t=\"s\"/><x:c t=\"str\"><x:v>公式_x000D_结果</x:v></x:c><x:c t=\"b\"><x:v>1</x:v></x:c></x:row>"
               "<x:row r=\"5\"><x:c r=\"D5\" t=\"s\"><x:v>0</x:v></x:c></x:row></x:sheetData></x:worksheet>"_ba
            << noFmts << noXfs
            << Rows{{u"张三"_s, u"5"_s, QString(), QString()}, {QString(), u"公式\r结果"_s, u"TRUE"_s, QString()},
                    {QString(), QString(), QString(), QString()}, {QString(), QString(), QString(), QString()},
                    {QString(), QString(), QString(), u"010020"_s}};
        // A1:A2 copies "张三" down into A2. C1:D1 and the sheet-wide B2 range cover only empty cells
        // and widen nothing, and B2 keeps its own value. Rows 3 and 4 hold no cells, so they are
        // dropped.
        QTest::newRow("merged cells show the first cell's value; empty rows at the end dropped")
            << sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\"><v>1</v></c></row>"
                     "<row r=\"2\"><c r=\"B2\"><v>2</v></c></row><row r=\"3\"/><row r=\"4\" spans=\"1:2\"/>",
                     "<mergeCells count=\"3\"><mergeCell ref=\"A1:A2\"/><mergeCell ref=\"C1:D1\"/>"
                     "<mergeCell ref=\"B2:XFD1048576\"/></mergeCells>")
            << noFmts << noXfs << Rows{{u"张三"_s, u"1"_s}, {u"张三"_s, u"2"_s}};
    }
    void readsCells()
    {
        QFETCH(QByteArray, sheetXml);
        QFETCH(QByteArray, numFmts);
        QFETCH(QByteArray, cellXfs);
        QFETCH(Rows, rows);
        // Index 1 carries a phonetic run that must not be added to its text. Index 2 mixes the
        // _x000D_ escape with a literal line feed.
        const QByteArray shared = "<si><t>010020</t></si><si><t>张三</t><rPh sb=\"0\" eb=\"2\"><t>ちょう</t></rPh></si>"
                                  "<si><t>第一行_x000D_\n第二行</t></si>";
        XlsxWorkbook book;
        // errorString is printed only when loading fails, to show why.
        QVERIFY2(book.load(workbook(sheetXml, shared, numFmts, cellXfs)), qPrintable(book.errorString()));
        QCOMPARE(book.sheetNames(), (QStringList{u"客户"_s, u"Sheet2"_s}));
        QCOMPARE(book.sheetRows(0), rows);
        // A sheet that reads cleanly leaves no error behind.
        QVERIFY(book.errorString().isEmpty());
        // A sheet with an empty sheetData gives no rows at all, not one empty row.
        QCOMPARE(book.sheetRows(1), Rows());
    }

    void refusesWhatIsNoWorkbook_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The bytes are padded to 512 so that the input is not rejected for being too short before
        // its leading bytes are checked.
        QTest::newRow("old .xls or encrypted") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0')
                                               << u"这是旧版 Excel（.xls）文件或设了密码的工作簿，请在 Excel 中另存为不加密的 .xlsx 后再导入。"_s;
        QTest::newRow("not a zip") << "name,phone\n"_ba << u"文件不是有效的 Excel 工作簿（.xlsx），可能已损坏。"_s;
        // A valid zip that lacks xl/workbook.xml gets its own message, naming the missing part.
        QTest::newRow("zip without a workbook") << package({{u"word/document.xml"_s, "<w/>"_ba}})
                                                << u"工作簿缺少“xl/workbook.xml”，无法读取。"_s;
    }
    void refusesWhatIsNoWorkbook()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        XlsxWorkbook book;
        QVERIFY(!book.load(bytes));
        QCOMPARE(book.errorString(), message);
        QVERIFY(book.sheetNames().isEmpty());
        // After a failed load, reading a sheet index gives an empty list rather than failing.
        QVERIFY(book.sheetRows(0).isEmpty());
    }

    void brokenSheetIsReported()
    {
        XlsxWorkbook book;
        // The cell element is never closed, but load still succeeds. The damage is reported only
        // when the sheet's rows are read, and the message names the sheet.
        QVERIFY(book.load(workbook("<worksheet " + main + "><sheetData><row><c><v>1</v></row>", {}, {}, {})));
        QVERIFY(book.sheetRows(0).isEmpty());
        QVERIFY(book.errorString().startsWith(u"工作表“客户”已损坏"_s));
    }

    void numberTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << 13800138000.0 << u"13800138000"_s;
        QTest::newRow("15 digits") << 123456789012345.0 << u"123456789012345"_s;
        // The sum is 0.30000000000000004 in binary. Rounding to 15 significant digits drops the
        // noise.
        QTest::newRow("binary noise") << 0.1 + 0.2 << u"0.3"_s;
        QTest::newRow("small") << 0.000012 << u"0.000012"_s;
        QTest::newRow("negative fraction") << -2.25 << u"-2.25"_s;
    }
    void numberTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // xlsxNumberText is the same conversion that the sheet tests see through plain number
        // cells.
        QCOMPARE(xlsxNumberText(value), text);
    }

    void tencentDocs()
    {
        XlsxWorkbook book;
        QVERIFY2(book.load(exchangeData(u"tencentdocs_multiline.xlsx"_s)), qPrintable(book.errorString()));
        QCOMPARE(book.sheetNames(), QStringList{u"工作表1"_s});
        const Rows rows = book.sheetRows(0);
        // The row count shows that trailing empty rows are not counted.
        QCOMPARE(rows.size(), 57);
        QCOMPARE(rows.first().size(), 12);
        QCOMPARE(rows.first(), (u"序号|ID号|工位号|eblock编码|PACK位置|PACK编码|PCS编码|水机|程序版本号|异常情况|调试时间|调试状态"_s).split(u'|'));
        // Non-breaking spaces survive, and line breaks inside a cell stay as single line feeds.
        const QStringList second{u"1"_s, u"11"_s, u"1"_s, u"A1JB037FPHA03224400489"_s, u"1号"_s, u"QQSJK28F152A012242S0081"_s,
                                 u"1111111111111111111111"_s, u"黑水机-新水机"_s,
                                 u"CPU1：V2.0.0.0E.4.1.8\nCPU2：V2.0.0.0E.4.1.8\nCPU3:\u00a0\u00a0 V1.0.29.5E.2.1.6\n"
                                 u"FPGA:\u00a0\u00a0\u00a0 V2.0.0.0E2.1.11\n通讯板：V1.0.7"_s,
                                 QString(), u"2022.11.29白"_s, QString()};
        QCOMPARE(rows.at(1), second);
        // A2:A9 is merged: rows 3-9 carry its value; E and F are their own.
        QCOMPARE(rows.at(8).at(0), u"1"_s);
        // Column E of the same row keeps its own value, because only column A is merged.
        QCOMPARE(rows.at(8).at(4), u"8号"_s);
    }

    // .500 of a second shows as the next second, .499 does not.
    void poiInlineStringsAndDates()
    {
        XlsxWorkbook book;
        QVERIFY2(book.load(exchangeData(u"poi_inline_strings.xlsx"_s)), qPrintable(book.errorString()));
        QCOMPARE(book.sheetNames(), QStringList{u"模板"_s});
        // The first row is the title, and the next five rows show that rounding happens at the
        // half second.
        QCOMPARE(book.sheetRows(0), (Rows{{u"日期时间标题"_s}, {u"2023-01-01 00:00:00"_s}, {u"2023-01-01 00:00:00"_s},
                                          {u"2023-01-01 00:00:01"_s}, {u"2023-01-01 00:00:01"_s},
                                          {u"2023-01-01 00:00:01"_s}}));
    }
};

QTEST_GUILESS_MAIN(TstXlsx)
#include "tst_xlsx.moc"
