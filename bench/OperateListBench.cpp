/*
 * Measures the business list window. First it times "刷新" up to the painted screen, against the
 * same statement stepped raw on the sqlite handle with the two dates bound. It then splits one
 * refresh into opening the statement and repainting the grid, and times the statement opened on a
 * Query bound to no view. It also times grouping by the first column, and can save a screenshot of
 * the grouped page. The window is shown and events are processed, so a widget application must be
 * running.
 */
#include "OperateListBench.h"

#include "Measure.h"
#include "RawStatement.h"

#include "business/OperateListRules.h"
#include "business/TfrmOperateList.h"
#include "datamodule/DMOrvane.h"
#include "platform/db/Connection.h"
#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/GroupedGrid.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTreeView>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The statement with its three parameters bound as the list binds them, run straight on the
// handle, every row and column read.
double rawRefresh(sqlite3 *handle, const std::string &sql, const std::string &from, const std::string &to)
{
    // Dates are bound at positions 1 and 2, then every row is read. The list paints only its first
    // screen.
    return Measure::time([&] {
        RawStatement s(handle, sql);
        s.bindText(1, from);
        s.bindText(2, to);
        s.readAll();
    });
}

} // namespace

void operateListBench(int runs)
{
    // Set before the data module and window are built, so dates and numbers format as in the
    // program.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); // as the program runs
    datamodule::TDMOrvane dm;
    business::TfrmOperateList list(dm);
    list.resize(1200, 700);
    list.show();
    // From 1900-01-01 to today, so the range covers every record.
    const QDate from(1900, 1, 1), to = QDate::currentDate();
    list.dxDateEdit1->setDate(from);
    list.dxDateEdit2->setDate(to);
    // Lets the window lay out and paint once, so the first timed run does not pay for that.
    QCoreApplication::processEvents();

    // "刷新" to the painted first screen: the statement, the count, the grid and its sort.
    const Measure::Run ours = [&] {
        return Measure::time([&] {
            list.refresh();
            list.repaint();
            QCoreApplication::processEvents();
        });
    };
    // Translated once, outside the timing, from the same statement the list uses for
    // OperateListChoice::All.
    const std::string sql = db::translateSql(business::operateListStatement(business::OperateListChoice::All)).sql.toStdString();
    sqlite3 *handle = db::sqlite::handle(db::Connection::get());
    const Measure::Run raw = [&] {
        return rawRefresh(handle, sql, from.toString(Qt::ISODate).toStdString(), to.toString(Qt::ISODate).toStdString());
    };
    const Measure::Result r = Measure::compare(runs, ours, raw);
    // The row count is taken from the data module's query after the last refresh.
    std::printf("operatelist_refresh ours_ms=%.1f raw_ms=%.1f ratio=%.2f rows=%d (first screen painted; raw reads every row)\n",
                r.oursMs, r.rawMs, r.ratio(), dm.QryOperateList->recordCount());

    {
        const double open = Measure::time([&] {
            // The data module is refreshed directly, so the open is timed apart from the paint
            // that follows.
            business::refreshOperateList(dm, from, to, business::OperateListChoice::All);
        });
        const double paint = Measure::time([&] {
            list.repaint();
            QCoreApplication::processEvents();
        });
        // A separate Query with the same statement and dates, attached to no grid or view.
        db::Query bare;
        bare.setSql(business::operateListStatement(business::OperateListChoice::All));
        bare.setParam(u"StartTime"_s, from);
        bare.setParam(u"EndTime"_s, to);
        const double bareOpen = Measure::time([&] { bare.open(); });
        std::printf("#   the same statement opened without a view: %.1f ms\n", bareOpen);
        std::printf("#   operatelist_refresh: statement opened %.1f ms, then the grid rebuilt and painted %.1f ms\n", open, paint);
    }
    // Grouped by customer: every row's name and amounts are read for the groups and sums.
    std::vector<double> grouping;
    // Each pass groups by column 0, paints, then ungroups, so every pass starts from the flat
    // list.
    for (int i = 0; i < runs; ++i)
        grouping.push_back(Measure::time([&] {
            list.dxDBGridOperateList->groupBy(0);
            list.repaint();
            QCoreApplication::processEvents();
            list.dxDBGridOperateList->clearGrouping();
        }));
    // Only oursMs is set here; the raw side is zero and is not printed.
    const Measure::Result grouped{Measure::median(grouping), 0};
    std::printf("operatelist_group_by_customer ours_ms=%.1f (grouped, summed and painted, then ungrouped)\n", grouped.oursMs);
    std::fflush(stdout);

    // Not a figure: the page grouped by customer, to look at (CRM_GRAB_DIR=<folder>).
    if (const QString dir = qEnvironmentVariable("CRM_GRAB_DIR"); !dir.isEmpty()) {
        // The range starts at 2019-01-01. After collapseAll, only the first three customer groups
        // are expanded for the picture.
        list.dxDateEdit1->setDate(QDate(2019, 1, 1));
        list.refresh();
        list.dxDBGridOperateList->groupBy(0);
        list.dxDBGridOperateList->collapseAll();
        QTreeView *view = list.dxDBGridOperateList->view();
        for (int group = 0; group < 3; ++group)
            view->expand(view->model()->index(group, 0));
        view->scrollToTop();
        QCoreApplication::processEvents();
        list.grab().save(dir + u"/operatelist-by-customer.png"_s);
    }
}
