/*
 * Runs three timed comparisons on one connection: opening the customer table in short-name index
 * order, finding customers by short name, and scrolling customers with their contacts, business
 * records and items following. Each step writes out the SQL a db::Table would issue (tableSelect,
 * rowSelect) and runs it through RawStatement on the connection's sqlite3 handle. Both sides go to
 * Measure::compare with m_runs, and report prints the result. note adds '#' breakdown lines, which
 * appear only when m_breakdown is set. The steps share only m_conn and can run in any order.
 */
#include "Benchmarks.h"
#include "RawStatement.h"

#include "platform/db/Connection.h"
#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/db/Table.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// How many names locateCustomer looks up per run. Times are divided by the number of names
// actually picked, which is smaller when the table has no customers.
constexpr int Lookups = 100;

// Wraps an identifier in double quotes for SQL, so Customers becomes "Customers".
std::string quoted(const QString &ident)
{
    std::string s(1, '"');
    s += ident.toStdString();
    s += '"';
    return s;
}

// The short-name ordering used by the raw statements that stand opposite tables opened on
// idx_name. Callers append rowid to break ties.
const char *const NameOrder = "\"CustName_S\" COLLATE NOCASE";

} // namespace

Benchmarks::Benchmarks(db::Connection &conn, int runs, bool breakdown)
    : m_conn(conn), m_runs(runs), m_breakdown(breakdown)
{
}

// Builds SELECT rowid, then every field of the resolved table, then an optional ?1 filter on
// linkField, then ORDER BY the given terms and rowid. For example, Linkmans.db with order
// {"CustNo"} and link CustNo gives SELECT rowid, "A", "B", ... FROM "<real name>" WHERE "CustNo" =
// ?1 ORDER BY "CustNo", rowid. The orderBy entries are inserted verbatim, so callers pass them
// already quoted.
Benchmarks::Select Benchmarks::tableSelect(const QString &table, const QStringList &orderBy, const QString &linkField) const
{
    Select s;
    // The resolved real name is both used in the SQL and kept in s.table.
    s.table = m_conn.resolveTable(table);
    std::string cols;
    for (const db::FieldDef &d : m_conn.tableFields(s.table))
        cols += ", " + quoted(d.name);
    // rowid comes first, so column 0 of each row is the key and the table's fields start at column
    // 1.
    s.sql = "SELECT rowid" + cols + " FROM " + quoted(s.table);
    if (!linkField.isEmpty())
        s.sql += " WHERE " + quoted(linkField) + " = ?1";
    s.sql += " ORDER BY ";
    for (const QString &o : orderBy)
        s.sql += o.toStdString() + ", ";
    // rowid always closes the order, which gives a total order when the listed terms tie. With an
    // empty orderBy the clause is just ORDER BY rowid.
    s.sql += "rowid";
    return s;
}

void Benchmarks::report(const char *step, const Measure::Result &r) const
{
    std::printf("%s ours_ms=%.3f raw_ms=%.3f ratio=%.2f\n", step, r.oursMs, r.rawMs, r.ratio());
    std::fflush(stdout);
}

void Benchmarks::note(const char *step, const char *what, double ms) const
{
    // Breakdown lines begin with '#' so they stay apart from the key=value result lines.
    std::printf("#   %s %s_ms=%.3f\n", step, what, ms);
    std::fflush(stdout);
}

// --- open the customer table in short-name order -------------------------------------

namespace {

// Reads every field of a dataset's current record, as a window showing it does.
std::uint64_t readCurrent(db::Dataset &ds)
{
    // Counts the non-null fields of the current record: a record with 10 fields, 2 of them null,
    // gives 8.
    std::uint64_t sum = 0;
    for (int i = 0; i < ds.fieldCount(); ++i)
        sum += std::uint64_t(ds.value(i).isNull() ? 0 : 1);
    return sum;
}

// Business records a grid shows at once.
constexpr int ScreenRows = 16;

// Reads every field of the first `limit` rows, as a grid showing them does.
std::uint64_t readAllRows(db::Dataset &ds, int limit = std::numeric_limits<int>::max())
{
    std::uint64_t sum = 0;
    // scrollMasterDetail passes ScreenRows as limit for the business grid. The default reads every
    // view row.
    for (int r = 0; r < std::min(limit, ds.viewRowCount()); ++r)
        for (int i = 0; i < ds.fieldCount(); ++i)
            sum += std::uint64_t(ds.rowValue(r, i).isNull() ? 0 : 1);
    return sum;
}

} // namespace

void Benchmarks::openCustomers()
{
    // Both sides read the keys in index order and the first record whole, which is what an open
    // table shows.
    const std::string keys = "SELECT rowid FROM \"Customers\" ORDER BY " + std::string(NameOrder) + ", rowid";
    const std::string row = rowSelect(u"Customers"_s);
    const auto r = Measure::compare(
        m_runs,
        [&] {
            // A fresh Table is built and its index set outside the timed lambda, so each run times
            // only open() from closed plus the read of the current record.
            db::Table t(u"Customers.db"_s);
            t.setIndexName(u"idx_name"_s);
            return Measure::time([&] {
                t.open();
                RawStatement::sink += readCurrent(t);
            });
        },
        [&] {
            return Measure::time([&] {
                // On the raw side, preparing both statements is inside the timed block.
                RawStatement st(db::sqlite::handle(m_conn), keys);
                std::vector<std::int64_t> ids;
                while (st.step())
                    ids.push_back(st.int64(0));
                RawStatement first(db::sqlite::handle(m_conn), row);
                // An empty table leaves ids empty, and the row read is skipped, so the raw side
                // then times only the key scan.
                if (!ids.empty()) {
                    first.bindInt(1, ids.front());
                    first.readAll();
                }
            });
        });
    report("open_customers", r);
    // Closing is timed only with breakdown on. Each iteration opens a new table untimed, times
    // close() alone, and the median is printed.
    if (!m_breakdown)
        return;
    std::vector<double> close;
    for (int i = 0; i < m_runs; ++i) {
        db::Table t(u"Customers.db"_s);
        t.setIndexName(u"idx_name"_s);
        t.open();
        close.push_back(Measure::time([&] { t.close(); }));
    }
    note("open_customers", "ours_close", Measure::median(close));
}

std::string Benchmarks::rowSelect(const QString &table) const
{
    std::string cols;
    for (const db::FieldDef &d : m_conn.tableFields(table))
        cols += (cols.empty() ? "" : ", ") + quoted(d.name);
    return "SELECT " + cols + " FROM " + quoted(table) + " WHERE rowid = ?1";
}

// --- find a customer by short name ---------------------------------------------------

void Benchmarks::locateCustomer()
{
    // Names spread over the whole index.
    std::vector<std::string> all;
    {
        // Every short name in index order, read once and untimed, as the pool the lookups are
        // picked from.
        RawStatement st(db::sqlite::handle(m_conn), "SELECT CustName_S FROM Customers ORDER BY CustName_S COLLATE NOCASE, rowid");
        while (st.step())
            all.push_back(st.text(0));
    }
    std::vector<std::string> names;
    std::vector<QString> qnames;
    for (int i = 0; i < Lookups && !all.empty(); ++i) {
        // Pick i is at index (i*7919 + 13) mod size. With 1000 names, i = 0, 1, 2 give 13, 932 and
        // 851. Repeats are possible, and an empty table gives no picks.
        names.push_back(all[(size_t(i) * 7919 + 13) % all.size()]);
        qnames.push_back(QString::fromStdString(names.back()));
    }
    // Each side's run time is divided by this count, so the report is in milliseconds per lookup.
    const double count = double(names.size());

    db::Table t(u"Customers.db"_s);
    t.setIndexName(u"idx_name"_s);
    // One table, opened once and untimed, serves both comparisons below. Each locate or findKey
    // moves its current record.
    t.open();
    // The same work raw: the first row of that name in index order, found on the index, read whole.
    const std::string seekSql = "SELECT rowid FROM \"Customers\" WHERE CustName_S = ?1 COLLATE NOCASE ORDER BY "
                                + std::string(NameOrder) + ", rowid LIMIT 1";
    const std::string row = rowSelect(u"Customers"_s);
    // The raw lambda is the raw side of both comparisons. Its two statements are prepared once per
    // run and reset after each name so they can be bound again.
    const auto raw = [&] {
        return Measure::time([&] {
                   RawStatement seek(db::sqlite::handle(m_conn), seekSql), read(db::sqlite::handle(m_conn), row);
                   for (const std::string &n : names) {
                       seek.bindText(1, n);
                       // A name that finds no row throws and ends the benchmark. A failed locate
                       // or findKey does the same on the other side.
                       if (!seek.step())
                           throw std::runtime_error("raw seek found nothing for " + n);
                       read.bindInt(1, seek.int64(0));
                       read.readAll();
                       seek.reset();
                       read.reset();
                   }
               })
               / count;
    };

    const auto located = Measure::compare(
        m_runs,
        [&] {
            return Measure::time([&] {
                       for (const QString &n : qnames) {
                           if (!t.locate(u"CustName_S"_s, n, {true, false}))
                               throw std::runtime_error("locate found nothing for " + n.toStdString());
                           RawStatement::sink += readCurrent(t);
                       }
                   })
                   / count;
        },
        raw);
    report("locate_customer", located);

    // The way the find window seeks: on the short-name index, with the controls frozen.
    const auto found = Measure::compare(
        m_runs,
        [&] {
            return Measure::time([&] {
                       for (const QString &n : qnames) {
                           // The guard is scoped to one name, so it is released at the end of each
                           // iteration, after the record has been read.
                           db::Dataset::ControlsGuard freeze(t);
                           if (!t.findKey({n}))
                               throw std::runtime_error("findKey found nothing for " + n.toStdString());
                           RawStatement::sink += readCurrent(t);
                       }
                   })
                   / count;
        },
        raw);
    report("findkey_customer", found);
}

// --- move through customers with contacts, business records and items following ----------

void Benchmarks::scrollMasterDetail(int wanted)
{
    // Linked the way the data module links them.
    db::Table cust(u"Customers.db"_s);
    cust.setIndexName(u"idx_name"_s);
    db::Table linkman(u"Linkmans.db"_s);
    linkman.setIndexName(u"CustNo"_s);
    // Each detail table names its master. Items hangs off operates, not cust, which puts three
    // linked levels under the customer.
    linkman.setMaster(&cust, u"CustNO"_s);
    db::Table operates(u"Operates.db"_s);
    operates.setIndexName(u"CustNo"_s);
    operates.setMaster(&cust, u"CustNo"_s);
    operates.setExclusive(true);
    db::Table items(u"OperateItems.DB"_s);
    items.setIndexName(u"OperateNo"_s);
    items.setMaster(&operates, u"OperateNo"_s, u"OperateNO"_s);
    cust.open();
    linkman.open();
    operates.open();
    items.open();

    // Customers spread over the whole index (not the first n), in index order.
    const int count = cust.recordCount();
    // Steps are capped at count - 1. With 1001 customers and 300 wanted, steps is 300; with 5
    // customers it is 4. With zero or one customer the step throws.
    const int steps = std::min(wanted, count - 1);
    if (steps <= 0)
        throw std::runtime_error("too few customers to scroll");
    std::vector<int> rows;
    std::vector<std::int64_t> custRowids, custNos;
    const int custNoField = cust.fieldIndex(u"CustNo"_s);
    for (int i = 1; i <= steps; ++i) {
        // Row i*(count-1)/steps spreads the targets so the last one is the last row. With count
        // 1001 and 4 steps, the rows are 250, 500, 750 and 1000. The qint64 product cannot
        // overflow int, and row 0 is never a target.
        const int row = int(qint64(i) * (count - 1) / steps);
        rows.push_back(row);
        custNos.push_back(cust.rowValue(row, custNoField).toLongLong());
    }
    {
        // The raw side addresses customers by rowid. Each rowid is looked up here once, untimed,
        // from the CustNo read through the table.
        RawStatement st(db::sqlite::handle(m_conn), "SELECT rowid FROM \"Customers\" WHERE CustNo = ?1");
        for (const std::int64_t no : custNos) {
            st.bindInt(1, no);
            st.step();
            custRowids.push_back(st.int64(0));
            st.reset();
        }
    }

    // Per customer, both sides read: the customer whole, every contact whole, the keys of its
    // business records and the first screen of them whole, and every item of the first record
    // whole: what the customer page and the business page show.
    const std::string custRow = rowSelect(u"Customers"_s);
    const Select linkSel = tableSelect(u"Linkmans.db"_s, {u"\"CustNo\""_s}, u"CustNo"_s);
    const Select opSel = tableSelect(u"Operates.db"_s, {u"\"CustNo\""_s}, u"CustNo"_s);
    const Select itemSel = tableSelect(u"OperateItems.DB"_s, {u"\"OperateNo\""_s}, u"OperateNo"_s);
    const int opNoField = operates.fieldIndex(u"OperateNO"_s);

    // Row counts summed per run on each side. After timing they are compared, which shows that
    // both paths read the same data.
    struct Rows {
        std::int64_t linkmans = 0, operates = 0, items = 0;
        bool operator==(const Rows &) const = default;
    };
    Rows oursRows, rawRows;
    std::vector<double> oursSteps, rawSteps;

    const auto ours = [&] {
        // Every run starts from the first customer, so all runs make the same moves.
        cust.first();
        oursRows = {};
        oursSteps.clear();
        double total = 0;
        for (const int row : rows) {
            // Only the move and the reads are timed. The record counts are taken afterwards.
            const double ms = Measure::time([&] {
                cust.moveTo(row);
                RawStatement::sink += readCurrent(cust) + readAllRows(linkman) + readAllRows(items);
                // The business grid reads only its first ScreenRows rows, plus the OperateNO field
                // of the current record.
                if (!operates.isEmpty())
                    RawStatement::sink += readAllRows(operates, ScreenRows)
                                          + std::uint64_t(operates.value(opNoField).toLongLong());
            });
            oursRows.linkmans += linkman.recordCount();
            oursRows.operates += operates.recordCount();
            oursRows.items += items.recordCount();
            oursSteps.push_back(ms);
            total += ms;
        }
        return total;
    };
    const auto raw = [&] {
        rawRows = {};
        rawSteps.clear();
        // The four statements are prepared once per run, outside the per-customer timing, and each
        // is reset after use.
        RawStatement c(db::sqlite::handle(m_conn), custRow), l(db::sqlite::handle(m_conn), linkSel.sql), o(db::sqlite::handle(m_conn), opSel.sql),
            it(db::sqlite::handle(m_conn), itemSel.sql);
        double total = 0;
        for (size_t i = 0; i < custNos.size(); ++i) {
            const double ms = Measure::time([&] {
                c.bindInt(1, custRowids[i]);
                c.readAll();
                c.reset();
                l.bindInt(1, custNos[i]);
                rawRows.linkmans += l.readAll();
                l.reset();
                o.bindInt(1, custNos[i]);
                std::vector<std::int64_t> ids;
                std::int64_t opNo = -1;
                // Every business record key is stepped. Only the first ScreenRows rows are read
                // whole, and column 1 of the first row, the first field after rowid, supplies
                // opNo.
                while (o.step()) {
                    ids.push_back(o.int64(0));
                    if (ids.size() <= size_t(ScreenRows))
                        RawStatement::sink += o.readRow();
                    if (ids.size() == 1)
                        opNo = o.int64(1);
                }
                o.reset();
                rawRows.operates += std::int64_t(ids.size());
                // A customer with no business records reads no items.
                if (!ids.empty()) {
                    it.bindInt(1, opNo);
                    rawRows.items += it.readAll();
                    it.reset();
                }
            });
            rawSteps.push_back(ms);
            total += ms;
        }
        return total;
    };
    const auto r = Measure::compare(m_runs, ours, raw);
    // Different sums mean the two paths read different rows. The step then throws before any
    // result is printed.
    if (!(oursRows == rawRows))
        throw std::runtime_error("the scroll read different rows through the data layer and raw");
    char step[64];
    std::snprintf(step, sizeof step, "scroll_%d_customers", steps);
    report(step, r);
    // Per-customer averages: each total divided by steps.
    report("scroll_step", {r.oursMs / steps, r.rawMs / steps});
    // oursSteps and rawSteps are cleared at the start of every run, so the percentile comes from
    // the last run of each side.
    std::sort(oursSteps.begin(), oursSteps.end());
    std::sort(rawSteps.begin(), rawSteps.end());
    // The index is size*95/100, clamped to the last element. 300 sorted steps give index 285; 10
    // give index 9.
    const auto p95 = [](const std::vector<double> &v) { return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * 95 / 100)]; };
    report("scroll_step_p95", {p95(oursSteps), p95(rawSteps)});
    if (m_breakdown) {
        std::printf("#   scroll rows read per run: contacts=%lld business=%lld items=%lld\n",
                    static_cast<long long>(rawRows.linkmans), static_cast<long long>(rawRows.operates),
                    static_cast<long long>(rawRows.items));
    }
}
