// The include direction of the layers: a lower layer never includes a higher one, the core
// never includes Qt Widgets, and Qt Charts stays where charts are drawn. The linker alone
// does not catch an upward include between static libraries.
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Each source folder's layer and the layers it may include, lowest first.
struct Layer
{
    QString name;
    QStringList folders;   // below src/ ("" is src/ itself)
    QStringList mayInclude; // other layers' names
    bool widgets = true;   // may include Qt Widgets headers
    bool charts = false;   // may include Qt Charts headers
};

const QList<Layer> &layers()
{
    static const QList<Layer> all{
        {u"pch"_s, {u""_s}, {}},
        {u"core"_s, {u"platform/db"_s, u"platform/system"_s}, {}, false},
        {u"ui"_s, {u"platform/services"_s, u"platform/widgets"_s, u"platform/report"_s}, {u"core"_s}},
        {u"charts"_s, {u"platform/charts"_s}, {u"core"_s, u"ui"_s}, true, true},
        {u"store"_s, {u"store"_s}, {u"core"_s}, false},
        {u"exchange"_s, {u"exchange"_s}, {u"core"_s}, false},
        {u"datamodule"_s, {u"datamodule"_s}, {u"core"_s, u"ui"_s, u"store"_s}},
        {u"attachments"_s, {u"attachments"_s}, {u"core"_s, u"ui"_s, u"store"_s, u"datamodule"_s}},
        {u"business"_s, {u"business"_s}, {u"core"_s, u"ui"_s, u"store"_s, u"datamodule"_s, u"attachments"_s}},
        {u"customers"_s,
         {u"customers"_s},
         {u"core"_s, u"ui"_s, u"store"_s, u"datamodule"_s, u"attachments"_s, u"business"_s}},
        {u"analysis"_s, {u"analysis"_s}, {u"core"_s, u"ui"_s, u"charts"_s, u"store"_s, u"datamodule"_s}, true, true},
        {u"envelopes"_s, {u"envelopes"_s}, {u"core"_s, u"ui"_s, u"store"_s}},
        {u"shell"_s, {u"shell"_s}, {u"core"_s, u"ui"_s, u"store"_s, u"datamodule"_s}},
        {u"apps"_s,
         {u"apps"_s},
         {u"core"_s, u"ui"_s, u"charts"_s, u"store"_s, u"datamodule"_s, u"attachments"_s, u"business"_s,
          u"customers"_s, u"analysis"_s, u"envelopes"_s, u"shell"_s},
         true,
         true},
    };
    return all;
}

// The layer of a path below src/; none for a folder the table does not name.
const Layer *layerOf(const QString &pathBelowSrc)
{
    const QString folder = pathBelowSrc.contains(u'/') ? pathBelowSrc.section(u'/', 0, -2) : QString();
    for (const Layer &l : layers())
        for (const QString &f : l.folders)
            if (f.isEmpty() ? folder.isEmpty() : folder == f || folder.startsWith(f + u'/'))
                return &l;
    return nullptr;
}

bool isQtHeader(const QString &module, const QString &header)
{
    static const QString dir = QLibraryInfo::path(QLibraryInfo::HeadersPath);
    return QFileInfo::exists(dir + u'/' + module + u'/' + header);
}

bool isEngineHeader(const QString &target)
{
    const QString header = target.section(u'/', -1);
    return header == u"sqlite3.h"_s || header == u"libpq-fe.h"_s || header == u"libpq-int.h"_s;
}

// The source with every comment blanked out (line ends kept), so a commented-out include is
// no include and one after a closing comment still is. String literals, raw ones too, are kept
// whole: "//" inside them opens no comment.
QString withoutComments(const QString &source)
{
    QString out;
    out.reserve(source.size());
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = source[i];
        const QChar next = i + 1 < n ? source[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            while (i < n && source[i] != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = source.indexOf(u"*/"_s, i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += u' ';
            for (; i < stop; ++i)
                if (source[i] == u'\n')
                    out += u'\n';
        } else if (c == u'R' && next == u'"') {
            const qsizetype open = source.indexOf(u'(', i + 2);
            if (open < 0) {
                out += c;
                ++i;
                continue;
            }
            const QString close = u')' + source.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = source.indexOf(close, open + 1);
            const qsizetype stop = end < 0 ? n : end + close.size();
            out += source.mid(i, stop - i);
            i = stop;
        } else if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            while (j < n && source[j] != c && source[j] != u'\n')
                j += source[j] == u'\\' ? 2 : 1;
            const qsizetype stop = qMin(j + 1, n);
            out += source.mid(i, stop - i);
            i = stop;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// A quoted include as a path below srcRoot, as the compiler finds it: beside the including file
// when it is there or when the name climbs out with "..", else from the include root.
QString resolvedInclude(const QDir &root, const QString &file, const QString &target)
{
    const QString beside = QDir::cleanPath(QFileInfo(root.filePath(file)).path() + u'/' + target);
    if (QFileInfo::exists(beside) || target.startsWith(u"./"_s) || target.startsWith(u"../"_s))
        return root.relativeFilePath(beside);
    return QDir::cleanPath(target);
}

// Every include in the tree below srcRoot that breaks the order, as "file: include", and every
// file of a folder the table does not know.
QStringList violations(const QString &srcRoot)
{
    static const QRegularExpression include(uR"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"_s,
                                            QRegularExpression::MultilineOption);
    QStringList found;
    const QDir root(srcRoot);
    QDirIterator it(srcRoot, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = root.relativeFilePath(it.next());
        const Layer *own = layerOf(file);
        if (!own) {
            found << file + u": a folder of no layer"_s;
            continue;
        }
        QFile f(it.filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            found << file + u": unreadable"_s;
            continue;
        }
        auto matches = include.globalMatch(withoutComments(QString::fromUtf8(f.readAll())));
        while (matches.hasNext()) {
            const auto m = matches.next();
            const QString target = m.captured(2);
            bool bad = false;
            if (m.captured(1) == u"\"") {
                const QString path = resolvedInclude(root, file, target);
                const Layer *to = path.startsWith(u"../"_s) ? nullptr : layerOf(path);
                bad = !to || (to != own && !own->mayInclude.contains(to->name));
            } else if (isEngineHeader(target)) {
                // Only the engines' own folders talk to the client libraries.
                bad = !file.startsWith(u"platform/db/sqlite/"_s) && !file.startsWith(u"platform/db/postgres/"_s);
            } else {
                const QString header = target.section(u'/', -1);
                bad = (!own->widgets && (target.startsWith(u"QtWidgets"_s) || isQtHeader(u"QtWidgets"_s, header)))
                      || (!own->charts && (target.startsWith(u"QtCharts"_s) || isQtHeader(u"QtCharts"_s, header)));
            }
            if (bad)
                found << file + u": "_s + target;
        }
    }
    return found;
}

} // namespace

class TestLayers : public QObject {
    Q_OBJECT
private slots:
    void sourceTreeFollowsTheOrder()
    {
        const QString src = qEnvironmentVariable("CRM_SOURCE_DIR") + u"/src"_s;
        QVERIFY2(QFileInfo(src).isDir(), qPrintable(src));
        const QStringList bad = violations(src);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(u'\n')));
    }

    // A file planted in an empty tree (beside an existing "business/Rule.h"), with its text.
    void plantedFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowed");
        const auto row = [](const char *name, const QString &file, const QString &text, bool allowed) {
            QTest::newRow(name) << file << text << allowed;
        };
        row("store reaching the data module", u"store/X.cpp"_s, u"#include \"datamodule/DMOrvane.h\""_s, false);
        row("business reaching customers", u"business/X.h"_s, u"#include \"customers/TfrmNewCust.h\""_s, false);
        row("shell reaching a subsystem", u"shell/X.cpp"_s, u"#include \"customers/TfrmCustList.h\""_s, false);
        row("envelopes reaching Orvane's data module", u"envelopes/X.cpp"_s, u"#include \"datamodule/General.h\""_s,
            false);
        row("platform widgets reaching the store", u"platform/widgets/X.cpp"_s, u"#include \"store/Schema.h\""_s,
            false);
        row("analysis reaching customers", u"analysis/X.cpp"_s, u"#include \"customers/FindKinds.h\""_s, false);
        row("core using Qt Widgets", u"platform/db/X.cpp"_s, u"#include <QWidget>"_s, false);
        row("core using Qt Widgets by module", u"platform/system/X.h"_s, u"#include <QtWidgets/QLabel>"_s, false);
        row("a subsystem drawing charts", u"customers/X.cpp"_s, u"#include <QChartView>"_s, false);
        // Relative names are resolved from the including file.
        row("business climbing into customers", u"business/X.h"_s, u"#include \"../customers/X.h\""_s, false);
        row("a subfolder climbing twice", u"business/parts/X.h"_s, u"#include \"../../customers/X.h\""_s, false);
        row("climbing out of the tree", u"business/X.h"_s, u"#include \"../../tests/X.h\""_s, false);
        row("a header beside the file", u"business/X.cpp"_s, u"#include \"Rule.h\""_s, true);
        row("climbing back into its own folder", u"business/X.cpp"_s, u"#include \"../business/Rule.h\""_s, true);
        row("a folder missing from the table", u"reports/X.cpp"_s, u"#include <QString>"_s, false);
        // Comments are no includes, but a directive after a closed comment is one.
        row("a commented-out include", u"business/X.cpp"_s, u"// #include \"customers/X.h\""_s, true);
        row("an include inside a block comment", u"business/X.cpp"_s,
            u"/* old:\n#include \"customers/X.h\"\n*/"_s, true);
        row("an include after a closed comment", u"business/X.cpp"_s, u"/* note */ #include \"customers/X.h\""_s,
            false);
        row("a comment opener inside a string", u"business/X.cpp"_s,
            u"const char *p = \"/*\";\n#include \"customers/X.h\""_s, false);
        row("customers using business", u"customers/X.cpp"_s, u"#include \"business/MemoStamp.h\""_s, true);
        row("analysis drawing charts", u"analysis/X.cpp"_s, u"#include <QChartView>"_s, true);
        row("core using Qt Core", u"platform/db/X.cpp"_s, u"#include <QString>"_s, true);
        row("an engine below the core", u"platform/db/sqlite/X.cpp"_s, u"#include \"platform/db/Dataset.h\""_s, true);
        row("shell using SQLite", u"shell/X.cpp"_s, u"#include <sqlite3.h>"_s, false);
        row("store using SQLite", u"store/X.cpp"_s, u"#include <sqlite3.h>"_s, false);
        row("datasets using libpq", u"platform/db/X.cpp"_s, u"#include <libpq-fe.h>"_s, false);
        row("the SQLite engine", u"platform/db/sqlite/X.cpp"_s, u"#include <sqlite3.h>"_s, true);
        row("the PostgreSQL engine", u"platform/db/postgres/X.cpp"_s, u"#include <libpq-fe.h>"_s, true);
    }
    void plantedFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(bool, allowed);
        QTemporaryDir dir;
        const QString src = dir.filePath(u"src"_s);
        for (const auto &[path, content] : {std::pair{u"business/Rule.h"_s, u"#pragma once\n"_s},
                                            std::pair{file, u"#pragma once\n"_s + text + u'\n'}}) {
            QVERIFY(QDir(src).mkpath(QFileInfo(path).path()));
            QFile f(QDir(src).filePath(path));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content.toUtf8());
        }
        const QStringList bad = violations(src);
        QVERIFY2(bad.isEmpty() == allowed, qPrintable(bad.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
