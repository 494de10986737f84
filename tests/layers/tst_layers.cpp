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
    QStringList folders;   // below src/
    QStringList mayInclude; // other layers' names
    bool widgets = true;   // may include Qt Widgets headers
    bool charts = false;   // may include Qt Charts headers
};

const QList<Layer> &layers()
{
    static const QList<Layer> all{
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
        {u"analysis"_s,
         {u"analysis"_s},
         {u"core"_s, u"ui"_s, u"charts"_s, u"store"_s, u"datamodule"_s, u"attachments"_s, u"business"_s,
          u"customers"_s},
         true,
         true},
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

const Layer *layerOf(const QString &pathBelowSrc)
{
    for (const Layer &l : layers())
        for (const QString &f : l.folders)
            if (pathBelowSrc.startsWith(f + u'/'))
                return &l;
    return nullptr;
}

bool isQtHeader(const QString &module, const QString &header)
{
    static const QString dir = QLibraryInfo::path(QLibraryInfo::HeadersPath);
    return QFileInfo::exists(dir + u'/' + module + u'/' + header);
}

// Every include in the tree below srcRoot that breaks the order, as "file: include".
QStringList violations(const QString &srcRoot)
{
    static const QRegularExpression include(uR"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"_s);
    QStringList found;
    const QDir root(srcRoot);
    QDirIterator it(srcRoot, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = root.relativeFilePath(it.next());
        const Layer *own = layerOf(file);
        if (!own)
            continue;
        QFile f(it.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine());
            const auto m = include.match(line);
            if (!m.hasMatch())
                continue;
            const QString target = m.captured(2);
            bool bad = false;
            if (m.captured(1) == u"\"") {
                const Layer *to = layerOf(target);
                bad = to && to != own && !own->mayInclude.contains(to->name);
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

    void plantedIncludes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("include");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("store reaching the data module") << u"store/X.cpp"_s << u"\"datamodule/DMOrvane.h\""_s << false;
        QTest::newRow("business reaching customers") << u"business/X.h"_s << u"\"customers/TfrmNewCust.h\""_s << false;
        QTest::newRow("shell reaching a subsystem") << u"shell/X.cpp"_s << u"\"customers/TfrmCustList.h\""_s << false;
        QTest::newRow("envelopes reaching Orvane's data module")
            << u"envelopes/X.cpp"_s << u"\"datamodule/General.h\""_s << false;
        QTest::newRow("platform widgets reaching the store") << u"platform/widgets/X.cpp"_s << u"\"store/Schema.h\""_s << false;
        QTest::newRow("core using Qt Widgets") << u"platform/db/X.cpp"_s << u"<QWidget>"_s << false;
        QTest::newRow("core using Qt Widgets by module") << u"platform/system/X.h"_s << u"<QtWidgets/QLabel>"_s << false;
        QTest::newRow("a subsystem drawing charts") << u"customers/X.cpp"_s << u"<QChartView>"_s << false;
        QTest::newRow("customers using business") << u"customers/X.cpp"_s << u"\"business/MemoStamp.h\""_s << true;
        QTest::newRow("analysis drawing charts") << u"analysis/X.cpp"_s << u"<QChartView>"_s << true;
        QTest::newRow("core using Qt Core") << u"platform/db/X.cpp"_s << u"<QString>"_s << true;
    }
    void plantedIncludes()
    {
        QFETCH(QString, file);
        QFETCH(QString, include);
        QFETCH(bool, allowed);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QFileInfo(file).path()));
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("#pragma once\n#include ") + include.toUtf8() + "\n");
        f.close();
        QCOMPARE(violations(dir.path()).isEmpty(), allowed);
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
