// Build-time generator: reads Unihan_Readings.txt(.bz2) and writes the compact table of every
// CJK character's toneless Mandarin readings as a C++ source file.
//
// Readings come from every Mandarin field (kMandarin, kHanyuPinyin, kHanyuPinlu, kXHC1983,
// kTGHZ2013): kMandarin and kHanyuPinyin alone miss common readings (长 cháng, 厦 xià,
// 单 shàn, 乐 yuè), and a search must never miss on any reading. kMandarin's comes first.
//
// usage: crm_unihan_readings <Unihan_Readings.txt[.bz2]> <out.cpp>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <bzlib.h>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = file.readAll();
    if (!path.endsWith(u".bz2"_s))
        return data;
    QByteArray out;
    bz_stream s{};
    if (BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK)
        return {};
    s.next_in = data.data();
    s.avail_in = unsigned(data.size());
    char buf[1 << 16];
    int rc = BZ_OK;
    while (rc == BZ_OK) {
        s.next_out = buf;
        s.avail_out = sizeof buf;
        rc = BZ2_bzDecompress(&s);
        out.append(buf, qsizetype(sizeof buf - s.avail_out));
    }
    BZ2_bzDecompressEnd(&s);
    return rc == BZ_STREAM_END ? out : QByteArray();
}

// "zhǎng" → "zhang", "lǜ" → "lv" (as input methods type it), "ê" → "e".
QString toneless(const QString &reading)
{
    QString s = reading.toLower();
    for (QChar &c : s)
        if (u"üǖǘǚǜ"_s.contains(c))
            c = u'v';
    s = s.normalized(QString::NormalizationForm_D);
    QString out;
    for (QChar c : s)
        if (c >= u'a' && c <= u'z')
            out += c;
    return out;
}

// The readings in one field's value, in the order given.
QStringList readingsOf(const QString &field, const QString &value)
{
    QStringList out;
    for (QString token : value.split(u' ', Qt::SkipEmptyParts)) {
        if (field == u"kHanyuPinlu"_s)
            token = token.section(u'(', 0, 0); // "zhǎng(1879)"
        else if (field != u"kMandarin"_s)
            token = token.section(u':', -1); // "0121.040:cháng" or "63680.020:zhòng,chóng"
        for (const QString &r : token.split(u',', Qt::SkipEmptyParts)) {
            const QString t = toneless(r);
            if (!t.isEmpty())
                out << t;
        }
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Unihan_Readings.txt[.bz2]> <out.cpp>\n", argv[0]);
        return 2;
    }
    const QByteArray data = readAll(QString::fromLocal8Bit(argv[1]));
    if (data.isEmpty()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }

    static const QStringList fields{u"kMandarin"_s, u"kHanyuPinlu"_s, u"kHanyuPinyin"_s, u"kXHC1983"_s,
                                    u"kTGHZ2013"_s};
    // code point → readings per field, merged in the fields' order below
    QMap<char32_t, QList<QStringList>> byChar;
    for (const QByteArray &rawLine : data.split('\n')) {
        if (!rawLine.startsWith("U+"))
            continue;
        const QStringList parts = QString::fromUtf8(rawLine).split(u'\t');
        if (parts.size() < 3)
            continue;
        const qsizetype f = fields.indexOf(parts[1]);
        if (f < 0)
            continue;
        bool ok = false;
        const char32_t cp = parts[0].mid(2).toUInt(&ok, 16);
        if (!ok)
            continue;
        QList<QStringList> &perField = byChar[cp];
        perField.resize(fields.size());
        perField[f] = readingsOf(parts[1], parts[2].trimmed());
    }

    QStringList syllables;
    for (auto it = byChar.cbegin(); it != byChar.cend(); ++it)
        for (const QStringList &rs : it.value())
            for (const QString &r : rs)
                syllables << r;
    syllables.sort();
    syllables.removeDuplicates();
    QHash<QString, int> syllableIndex;
    for (int i = 0; i < syllables.size(); ++i)
        syllableIndex.insert(syllables[i], i);

    QByteArray out;
    out += "// Generated at build time from the Unihan readings by crm_unihan_readings. Do not edit.\n"
           "#include \"platform/system/names/ReadingTable.h\"\n\n"
           "namespace names::table {\n\n";
    out += "const char syllableText[] =\n";
    QList<int> starts;
    int offset = 0;
    QByteArray line = "    \"";
    for (const QString &s : syllables) {
        starts << offset;
        offset += int(s.size()) + 1;
        line += s.toLatin1() + "\\0";
        if (line.size() > 90) {
            out += line + "\"\n";
            line = "    \"";
        }
    }
    out += line + "\";\n";
    out += "const unsigned short syllableStart[] = {";
    for (int i = 0; i < starts.size(); ++i)
        out += (i % 16 ? " " : "\n    ") + QByteArray::number(starts[i]) + ',';
    out += "\n};\nconst int syllableCount = " + QByteArray::number(syllables.size()) + ";\n\n";

    QByteArray codes = "const char32_t codes[] = {";
    QByteArray readingStart = "const unsigned int readingStart[] = {";
    QByteArray readings = "const unsigned short readings[] = {";
    int n = 0, r = 0;
    for (auto it = byChar.cbegin(); it != byChar.cend(); ++it) {
        QStringList merged;
        for (const QStringList &rs : it.value())
            for (const QString &s : rs)
                if (!merged.contains(s))
                    merged << s;
        if (merged.isEmpty())
            continue;
        codes += (n % 12 ? " 0x" : "\n    0x") + QByteArray::number(uint(it.key()), 16) + ',';
        readingStart += (n % 12 ? " " : "\n    ") + QByteArray::number(r) + ',';
        for (const QString &s : merged) {
            readings += (r % 20 ? " " : "\n    ") + QByteArray::number(syllableIndex.value(s)) + ',';
            ++r;
        }
        ++n;
    }
    out += codes + "\n};\n" + readingStart + "\n    " + QByteArray::number(r) + ",\n};\n" + readings + "\n};\n";
    out += "const int codeCount = " + QByteArray::number(n) + ";\n\n} // namespace names::table\n";

    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%d characters, %d readings, %d syllables\n", n, r, int(syllables.size()));
    return 0;
}
