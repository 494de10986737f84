/*
 * Generates one set of office rows, writes it as a GBK CSV, a vCard text and an .xlsx workbook,
 * then times reading each back with the exchange readers. Generation and writing happen before any
 * timing. Each reader runs through medianOf: one warm-up call, then `runs` timed calls. The
 * printed figure is their median, beside the count the reader returned and the file's size in KB.
 */
#include "ImportBench.h"

#include "Measure.h"
#include "Rng.h"

#include "exchange/Csv.h"
#include "exchange/TextDecoding.h"
#include "exchange/VCard.h"
#include "exchange/Xlsx.h"

#include <QStringEncoder>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Returns a header row plus `count` rows of 12 columns. Seed 27 gives the same names on every run.
// Every tenth row (i % 10 == 0) carries a note with a comma and a newline, so quoting and embedded
// line breaks are exercised. The postcode is 100000 + i % 900 padded to 6 digits, e.g. i = 1234
// gives 100334.
QList<QStringList> officeRows(int count)
{
    static const QString surnames = u"张王李赵刘陈杨黄周吴徐孙胡朱高林何郭马罗"_s;
    static const QString given = u"伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚"_s;
    Rng rng(27);
    // The character is picked by the generator's next value modulo the string's length.
    auto pick = [&rng](const QString &s) { return s.at(qsizetype(rng.next() % quint64(s.size()))); };
    QList<QStringList> rows{{u"姓名"_s, u"单位"_s, u"手机"_s, u"电话"_s, u"地址"_s, u"邮编"_s, u"邮箱"_s, u"职务"_s,
                             u"QQ"_s, u"微信"_s, u"生日"_s, u"备注"_s}};
    for (int i = 0; i < count; ++i) {
        const QString name = QString(pick(surnames)) + pick(given) + pick(given);
        rows.append({name, u"北京华信%1科技有限公司"_s.arg(i), u"138%1"_s.arg(i, 8, 10, QChar(u'0')),
                     u"010-%1"_s.arg(i, 8, 10, QChar(u'0')), u"北京市朝阳区建国路%1号"_s.arg(i),
                     u"%1"_s.arg(100000 + i % 900, 6, 10, QChar(u'0')), u"user%1@example.com"_s.arg(i), u"经理"_s,
                     QString::number(10000 + i), u"wx%1"_s.arg(i), u"1980-04-15"_s,
                     i % 10 ? u"无"_s : u"备注，有逗号\n和换行"_s});
    }
    return rows;
}

// A field containing a comma, newline or quote is wrapped in quotes with inner quotes doubled,
// e.g. a"b becomes "a""b". Rows end in CRLF, and the whole text is encoded as GBK.
QByteArray csvBytes(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList fields;
        for (const QString &f : row)
            fields.append(f.contains(u',') || f.contains(u'\n') || f.contains(u'"')
                              ? u'"' + QString(f).replace(u"\""_s, u"\"\""_s) + u'"'
                              : f);
        text += fields.join(u',') + u"\r\n"_s;
    }
    QStringEncoder gbk("GBK");
    return gbk.encode(text);
}

// The header row is skipped. N takes the name's first character as family name and the rest as
// given name. Columns map as ORG 1, cell 2, work phone 3, address 4, postcode 5 and email 6.
QByteArray vcfBytes(const QList<QStringList> &rows)
{
    QString text;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList &r = rows.at(i);
        text += u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:%1\r\nN:%2;%3;;;\r\nORG:%4\r\nTEL;TYPE=CELL:%5\r\n"
                u"TEL;TYPE=WORK,VOICE:%6\r\nEMAIL;TYPE=INTERNET:%7\r\nADR;TYPE=WORK:;;%8;;;%9;\r\nEND:VCARD\r\n"_s
                    .arg(r.at(0), r.at(0).left(1), r.at(0).mid(1), r.at(1), r.at(2), r.at(3), r.at(6), r.at(4), r.at(5));
    }
    return text.toUtf8();
}

QString escaped(const QString &s)
{
    return s.toHtmlEscaped();
}

// A workbook as spreadsheet programs write it: shared strings, phones and QQ numbers as numbers.
QByteArray xlsxBytes(const QList<QStringList> &rows, const QString &path)
{
    QHash<QString, int> index;
    QStringList shared;
    QString sheet = u"<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"_s;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        sheet += u"<row r=\"%1\">"_s.arg(r + 1);
        for (qsizetype c = 0; c < rows.at(r).size(); ++c) {
            // The column letter is 'A' + c, which holds for up to 26 columns; these rows have 12,
            // A to L.
            const QString ref = QChar(char16_t(u'A' + c)) + QString::number(r + 1);
            const QString &v = rows.at(r).at(c);
            // In data rows, columns 2 (mobile) and 8 (QQ) are written as plain numeric cells
            // rather than shared strings.
            if (r > 0 && (c == 2 || c == 8)) {
                sheet += u"<c r=\"%1\"><v>%2</v></c>"_s.arg(ref, v);
                continue;
            }
            // Repeated texts share one index: the first occurrence takes the next free number. A
            // value like 经理, the same in every row, is stored once.
            auto it = index.constFind(v);
            if (it == index.cend()) {
                it = index.insert(v, int(shared.size()));
                shared.append(v);
            }
            sheet += u"<c r=\"%1\" t=\"s\"><v>%2</v></c>"_s.arg(ref).arg(*it);
        }
        sheet += u"</row>"_s;
    }
    sheet += u"</sheetData></worksheet>"_s;
    QString sst = u"<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"_s;
    for (const QString &s : std::as_const(shared))
        sst += u"<si><t>"_s + escaped(s) + u"</t></si>"_s;
    sst += u"</sst>"_s;
    const QList<QPair<QByteArray, QByteArray>> parts{
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
         "<sheet name=\"客户\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheet.toUtf8()},
        {"xl/sharedStrings.xml", sst.toUtf8()}};
    int err = 0;
    // ZIP_TRUNCATE overwrites an existing file. If the archive cannot be opened, the function
    // returns an empty array.
    zip_t *z = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return {};
    // The buffers are passed without ownership, so `parts` must outlive zip_close, which writes
    // them.
    for (const auto &[name, data] : parts)
        zip_file_add(z, name.constData(), zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0),
                     ZIP_FL_ENC_UTF_8);
    zip_close(z);
    QFile f(path);
    // The finished archive is read back into memory, so the timed load parses bytes and not a
    // file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The untimed first call warms caches and any lazy setup before the measured calls.
double medianOf(int runs, const std::function<void()> &f)
{
    std::vector<double> times;
    f(); // warm-up
    for (int i = 0; i < runs; ++i)
        times.push_back(Measure::time(f));
    return Measure::median(times);
}

} // namespace

void importReadBench(int runs, double scale)
{
    // count is 10000 × scale, never below 1; e.g. scale 0.05 gives 500 rows.
    const int count = std::max(1, int(10000 * scale));
    const QList<QStringList> rows = officeRows(count);
    // The temporary folder is removed when the function returns; the workbook is already in memory
    // by then.
    QTemporaryDir dir;
    const QByteArray csv = csvBytes(rows);
    const QByteArray vcf = vcfBytes(rows);
    const QByteArray xlsx = xlsxBytes(rows, dir.path() + u"/office.xlsx"_s);

    qsizetype read = 0;
    const double csvMs = medianOf(runs, [&] {
        const exchange::DecodedText text = exchange::decodeText(csv);
        read = exchange::parseCsv(text.text).size();
    });
    std::printf("import_csv_rows=%lld import_csv_ms=%.1f (GBK, %lld KB)\n", qlonglong(read), csvMs,
                qlonglong(csv.size() / 1024));
    const double xlsxMs = medianOf(runs, [&] {
        exchange::XlsxWorkbook book;
        book.load(xlsx);
        read = book.sheetRows(0).size();
    });
    std::printf("import_xlsx_rows=%lld import_xlsx_ms=%.1f (%lld KB)\n", qlonglong(read), xlsxMs,
                qlonglong(xlsx.size() / 1024));
    const double vcfMs = medianOf(runs, [&] { read = exchange::readVCards(vcf).size(); });
    std::printf("import_vcf_cards=%lld import_vcf_ms=%.1f (%lld KB)\n", qlonglong(read), vcfMs,
                qlonglong(vcf.size() / 1024));
    std::fflush(stdout);
}
