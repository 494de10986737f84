#include "ProgramRun.h"
#include "BusinessPageRun.h"

#include "apps/orvane/wiring/OrvaneWiring.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/services/Services.h"
#include "platform/system/Settings.h"
#include "shell/StartSequence.h"
#include "shell/TMainOrvane.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace program {

namespace {

long statusMb(const char *key)
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong() / 1024;
    return -1;
}

void print(const char *key, double value)
{
    std::printf("%s=%.3f\n", key, value);
    std::fflush(stdout);
}

void printMemory(const char *when)
{
    std::printf("peak_after_%s_mb=%ld rss_after_%s_mb=%ld\n", when, statusMb("VmHWM:"), when, statusMb("VmRSS:"));
    std::fflush(stdout);
}

// CPU time of the whole process: painting may use Qt's worker threads, and waiting for a core
// on a shared machine is not the program's time.
double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t at = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[at];
}

// The business list page as the "业务列表" command shows it: refreshed over the whole range
// (every record since the first start) and painted in the main window's page.
void showBusinessList(shell::TMainOrvane &main, datamodule::TDMOrvane &dm)
{
    QElapsedTimer t;
    t.start();
    const double cpu = processCpuMs();
    main.runCommand(u"业务列表"_s);
    main.repaint();
    QCoreApplication::processEvents();
    std::printf("operate_list_command_ms=%.1f operate_list_command_wall_ms=%lld\n", processCpuMs() - cpu,
                static_cast<long long>(t.elapsed()));
    std::printf("operate_list_rows=%d\n", dm.QryOperateList->recordCount());
}

// The customer page, moved from customer to customer: customers spread evenly over the whole
// short-name index, then the ones with the most business records and contacts.
void scrollCustomerPage(shell::TMainOrvane &main, datamodule::TDMOrvane &dm, int samples)
{
    db::Table &cust = *dm.tlbCust;
    cust.open();
    for (db::Table *t : {dm.tlbLinkman, dm.tlbOperates, dm.tlbType, dm.tlbOrigin, dm.tlbEvolveType, dm.tlbOperateItems,
                         dm.tlbAlarm})
        t->open();
    main.setTabVisible(u"dxTSCust"_s, true);
    main.setTabVisible(u"dxTSOperate"_s, true);
    main.showPage(u"dxTSCust"_s);
    QCoreApplication::processEvents();

    const int count = cust.recordCount();
    std::vector<int> rows;
    for (int i = 0; i < samples && count > 1; ++i)
        rows.push_back(int(qint64(i) * (count - 1) / std::max(1, samples - 1)));
    // The heaviest customers: most business records, most contacts.
    std::vector<int> heavy;
    for (const QString &sql : {u"SELECT c.CustName_S FROM Customers c JOIN (SELECT CustNo, COUNT(*) n FROM Operates "
                               "GROUP BY CustNo ORDER BY n DESC LIMIT 5) o ON o.CustNo = c.CustNo ORDER BY o.n DESC"_s,
                               u"SELECT c.CustName_S FROM Customers c JOIN (SELECT CustNo, COUNT(*) n FROM Linkmans "
                               "GROUP BY CustNo ORDER BY n DESC LIMIT 5) o ON o.CustNo = c.CustNo ORDER BY o.n DESC"_s}) {
        db::Query names;
        names.setSql(sql);
        names.open();
        for (names.first(); !names.eof(); names.next()) {
            db::Dataset::ControlsGuard freeze(cust);
            if (cust.findKey({names.field(0).asString()}))
                heavy.push_back(cust.recNo());
        }
    }
    rows.insert(rows.end(), heavy.begin(), heavy.end());
    cust.first();
    QWidget *page = main.pagePanel(u"dxTSCust"_s);
    if (!page)
        throw std::runtime_error("the main window has no customer page");
    main.repaint();
    QCoreApplication::processEvents();

    std::vector<double> ms, wall, data;
    double heaviest = 0;
    int heaviestOperates = 0;
    QElapsedTimer t;
    for (size_t i = 0; i < rows.size(); ++i) {
        t.start();
        const double cpu = processCpuMs();
        cust.moveTo(rows[i]);
        data.push_back(processCpuMs() - cpu);
        page->repaint();                   // the page with the new customer and its contacts
        QCoreApplication::processEvents(); // and whatever else changed (title, attachment panel)
        const double step = processCpuMs() - cpu;
        wall.push_back(double(t.nsecsElapsed()) / 1e6);
        ms.push_back(step);
        if (i >= rows.size() - heavy.size() && dm.tlbOperates->recordCount() > heaviestOperates) {
            heaviestOperates = dm.tlbOperates->recordCount();
            heaviest = step;
        }
    }
    std::printf("page_steps=%zu heavy_customers=%zu page_size=%dx%d\n", ms.size(), heavy.size(), page->width(),
                page->height());
    print("page_step_wall_median_ms", percentile(wall, 0.5));
    print("page_step_data_median_ms", percentile(data, 0.5));
    print("page_step_data_p95_ms", percentile(data, 0.95));
    print("page_step_median_ms", percentile(ms, 0.5));
    print("page_step_p95_ms", percentile(ms, 0.95));
    print("page_step_max_ms", percentile(ms, 1.0));
    std::printf("page_step_heaviest_ms=%.3f business_records=%d\n", heaviest, heaviestOperates);
    std::fflush(stdout);
}

} // namespace

int runChild(const QString &programFolder, const QString &what, int steps)
{
    // Settings of its own: no stored password, no pending company-type wizard.
    sys::Settings::setFileOverride(QDir(programFolder).filePath(u"bench-settings.ini"_s));
    // In use since before the first record: the start page lists all five years.
    sys::Settings::write(u"FristRunTime"_s, u"2019/1/1"_s);
    shell::StartSequence start(programFolder);
    wiring::wireOrvane(start);
    start.splashMs = 0;
    // The reminder window would wait for a click: the start is measured without it.
    const auto hooks = start.dataModuleHooks;
    start.dataModuleHooks = [hooks](datamodule::TDMOrvane &dm) {
        if (hooks)
            hooks(dm);
        dm.hooks.showAlarm = [] {};
        dm.hooks.showTypeSelect = [] {};
    };
    if (!start.start()) {
        std::fprintf(stderr, "crm-bench: Orvane did not start\n");
        return 1;
    }
    std::printf("startup_ms=%lld\n", static_cast<long long>(start.startupMs()));
    printMemory("start");
    shell::TMainOrvane &main = *start.mainWindow();
    datamodule::TDMOrvane &dm = *start.dataModule();
    if (what == u"memory"_s) {
        main.runCommand(u"客户列表"_s);
        QCoreApplication::processEvents();
        printMemory("custlist");
        showBusinessList(main, dm);
        printMemory("operatelist");
        // Not a figure: the main window on its first page, to look at (CRM_GRAB_DIR=<folder>).
        if (const QString dir = qEnvironmentVariable("CRM_GRAB_DIR"); !dir.isEmpty()) {
            main.resize(1366, 728);
            QCoreApplication::processEvents();
            main.grab().save(dir + u"/main-operatelist.png"_s);
        }
    } else if (what == u"page"_s) {
        scrollCustomerPage(main, dm, steps);
    } else if (what == u"operatepage"_s) {
        measureBusinessPage(main, dm);
    }
    start.finish();
    return 0;
}

QStringList runInChild(const QString &programFolder, const QString &what, int steps)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {u"--program"_s, what, u"--program-folder"_s, programFolder, u"--steps"_s, QString::number(steps)});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        throw std::runtime_error("the program run '" + what.toStdString() + "' failed: "
                                 + p.readAllStandardError().toStdString());
    QStringList lines;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
        if (line.contains('='))
            lines << QString::fromUtf8(line);
    return lines;
}

bool dropFromPageCache(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return ok;
}

} // namespace program
