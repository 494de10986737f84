/*
 * Times the finance analysis pages against raw SUM queries, on a private copy of the cached
 * database in a temporary program folder. financeBench opens the copy, finds the customer with the
 * most items, and loads each total-analysis kind once without a date index. It then measures the
 * customer pages, creates an index on OperateItems dates, and measures the total and custom pages
 * and the customer pages again, the latter suffixed _indexed. The raw side repeats each page's
 * sums: ItemsBetween per period and direction, CustSum per direction, CustMonth per month.
 */
#include "FinanceBench.h"

#include "Measure.h"
#include "RawStatement.h"

#include "analysis/FinanceRules.h"
#include "analysis/TfrmAllFinanical.h"
#include "analysis/TfrmCurCustDetail.h"
#include "analysis/TfrmCurCustValue.h"
#include "analysis/TfrmFinanicalC.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "platform/db/Connection.h"
#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBPickEdit.h"
#include "platform/widgets/DBSpinEdit.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Sums RMB for one direction (?1) over an inclusive date range (?2 to ?3). ExecDate is compared as
// text.
constexpr const char *ItemsBetween =
    "SELECT SUM(RMB) FROM OperateItems WHERE InOrOut = ?1 AND ExecDate >= ?2 AND ExecDate <= ?3";
// One customer's income or expense for a single calendar month. Year and month are taken from
// ExecDate with strftime and compared as integers.
constexpr const char *CustMonth =
    "SELECT SUM(i.RMB) FROM Operates o, OperateItems i WHERE o.CustNo = ?1 AND i.OperateNo = o.OperateNO"
    " AND i.InOrOut = ?2 AND CAST(strftime('%Y', i.ExecDate) AS INTEGER) = ?3"
    " AND CAST(strftime('%m', i.ExecDate) AS INTEGER) = ?4";
// One customer's total for one direction across all dates.
constexpr const char *CustSum =
    "SELECT SUM(i.RMB) FROM Operates o, OperateItems i WHERE o.CustNo = ?1 AND i.OperateNo = o.OperateNO AND i.InOrOut = ?2";

// The two direction values, bound as text against InOrOut.
const std::string Income = "收入", Expense = "支出";

// ISO dates such as 2022-03-31, whose text order matches date order.
std::string iso(const QDate &d) { return d.toString(Qt::ISODate).toStdString(); }

// The raw sums of periods [from, to], income and expense each.
double rawPeriods(sqlite3 *h, const QList<std::pair<QDate, QDate>> &periods)
{
    // One statement is prepared per timed call and reset before each binding. There are two sums
    // per period, so 12 months mean 24 executions.
    return Measure::time([&] {
        RawStatement st(h, ItemsBetween);
        for (const auto &[from, to] : periods) {
            for (const std::string &dir : {Income, Expense}) {
                st.reset();
                st.bindText(1, dir);
                st.bindText(2, iso(from));
                st.bindText(3, iso(to));
                while (st.step())
                    RawStatement::sink += std::uint64_t(st.int64(0));
            }
        }
    });
}

QList<std::pair<QDate, QDate>> quartersOf(const QList<analysis::FinancePeriod> &periods)
{
    QList<std::pair<QDate, QDate>> out;
    for (const analysis::FinancePeriod &p : periods) {
        // Quarter step q starts in month 3q - 2 and ends the day before three months later: step 2
        // of 2022 gives 2022-04-01 to 2022-06-30.
        const QDate from(p.year, p.step * 3 - 2, 1);
        out.append({from, from.addMonths(3).addDays(-1)});
    }
    return out;
}

QList<std::pair<QDate, QDate>> monthsOf(const QList<analysis::FinancePeriod> &periods)
{
    QList<std::pair<QDate, QDate>> out;
    for (const analysis::FinancePeriod &p : periods) {
        // Month step m covers the whole month: step 2 of 2024 gives 2024-02-01 to 2024-02-29.
        const QDate from(p.year, p.step, 1);
        out.append({from, from.addMonths(1).addDays(-1)});
    }
    return out;
}

// With CRM_GRAB_DIR set, saves a picture of the page as it stands there.
void grab(QWidget &w, const char *file)
{
    // Without CRM_GRAB_DIR, nothing is shown and nothing is saved.
    if (qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
        return;
    // The page is shown off-screen only when grabbing, so after the first grab the later kinds
    // load on a page that is already shown.
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    QCoreApplication::processEvents();
    w.grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(QString::fromLatin1(file)));
}

void line(const char *step, const char *variant, const Measure::Result &r)
{
    // variant is appended straight to the step name, giving for example
    // finance_custdetail_busiest_indexed.
    std::printf("%s%s ours_ms=%.1f raw_ms=%.1f ratio=%.2f\n", step, variant, r.oursMs, r.rawMs, r.ratio());
    std::fflush(stdout);
}

void run(int runs, const char *variant)
{
    sqlite3 *h = db::sqlite::handle(db::Connection::get());
    const int y1 = 2022, y2 = 2023;
    {
        analysis::TfrmAllFinanical w;
        w.resize(1200, 800);
        w.InitPeriod();
        w.dxSpinEdit1->setValue(y1);
        w.dxSpinEdit2->setValue(y2);
        const QStringList kinds{analysis::TfrmAllFinanical::twoYearKind(), analysis::TfrmAllFinanical::quarterKind(),
                                analysis::TfrmAllFinanical::monthKind()};
        const char *names[] = {"finance_total_twoyear", "finance_total_quarter", "finance_total_month"};
        const char *pictures[] = {"financial-twoyear.png", "financial-quarter.png", "financial-month.png"};
        // Raw periods in the same order as kinds: the two whole years, then y1's quarters, then
        // y1's months.
        const QList<QList<std::pair<QDate, QDate>>> raw{
            {{QDate(y1, 1, 1), QDate(y1, 12, 31)}, {QDate(y2, 1, 1), QDate(y2, 12, 31)}},
            quartersOf(analysis::quarterPeriods(QDate(y1, 1, 1), QDate(y1, 12, 31))),
            monthsOf(analysis::monthPeriods(QDate(y1, 1, 1), QDate(y1, 12, 31)))};
        for (int k = 0; k < 3; ++k) {
            // Signals are blocked around setText only, so the change of kind itself emits nothing.
            w.dxPickEdit1->blockSignals(true);
            w.dxPickEdit1->setText(kinds[k]);
            w.dxPickEdit1->blockSignals(false);
            // The second year's label and spin edit are visible only for the two-year kind, k ==
            // 0.
            w.Label4->setVisible(k == 0);
            w.dxSpinEdit2->setVisible(k == 0);
            line(names[k], variant,
                 Measure::compare(runs, [&] { return Measure::time([&] { w.LoadFinanceCharts(); }); },
                                  [&] { return rawPeriods(h, raw[k]); }));
            grab(w, pictures[k]);
        }
    }
    {
        // Five years, the whole of the office's items.
        analysis::TfrmFinanicalC w;
        w.resize(1200, 800);
        const QDate from(2019, 1, 1), to(2023, 12, 31);
        w.dxDateEdit1->setDate(from);
        w.dxDateEdit2->setDate(to);
        // The first radio button is paired on the raw side with quartersOf and the second with
        // monthsOf.
        w.FlatRadioButton1->setChecked(true);
        line("finance_custom_quarter_5y", variant,
             Measure::compare(runs, [&] { return Measure::time([&] { w.FlatButton1Click(); }); },
                              [&] { return rawPeriods(h, quartersOf(analysis::quarterPeriods(from, to))); }));
        grab(w, "financialc-quarter.png");
        w.FlatRadioButton2->setChecked(true);
        line("finance_custom_month_5y", variant,
             Measure::compare(runs, [&] { return Measure::time([&] { w.FlatButton1Click(); }); },
                              [&] { return rawPeriods(h, monthsOf(analysis::monthPeriods(from, to))); }));
        grab(w, "financialc-month.png");
    }
}

// The customer with the most items, and the date of the first one.
std::pair<int, QDate> busiestCustomer(sqlite3 *h)
{
    // Counts items per customer through the join, keeps the customer with the most, and returns
    // the earliest ExecDate among that customer's items.
    RawStatement st(h, "SELECT o.CustNo, COUNT(*), MIN(i.ExecDate) FROM OperateItems i JOIN Operates o"
                       " ON o.OperateNO = i.OperateNo GROUP BY o.CustNo ORDER BY 2 DESC LIMIT 1");
    st.step();
    std::printf("# busiest customer: %lld with %lld items from %s\n", (long long)st.int64(0), (long long)st.int64(1),
                st.text(2).c_str());
    // ExecDate is parsed as an ISO date, and the customer number is narrowed to int.
    return {int(st.int64(0)), QDate::fromString(QString::fromStdString(st.text(2)), Qt::ISODate)};
}

void customerPages(int runs, const char *variant, int custNo, const QDate &first)
{
    sqlite3 *h = db::sqlite::handle(db::Connection::get());
    datamodule::TDMOrvane dm;
    dm.tlbCust->open();
    // The customer is located before the pages are built on the same data module.
    dm.tlbCust->locate(u"CustNo"_s, custNo);
    analysis::TfrmCurCustDetail detail(dm);
    detail.resize(1200, 800);
    line("finance_custdetail_busiest", variant,
         Measure::compare(
             runs, [&] { return Measure::time([&] { detail.ShowCustDetail(); }); },
             [&] {
                 return Measure::time([&] {
                     RawStatement sum(h, CustSum);
                     for (const std::string &dir : {Income, Expense}) {
                         sum.reset();
                         sum.bindInt(1, custNo);
                         sum.bindText(2, dir);
                         while (sum.step())
                             RawStatement::sink += std::uint64_t(sum.int64(0));
                     }
                     RawStatement items(h, "SELECT c.CustName_S, o.OperateTitle, i.ExecDate, i.ItemDescription, i.InOrOut,"
                                           " i.ItemSun, i.CurrID, i.RMB FROM Customers c, Operates o, OperateItems i"
                                           " WHERE o.CustNo = c.CustNo AND i.OperateNo = o.OperateNO AND c.CustNo = ?1"
                                           " ORDER BY o.OperateTitle, i.InOrOut, i.ExecDate, i.ItemDescription, i.ItemSun,"
                                           " i.CurrID, i.RMB");
                     items.bindInt(1, custNo);
                     items.readAll();
                 });
             }));
    grab(detail, "curcust-detail.png");

    analysis::TfrmCurCustValue value(dm);
    value.resize(1200, 800);
    // Months from the first item's date up to today. The count depends on the current date, so it
    // is printed.
    const QList<analysis::FinancePeriod> months = analysis::valueMonths(first, QDate::currentDate());
    std::printf("# value page months: %lld\n", (long long)months.size());
    line("finance_custvalue_busiest", variant,
         Measure::compare(
             runs, [&] { return Measure::time([&] { value.ShowCustValue(); }); },
             [&] {
                 return Measure::time([&] {
                     // Only income is summed month by month. Both directions are then summed over
                     // all dates with CustSum.
                     RawStatement m(h, CustMonth);
                     for (const analysis::FinancePeriod &p : months) {
                         m.reset();
                         m.bindInt(1, custNo);
                         m.bindText(2, Income);
                         m.bindInt(3, p.year);
                         m.bindInt(4, p.step);
                         while (m.step())
                             RawStatement::sink += std::uint64_t(m.int64(0));
                     }
                     RawStatement sum(h, CustSum);
                     for (const std::string &dir : {Income, Expense}) {
                         sum.reset();
                         sum.bindInt(1, custNo);
                         sum.bindText(2, dir);
                         while (sum.step())
                             RawStatement::sink += std::uint64_t(sum.int64(0));
                     }
                 });
             }));
    grab(value, "curcust-value.png");
}

} // namespace

void financeBench(const QString &cacheDataFolder, int runs)
{
    // A program folder of our own: the shipped query files beside a copy of the database, so the
    // index below never touches the shared cache.
    QTemporaryDir program;
    const QString data = program.filePath(u"data"_s);
    QDir().mkpath(data);
    const QDir shipped(QStringLiteral(CRM_SOURCE_DIR) + u"/resources/data"_s);
    // The *.SQL query files are copied first, then the database file from the cache folder, so the
    // index created below goes only into the copy.
    for (const QString &f : shipped.entryList({u"*.SQL"_s}, QDir::Files))
        QFile::copy(shipped.filePath(f), data + u'/' + f);
    QFile::copy(QDir(cacheDataFolder).filePath(QString::fromLatin1(db::Connection::DatabaseFileName)),
                QDir(data).filePath(QString::fromLatin1(db::Connection::DatabaseFileName)));
    datamodule::AppPath = program.path() + u'/';
    // Set before any page is built.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); // as the program shows dates

    // Opens the copied database. Every raw handle below comes from this same connection.
    store::openDatabase(data);
    const auto [custNo, first] = busiestCustomer(db::sqlite::handle(db::Connection::get()));
    // Without an index on the dates every period sum reads all the items: one run of each kind
    // of the total analysis (the custom one over five years would take minutes).
    {
        // This page is never shown here. Each kind is loaded once and timed by wall clock.
        analysis::TfrmAllFinanical w;
        w.dxSpinEdit1->setValue(2022);
        w.dxSpinEdit2->setValue(2023);
        for (const QString &kind : {analysis::TfrmAllFinanical::twoYearKind(), analysis::TfrmAllFinanical::quarterKind(),
                                    analysis::TfrmAllFinanical::monthKind()}) {
            w.dxPickEdit1->blockSignals(true);
            w.dxPickEdit1->setText(kind);
            w.dxPickEdit1->blockSignals(false);
            QElapsedTimer t;
            t.start();
            w.LoadFinanceCharts();
            std::printf("finance_total_noindex kind=%s wall_ms=%lld\n", qPrintable(kind), (long long)t.elapsed());
            std::fflush(stdout);
        }
    }
    // The customer pages are first measured before the index exists, with no suffix.
    customerPages(runs, "", custNo, first);

    QElapsedTimer t;
    t.start();
    db::Connection::get().exec(
        u"CREATE INDEX IF NOT EXISTS \"OperateItems_ExecDate\" ON \"OperateItems\" (\"ExecDate\", \"InOrOut\", \"RMB\")"_s);
    std::printf("# index OperateItems (ExecDate, InOrOut, RMB) made in %lld ms\n", (long long)t.elapsed());
    // The total and custom pages are measured only with the index in place. The customer pages run
    // a second time, suffixed _indexed.
    run(runs, "");
    customerPages(runs, "_indexed", custNo, first);
    // The alias is closed here, before the temporary folder that holds the database is removed
    // when program goes out of scope.
    db::Connection::closeAlias();
}
