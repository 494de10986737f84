/*
 * Measures the business page of a running main window with a single QElapsedTimer that is
 * restarted before each action. The open time covers the customer locate, a forced repaint and
 * event processing. The step time covers the move to the next business record plus painting, and
 * stepData covers the move alone. Each UI figure is paired with a raw figure from the same sqlite3
 * handle, and medians and maxima are printed at the end.
 */
#include "BusinessPageRun.h"
#include "RawStatement.h"

#include "datamodule/DMOrvane.h"
#include "platform/db/Connection.h"
#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shell/TMainOrvane.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace program {

namespace {

// Upper median: the sorted values 1, 2, 3, 9 give v[2] = 3, and an empty vector gives 0. The
// vector is taken by value, so sorting leaves the caller's copy untouched.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Returns 0 when there are no samples.
double maxOf(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// What the page reads raw: the customer's business records, then the items of one of them.
double rawOpen(sqlite3 *db, qint64 custNo, qint64 operateNo)
{
    QElapsedTimer t;
    t.start();
    // Both statements are prepared inside the timed span, so the raw figures include preparation.
    RawStatement ops(db, "SELECT * FROM Operates WHERE CustNo = ?1 ORDER BY OperateNO");
    ops.bindInt(1, custNo);
    ops.readAll();
    RawStatement items(db, "SELECT * FROM OperateItems WHERE OperateNo = ?1 ORDER BY ItemNo");
    items.bindInt(1, operateNo);
    items.readAll();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

void measureBusinessPage(shell::TMainOrvane &main, datamodule::TDMOrvane &dm)
{
    db::Table &cust = *dm.tlbCust;
    // These eight data-module tables are opened before the page is shown and before any timing.
    for (db::Table *t : {dm.tlbCust, dm.tlbLinkman, dm.tlbOperates, dm.tlbType, dm.tlbOrigin, dm.tlbEvolveType,
                         dm.tlbOperateItems, dm.tlbAlarm})
        t->open();
    main.setTabVisible(u"dxTSCust"_s, true);
    main.setTabVisible(u"dxTSOperate"_s, true);
    main.showPage(u"dxTSOperate"_s);
    QWidget *page = main.pagePanel(u"dxTSOperate"_s);
    // Lets the page build and paint once before the first timed open.
    QCoreApplication::processEvents();

    // Customers with 45..55 business records (the target office's busiest have about 50).
    db::Query pick;
    pick.setSql(u"SELECT CustNo FROM Operates GROUP BY CustNo HAVING COUNT(*) BETWEEN 45 AND 55 LIMIT 20"_s);
    pick.open();
    std::vector<qint64> custNos;
    for (pick.first(); !pick.eof(); pick.next())
        custNos.push_back(pick.field(0).asInteger());
    // With no customer in the range, one zero line is printed and nothing is measured.
    if (custNos.empty()) {
        std::printf("operatepage_customers=0\n");
        return;
    }

    sqlite3 *db = db::sqlite::handle(db::Connection::get());
    std::vector<double> open, openRaw, step, stepData, stepRaw;
    int records = 0;
    QElapsedTimer t;
    for (const qint64 custNo : custNos) {
        t.start();
        // The timer was started just before this locate. The forced repaint and the events it
        // queues are included.
        cust.locate(u"CustNo"_s, custNo);
        page->repaint();
        QCoreApplication::processEvents();
        open.push_back(double(t.nsecsElapsed()) / 1e6);
        records = std::max(records, dm.tlbOperates->recordCount());
        // The raw open uses the OperateNO of whichever business record is current after the
        // locate.
        openRaw.push_back(rawOpen(db, custNo, dm.tlbOperates->field(u"OperateNO"_s).asInteger()));

        // Record to record, the items following.
        for (int i = 1; i < dm.tlbOperates->recordCount(); ++i) {
            t.start();
            dm.tlbOperates->next();
            // stepData is read on the same timer before the repaint, so it measures the move
            // alone, while step also includes the painting.
            stepData.push_back(double(t.nsecsElapsed()) / 1e6);
            page->repaint();
            QCoreApplication::processEvents();
            step.push_back(double(t.nsecsElapsed()) / 1e6);
            const qint64 operateNo = dm.tlbOperates->field(u"OperateNO"_s).asInteger();
            // The timer is restarted after the page work and the field lookup, so the raw figure
            // times only the items statement.
            t.start();
            RawStatement items(db, "SELECT * FROM OperateItems WHERE OperateNo = ?1 ORDER BY ItemNo");
            items.bindInt(1, operateNo);
            items.readAll();
            stepRaw.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    // records is the largest business record count among the picked customers.
    std::printf("operatepage_customers=%zu operatepage_records=%d\n", custNos.size(), records);
    std::printf("operatepage_open_median_ms=%.3f\noperatepage_open_max_ms=%.3f\noperatepage_open_raw_median_ms=%.3f\n",
                median(open), maxOf(open), median(openRaw));
    std::printf("operatepage_step_median_ms=%.3f\noperatepage_step_max_ms=%.3f\noperatepage_step_raw_median_ms=%.3f\n",
                median(step), maxOf(step), median(stepRaw));
    std::printf("operatepage_step_data_median_ms=%.3f\n", median(stepData));
    std::fflush(stdout);
}

} // namespace program
