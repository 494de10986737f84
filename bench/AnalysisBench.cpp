/*
 * Times the customer value and customer relationship analysis pages, kind by kind, on a temporary
 * program folder that holds the shipped .sql query files. analysisBench sets each page's kind and
 * years and gives kind() a load callback. kind() runs the callback once with a statement observer
 * that records every statement and its parameters. It then times repeated loads and compares each
 * recorded statement run through db::Query (runOurs) with its translated SQL stepped raw (runRaw).
 * Each kind prints one key=value line, plus a worst-statement line when a statement qualifies.
 */
#include "AnalysisBench.h"
#include "Measure.h"
#include "RawStatement.h"

#include "analysis/AnalysisRules.h"
#include "analysis/TfrmAllCRM.h"
#include "analysis/TfrmCustTotalValue.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "platform/db/Connection.h"
#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// One recorded statement: its SQL lines and named parameters exactly as the observer got them.
// runOurs and runRaw both replay it.
struct Statement {
    QStringList lines;
    analysis::Params params;
};

// Every row and column of a query as a view reads them.
std::uint64_t readAll(db::Query &q)
{
    std::uint64_t sum = 0;
    for (int r = 0; r < q.viewRowCount(); ++r)
        for (int i = 0; i < q.fieldCount(); ++i)
            sum += q.rowValue(r, i).isNull() ? 0 : 1;
    return sum;
}

double runRaw(const Statement &s)
{
    // The SQL is translated once, outside the timed block, so the raw time covers only preparing,
    // binding and stepping.
    const db::TranslatedSql t = db::translateSql(s.lines.join(u'\n'));
    return Measure::time([&] {
        RawStatement st(db::sqlite::handle(db::Connection::get()), t.sql.toStdString());
        // Parameters bind by position, i + 1 (SQLite indices start at 1), in the order
        // translateSql lists their names. Each name is matched case-insensitively against
        // s.params, and the last match wins.
        for (int i = 0; i < t.paramNames.size(); ++i) {
            QVariant v;
            for (const auto &[name, value] : s.params)
                if (name.compare(t.paramNames.at(i), Qt::CaseInsensitive) == 0)
                    v = value;
            // Only Int values bind as integers. Every other value binds as text through toString,
            // and that includes a name with no match, which leaves an invalid QVariant.
            if (v.typeId() == QMetaType::Int)
                st.bindInt(i + 1, v.toInt());
            else
                st.bindText(i + 1, v.toString().toStdString());
        }
        st.readAll();
    });
}

double runOurs(const Statement &s)
{
    // The query object is made once, outside the timed lambda, and reused by every run.
    db::Query q;
    return Measure::time([&] {
        analysis::runStatistic(q, s.lines, s.params);
        RawStatement::sink += readAll(q);
    });
}

// Loads a kind once for its statements, then times the whole load (wall clock: charts paint on
// worker threads too) and each statement beside raw.
void kind(const char *name, int runs, const std::function<void()> &load, QWidget *page)
{
    std::vector<Statement> statements;
    // The observer is installed only around the first load, so statements gets one entry per
    // statement that a single load issues.
    analysis::setStatementObserver([&](const QStringList &lines, const analysis::Params &params) {
        statements.push_back({lines, params});
    });
    load(); // warms the page cache
    // The observer is removed before the timed loads, so repeated runs add no further statements.
    analysis::setStatementObserver({});
    // A picture of the kind on the office's data, for review.
    if (const QString dir = qEnvironmentVariable("CRM_SCREENSHOTS"); !dir.isEmpty())
        page->grab().save(dir + u"/bench-"_s + QString::fromLatin1(name) + u".png"_s);
    std::vector<double> loads, loadsCpu;
    // Each run records two times for the same call, in milliseconds: CPU time from Measure::time
    // and wall time from the QElapsedTimer.
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        loadsCpu.push_back(Measure::time(load));
        loads.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    double worst = 0, oursTotal = 0, rawTotal = 0;
    size_t worstAt = 0;
    for (size_t i = 0; i < statements.size(); ++i) {
        const Measure::Result r = Measure::compare(runs, [&] { return runOurs(statements[i]); },
                                                   [&] { return runRaw(statements[i]); });
        oursTotal += r.oursMs;
        rawTotal += r.rawMs;
        // Example: ours 0.3 ms against raw 0.1 ms gives ratio 3 and can become the worst. A
        // statement with raw 0.04 ms is passed over whatever its ratio.
        if (r.rawMs > 0.05 && r.ratio() > worst) { // sub-50µs statements measure noise
            worst = r.ratio();
            worstAt = i;
        }
    }
    // Load times are medians over the runs. The overall ratio prints as 0 when the raw total is 0,
    // so there is no division by zero.
    std::printf("analysis_%s load_ms=%.0f load_cpu_ms=%.0f statements=%zu ours_ms=%.1f raw_ms=%.1f ratio=%.2f worst_statement_ratio=%.2f\n",
                name, Measure::median(loads), Measure::median(loadsCpu), statements.size(), oursTotal, rawTotal,
                rawTotal > 0 ? oursTotal / rawTotal : 0, worst);
    // The worst line prints only when some statement qualified. Its SQL is joined on spaces,
    // whitespace-collapsed and cut to 160 characters.
    if (!statements.empty() && worst > 0)
        std::printf("#   worst: %s\n", qPrintable(statements[worstAt].lines.join(u' ').simplified().left(160)));
    std::fflush(stdout);
}

} // namespace

void analysisBench(const QString &programFolder, int runs)
{
    Q_UNUSED(programFolder);
    // The query files come from the sources, as a new installation's data folder has them.
    QTemporaryDir app;
    QDir().mkpath(app.filePath(u"data"_s));
    for (const QString &file : QDir(QStringLiteral(CRM_SOURCE_DIR) + u"/resources/data"_s).entryList({u"*.sql"_s}))
        QFile::copy(QStringLiteral(CRM_SOURCE_DIR) + u"/resources/data/"_s + file, app.filePath(u"data/"_s + file));
    // Points AppPath at the temporary folder with the copied query files. It is set before the
    // data module and the pages below are constructed.
    datamodule::AppPath = app.path() + u'/';

    datamodule::TDMOrvane dm;
    analysis::TfrmCustTotalValue value(dm);
    analysis::TfrmAllCRM crm(dm);
    // Both pages get 1200x800 and are shown with WA_DontShowOnScreen, so they lay out and paint
    // without a window appearing.
    for (QWidget *w : {static_cast<QWidget *>(&value), static_cast<QWidget *>(&crm)}) {
        w->resize(1200, 800);
        w->setAttribute(Qt::WA_DontShowOnScreen);
        w->show();
    }
    const int year = 2022;
    const std::pair<const char *, QString> valueKinds[] = {{"value_annual", analysis::TfrmCustTotalValue::AnnualKind},
                                                          {"value_two_years", analysis::TfrmCustTotalValue::TwoYearKind},
                                                          {"value_quarters", analysis::TfrmCustTotalValue::QuarterKind}};
    for (const auto &[name, k] : valueKinds) {
        // The blocker lives for the whole loop iteration, kind() included. The pick edit therefore
        // emits no signals while the kind is set or while the loads run.
        QSignalBlocker block(value.dxPickEdit1);
        value.dxPickEdit1->setCurrentText(k);
        value.dxSpinEdit1->setValue(year);
        value.dxSpinEdit2->setValue(year + 1);
        // Each load rebuilds the charts, processes pending events and grabs the page, so painting
        // falls inside both the CPU and the wall timing.
        kind(name, runs, [&] {
            value.LoadRankingCharts();
            value.ShowStatistics();
            QCoreApplication::processEvents();
            value.grab();
        }, &value);
    }
    const std::pair<const char *, QString> crmKinds[] = {{"crm_origin", analysis::TfrmAllCRM::OriginKind},
                                                        {"crm_quarter_origin", analysis::TfrmAllCRM::QuarterOriginKind},
                                                        {"crm_type", analysis::TfrmAllCRM::TypeKind},
                                                        {"crm_level", analysis::TfrmAllCRM::LevelKind},
                                                        {"crm_district", analysis::TfrmAllCRM::DistrictKind}};
    // These four spin edits are set once, before the loop, so every relationship kind loads with
    // the same values in them.
    crm.dxSpinEdit3->setValue(2021);
    crm.dxSpinEdit4->setValue(11);
    crm.dxSpinEdit5->setValue(2023);
    crm.dxSpinEdit6->setValue(2);
    for (const auto &[name, k] : crmKinds) {
        QSignalBlocker block(crm.dxPickEdit1);
        crm.dxPickEdit1->setCurrentText(k);
        crm.dxSpinEdit1->setValue(year);
        crm.dxSpinEdit2->setValue(year + 1);
        kind(name, runs, [&] {
            crm.LoadRelationCharts();
            QCoreApplication::processEvents();
            crm.grab();
        }, &crm);
    }
}
