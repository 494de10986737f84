// crm-bench: generates the target office's database once, times the data layer against the
// same work done raw on SQLite in the same process, and measures the program itself (start-up,
// memory, the customer page) in processes of its own.
#include "EnvelopeBench.h"
#include "AnalysisBench.h"
#include "Benchmarks.h"
#include "FindBench.h"
#include "ImportBench.h"
#include "FinanceBench.h"
#include "Generator.h"
#include "OperateListBench.h"
#include "ProgramRun.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "store/Schema.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>

#include "platform/db/Query.h"
#include "platform/report/ReportEngine.h"
#include "customers/CustListBuilder.h"
#include "datamodule/DMOrvane.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Bump when the generator changes, so stale caches are rebuilt.
constexpr int GeneratorVersion = 2;

// Reads a memory figure in kB from the process's status file. The line starting with key, e.g.
// "VmHWM:   123456 kB", has the key cut off and is trimmed and split at spaces, and the first
// word, 123456, is parsed. It returns -1 when the file cannot be opened or no line matches.
// Callers divide by 1024 for MB, so in integer division -1 prints as 0.
long statusKb(const char *key)
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The key is matched as a prefix of each whole line, so the trailing colon in keys such as
    // "VmHWM:" limits the match to that one field.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Forgets the peak so far (Linux 4.0+), so generating the cache does not count.
bool resetPeakRss()
{
    // This succeeds only when the file opens and exactly one byte is written. Otherwise the caller
    // prints a note and carries on.
    QFile f(u"/proc/self/clear_refs"_s);
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// Only the first two fields are compared by prepareCache to decide on reuse. The counts after them
// record what was generated.
QString markerText(double scale, const Generator::Counts &c)
{
    return u"version=%1 scale=%2 customers=%3 linkmans=%4 operates=%5 items=%6 alarms=%7\n"_s.arg(GeneratorVersion)
        .arg(scale)
        .arg(c.customers)
        .arg(c.linkmans)
        .arg(c.operates)
        .arg(c.items)
        .arg(c.alarms);
}

// Returns true when the cache was (re)generated.
bool prepareCache(const QString &folder, double scale, bool regenerate)
{
    // The database lives in data/ under folder, and the "complete" marker sits beside it and is
    // written last.
    const QString dataFolder = QDir(folder).filePath(u"data"_s);
    const QString marker = QDir(folder).filePath(u"complete"_s);
    QFile m(marker);
    // The trailing space in the prefix matters: "scale=1 " does not match a marker that starts
    // "version=2 scale=10 ".
    const QString expected = u"version=%1 scale=%2 "_s.arg(GeneratorVersion).arg(scale);
    // The cache is reused only when all of these hold: no --regenerate, a readable marker starting
    // with the expected prefix, and the database file present in data/. With regenerate set, the
    // marker is never opened.
    if (!regenerate && m.open(QIODevice::ReadOnly) && QString::fromUtf8(m.readAll()).startsWith(expected)
        && QFile::exists(QDir(dataFolder).filePath(QString::fromLatin1(db::Connection::DatabaseFileName))))
        return false;
    // The marker is closed before its folder is removed. This does nothing when it was never
    // opened.
    m.close();
    // A half-written cache (interrupted run) is never reused: it has no marker.
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(dataFolder))
        throw std::runtime_error("cannot create " + dataFolder.toStdString());
    QElapsedTimer t;
    t.start();
    // generate fills dataFolder and returns the row counts that are printed here and written to
    // the marker.
    const Generator::Counts c = Generator::generate(dataFolder, scale);
    // VmHWM at this point is the peak so far, generation included. resetPeakRss later forgets it
    // for the bench's own figure.
    std::printf("# generated in %.1f s: %d customers, %d contact persons, %d business records, %d items, %d reminders"
                " (peak_rss_mb=%ld while generating)\n",
                double(t.elapsed()) / 1000.0, c.customers, c.linkmans, c.operates, c.items, c.alarms,
                statusKb("VmHWM:") / 1024);
    // QSaveFile writes to a temporary file and renames it on commit. The marker therefore appears
    // only whole and only after generation succeeded. Any failure throws and leaves no marker, so
    // the next run generates again.
    QSaveFile out(marker);
    if (!out.open(QIODevice::WriteOnly) || out.write(markerText(scale, c).toUtf8()) < 0 || !out.commit())
        throw std::runtime_error("cannot write " + marker.toStdString());
    return true;
}

} // namespace

// The customer list page: TempCustList.db rebuilt from the customers and their business, then a
// customer opened from it the way a double click does.
static void customerList()
{
    datamodule::TDMOrvane dm;
    QElapsedTimer t;
    t.start();
    customers::buildCustomerList(dm);
    const qint64 first = t.elapsed(); // cold: the store's pages and the customer table are loaded
    t.restart();
    // The second build runs on the same data module with everything already loaded, and gives the
    // warm custlist_build figure.
    customers::buildCustomerList(dm);
    const qint64 build = t.elapsed();
    // Moves to the middle row, e.g. row 5000 of 10000, so the open is not timed at either end of
    // the list.
    dm.tlbCustList->moveTo(dm.tlbCustList->recordCount() / 2);
    t.restart();
    const auto opened = customers::openListCustomer(dm);
    std::printf("custlist_build_first ms=%lld\n", (long long)first);
    std::printf("custlist_build ms=%lld rows=%d\ncustlist_open_customer ms=%lld found=%d\n", (long long)build,
                dm.tlbCustList->recordCount(), (long long)t.elapsed(), opened ? 1 : 0);
}

// The customer list (every customer with its business count and sum) prepared and written to PDF.
static void reportCustomerList(const QString &folder)
{
    // The query numbers rows by CreateTime, newest first, over one row per customer. The LEFT
    // OUTER JOIN keeps customers without business; for them COUNT of OperateNO is 0 and the SUM is
    // null.
    db::Query list;
    list.setSql(u"SELECT row_number() OVER (ORDER BY CreateTime DESC) No, * FROM ("
                "SELECT Customers.CustName_S, Customers.custdistdb, COUNT(Operates.OperateNO) OperateCount,"
                " SUM(Operates.GoalAmount) SumGoalAmount, Customers.CustLevel, Customers.IsConsult, Customers.CreateTime,"
                " Customers.AccessoryPath FROM \"Customers.DB\" Customers LEFT OUTER JOIN \"Operates.DB\" Operates"
                " ON (Customers.CustNo = Operates.CustNo) GROUP BY Customers.CustNo)"_s);
    list.open();
    list.setDisplayFormat(u"SumGoalAmount"_s, u"￥,0;-￥,0"_s);
    // The template path is built from CRM_SOURCE_DIR, so this step reads the report file from the
    // source tree at run time.
    const QString tpl = QStringLiteral(CRM_SOURCE_DIR) + u"/resources/data/Report/CustList.frf"_s;
    QElapsedTimer t;
    t.start();
    // Only rendering is timed, since the query was opened before t started. renderPdf returns the
    // page count printed beside the row count.
    const int pages = report::ReportEngine::renderPdf(tpl, &list, folder + u"/custlist.pdf"_s);
    std::printf("report_custlist rows=%d pages=%d ms=%lld\n", list.recordCount(), pages, (long long)t.elapsed());
}

static QString valueOf(const QStringList &lines, const QString &key)
{
    for (const QString &line : lines)
        for (const QString &pair : line.split(u' ', Qt::SkipEmptyParts))
            if (pair.startsWith(key + u'='))
                return pair.mid(key.size() + 1);
    return QString();
}

// Orvane itself, each measurement in a fresh process: start-up warm and cold, its peak memory
// after start-up, the customer list and the business list, and the customer page's scroll step.
static void programSteps(const QString &folder, const QStringList &only, int runs, int coldRuns, int pageSteps)
{
    // This is the database file that each cold start drops from the page cache.
    const QString dbFile = QDir(folder).filePath(u"data/"_s + QString::fromLatin1(db::Connection::DatabaseFileName));
    if (only.contains(u"startup"_s)) {
        // This first start is not recorded. It loads the files into the page cache so the warm
        // starts that follow read from memory.
        program::runInChild(folder, u"startup"_s, 0); // warms the page cache
        std::vector<double> warm, cold;
        // runs is at least 1 by the check in main, so warm is never empty when min and max are
        // taken.
        for (int i = 0; i < runs; ++i)
            warm.push_back(valueOf(program::runInChild(folder, u"startup"_s, 0), u"startup_ms"_s).toDouble());
        bool dropped = true;
        for (int i = 0; i < coldRuns; ++i) {
            // The drop call comes first in the &&, so it is still tried before every cold start
            // after an earlier failure. dropped stays false once any drop has failed.
            dropped = program::dropFromPageCache(dbFile) && dropped;
            cold.push_back(valueOf(program::runInChild(folder, u"startup"_s, 0), u"startup_ms"_s).toDouble());
        }
        std::printf("startup_warm ms=%.0f (median of %d starts, min %.0f, max %.0f)\n", Measure::median(warm), runs,
                    *std::min_element(warm.begin(), warm.end()), *std::max_element(warm.begin(), warm.end()));
        // coldRuns can be 0, from --cold-runs 0 or a non-numeric value that toInt reads as 0. No
        // cold line is printed then.
        if (!cold.empty())
            std::printf("startup_cold ms=%.0f (median of %d starts, database file dropped from the page cache%s)\n",
                        Measure::median(cold), coldRuns, dropped ? "" : "; dropping FAILED");
        // Output is flushed after each step so its lines show while the later children are still
        // running.
        std::fflush(stdout);
    }
    if (only.contains(u"memory"_s)) {
        // A single child process measures all memory figures, and each one is picked out of its
        // output by key.
        const QStringList m = program::runInChild(folder, u"memory"_s, 0);
        std::printf("program_peak_mb=%s (after start-up %s, customer list %s, business list %s; %s business records listed)\n",
                    qPrintable(valueOf(m, u"peak_after_operatelist_mb"_s)), qPrintable(valueOf(m, u"peak_after_start_mb"_s)),
                    qPrintable(valueOf(m, u"peak_after_custlist_mb"_s)), qPrintable(valueOf(m, u"peak_after_operatelist_mb"_s)),
                    qPrintable(valueOf(m, u"operate_list_rows"_s)));
        std::printf("operatelist_command ms=%s wall_ms=%s (\"业务列表\" in the started program, process CPU time)\n",
                    qPrintable(valueOf(m, u"operate_list_command_ms"_s)), qPrintable(valueOf(m, u"operate_list_command_wall_ms"_s)));
        std::fflush(stdout);
    }
    if (only.contains(u"operatepage"_s)) {
        const QStringList p = program::runInChild(folder, u"operatepage"_s, 0);
        std::printf("operatepage open median_ms=%s max_ms=%s raw_median_ms=%s; next record median_ms=%s max_ms=%s "
                    "raw_median_ms=%s (%s customers with up to %s business records; wall time, painted)\n",
                    qPrintable(valueOf(p, u"operatepage_open_median_ms"_s)), qPrintable(valueOf(p, u"operatepage_open_max_ms"_s)),
                    qPrintable(valueOf(p, u"operatepage_open_raw_median_ms"_s)),
                    qPrintable(valueOf(p, u"operatepage_step_median_ms"_s)), qPrintable(valueOf(p, u"operatepage_step_max_ms"_s)),
                    qPrintable(valueOf(p, u"operatepage_step_raw_median_ms"_s)),
                    qPrintable(valueOf(p, u"operatepage_customers"_s)), qPrintable(valueOf(p, u"operatepage_records"_s)));
        std::printf("#   next record moving the datasets only (no painting): median_ms=%s\n",
                    qPrintable(valueOf(p, u"operatepage_step_data_median_ms"_s)));
    }
    if (only.contains(u"page"_s)) {
        // pageSteps, from --page-steps, is handed to the child as its step count.
        const QStringList p = program::runInChild(folder, u"page"_s, pageSteps);
        std::printf("page_step median_ms=%s p95_ms=%s max_ms=%s heaviest_ms=%s (%s steps over the whole table, "
                    "heaviest customer with %s business records; page %s; process CPU time, wall median %s ms)\n",
                    qPrintable(valueOf(p, u"page_step_median_ms"_s)), qPrintable(valueOf(p, u"page_step_p95_ms"_s)),
                    qPrintable(valueOf(p, u"page_step_max_ms"_s)), qPrintable(valueOf(p, u"page_step_heaviest_ms"_s)),
                    qPrintable(valueOf(p, u"page_steps"_s)), qPrintable(valueOf(p, u"business_records"_s)),
                    qPrintable(valueOf(p, u"page_size"_s)), qPrintable(valueOf(p, u"page_step_wall_median_ms"_s)));
        std::printf("#   page_step moving the datasets (no painting): median_ms=%s p95_ms=%s\n",
                    qPrintable(valueOf(p, u"page_step_data_median_ms"_s)), qPrintable(valueOf(p, u"page_step_data_p95_ms"_s)));
        std::fflush(stdout);
    }
}

int main(int argc, char **argv)
{
    // Reports lay out text with real fonts: a GUI application, offscreen when there is no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"crm-bench"_s);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Times the data layer on a generated office database beside raw SQLite."_s);
    parser.addHelpOption();
    const QCommandLineOption scaleOpt(u"scale"_s, u"Size of the office; 1 = 10,000 customers and 1,000,000 items."_s,
                                      u"F"_s, u"1"_s);
    const QCommandLineOption runsOpt(u"runs"_s, u"Timed runs of each step (median reported)."_s, u"N"_s, u"5"_s);
    const QCommandLineOption cacheOpt(u"cache"_s, u"Folder holding the generated databases."_s, u"DIR"_s,
                                      u"/tmp/crm-bench-cache"_s);
    const QCommandLineOption stepsOpt(u"steps"_s, u"Customers scrolled in the master-detail step."_s, u"N"_s, u"1000"_s);
    const QCommandLineOption regenOpt(u"regenerate"_s, u"Build the database again even when a complete one is cached."_s);
    const QCommandLineOption discardOpt(u"discard"_s, u"Delete the generated database after the run."_s);
    // The default leaves out find, import and envelopes, which run only when named. envelopes is
    // accepted although the help text does not list it.
    const QCommandLineOption onlyOpt(u"only"_s,
                                     u"Run only these steps: startup, memory, page, operatepage, open, locate, scroll, report, custlist, find, analysis, operatelist, finance, import (comma-separated)."_s,
                                     u"STEPS"_s, u"startup,memory,page,operatepage,open,locate,scroll,report,custlist,analysis,operatelist,finance"_s);
    const QCommandLineOption coldOpt(u"cold-runs"_s, u"Cold starts measured (the database dropped from the page cache before each)."_s,
                                     u"N"_s, u"3"_s);
    const QCommandLineOption pageStepsOpt(u"page-steps"_s, u"Customers the customer page moves to (spread over the table)."_s,
                                          u"N"_s, u"200"_s);
    QCommandLineOption programOpt(u"program"_s, u"(internal) run Orvane in this process and measure it."_s, u"WHAT"_s);
    programOpt.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption programFolderOpt(u"program-folder"_s, u"(internal) program folder of --program."_s, u"DIR"_s);
    programFolderOpt.setFlags(QCommandLineOption::HiddenFromHelp);
    // This option has no default; when it is not set, the connection keeps SQLite's own cache
    // size.
    const QCommandLineOption pageCacheOpt(u"page-cache-mb"_s,
                                          u"Give the connection an SQLite page cache of this size (default: the engine's 2 MB)."_s,
                                          u"MB"_s);
    const QCommandLineOption wallOpt(u"wall"_s, u"Time with the wall clock instead of the thread's CPU time."_s);
    const QCommandLineOption breakdownOpt(u"breakdown"_s, u"Also print where the time of a step goes (lines starting '#')."_s);
    parser.addOptions({scaleOpt, runsOpt, cacheOpt, stepsOpt, onlyOpt, pageCacheOpt, regenOpt, discardOpt, wallOpt,
                       breakdownOpt, coldOpt, pageStepsOpt, programOpt, programFolderOpt});
    parser.process(app);
    // A copy of the bench started with --program measures in this process and returns before any
    // argument checks or cache work. Only --program-folder and --steps are read, and an exception
    // becomes exit code 1.
    if (parser.isSet(programOpt)) {
        try {
            return program::runChild(parser.value(programFolderOpt), parser.value(programOpt),
                                     parser.value(stepsOpt).toInt());
        } catch (const std::exception &e) {
            std::fprintf(stderr, "crm-bench: %s\n", e.what());
            return 1;
        }
    }

    bool ok = false;
    const double scale = parser.value(scaleOpt).toDouble(&ok);
    // Scale must lie in (0, 10], and text that is not a number sets ok to false. Bad arguments
    // exit with 2, while failures during the run exit with 1.
    if (!ok || scale <= 0 || scale > 10) {
        std::fprintf(stderr, "crm-bench: --scale wants a number above 0 and at most 10\n");
        return 2;
    }
    const int runs = parser.value(runsOpt).toInt(&ok);
    if (!ok || runs < 1) {
        std::fprintf(stderr, "crm-bench: --runs wants a positive whole number\n");
        return 2;
    }
    const int steps = parser.value(stepsOpt).toInt(&ok);
    if (!ok || steps < 1) {
        std::fprintf(stderr, "crm-bench: --steps wants a positive whole number\n");
        return 2;
    }

    // Each scale gets its own cache folder: --scale 0.5 with the default cache gives
    // /tmp/crm-bench-cache/scale-0.5.
    const QString folder = QDir(parser.value(cacheOpt)).filePath(u"scale-%1"_s.arg(scale));
    const QString dataFolder = QDir(folder).filePath(u"data"_s);
    std::printf("cache=%s\n", qPrintable(QDir::cleanPath(QDir(dataFolder).absolutePath())));
    std::fflush(stdout);
    try {
        if (!prepareCache(folder, scale, parser.isSet(regenOpt)))
            std::printf("# reusing the cached database\n");
        // The peak is reset after generating, so bench_peak_rss_mb at the end counts only the
        // steps. A failure only prints a note.
        if (!resetPeakRss())
            std::printf("# could not reset the peak memory figure: it includes generating the database\n");
        Measure::useWallClock(parser.isSet(wallOpt));
        std::printf("# times: median of %d runs, %s\n", runs,
                    parser.isSet(wallOpt) ? "wall clock" : "CPU time of the thread (--wall for elapsed time)");
        std::fflush(stdout);

        // The list is split at commas without trimming, so "open, locate" yields " locate", which
        // matches no step.
        const QStringList only = parser.value(onlyOpt).split(u',');
        // The program steps run first, each in child processes, before this process opens the
        // database itself.
        programSteps(folder, only, runs, parser.value(coldOpt).toInt(), parser.value(pageStepsOpt).toInt());

        store::openDatabase(dataFolder);
        if (parser.isSet(pageCacheOpt)) {
            const int mb = parser.value(pageCacheOpt).toInt();
            // SQLite reads a negative cache_size as KiB, so --page-cache-mb 64 sends -65536, i.e.
            // 64 MB.
            db::Connection::get().exec(u"PRAGMA cache_size = %1"_s.arg(-mb * 1024));
            std::printf("# page cache: %d MB\n", mb);
        }
        {
            // The enclosing block ends Benchmarks' lifetime before the later steps run on the same
            // connection.
            Benchmarks b(db::Connection::get(), runs, parser.isSet(breakdownOpt));
            if (only.contains(u"open"_s))
                b.openCustomers();
            if (only.contains(u"locate"_s))
                b.locateCustomer();
            if (only.contains(u"scroll"_s))
                b.scrollMasterDetail(steps);
        }
        if (only.contains(u"find"_s))
            findBench(db::Connection::get(), runs);
        if (only.contains(u"import"_s))
            importReadBench(runs, scale);
        if (only.contains(u"report"_s))
            reportCustomerList(folder);
        if (only.contains(u"custlist"_s))
            customerList();
        if (only.contains(u"envelopes"_s))
            envelopeSteps(folder, runs);
        if (only.contains(u"analysis"_s))
            analysisBench(folder, runs);
        if (only.contains(u"operatelist"_s))
            operateListBench(runs);
        // The shared connection is closed before the finance step, which is given the data folder
        // instead.
        db::Connection::closeAlias();
        if (only.contains(u"finance"_s))
            financeBench(dataFolder, runs);
    } catch (const db::Error &e) {
        std::fprintf(stderr, "crm-bench: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "crm-bench: %s\n", e.what());
        return 1;
    }
    // The bench's own peak (data-layer steps, report, lists), not the program's: see program_peak_mb.
    std::printf("bench_peak_rss_mb=%ld\n", statusKb("VmHWM:") / 1024);
    // The whole scale folder goes, marker included, so the next run generates the database again.
    if (parser.isSet(discardOpt))
        QDir(folder).removeRecursively();
    return 0;
}
