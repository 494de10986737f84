/*
 * Times each find-window search two ways: through the data layer's Query, opened and read only as
 * far as a grid's first screen, and as the translated SQL stepped on the raw sqlite handle to its
 * last row. Each case builds its statement once from a kind and conditions. Measure::compare then
 * runs both lambdas `runs` times, and the printed line flags cases whose row counts disagree. One
 * Query is reused by every case and closed at the end. The repeat-keyword statement runs last with
 * the same pairing.
 */
#include "FindBench.h"
#include "Measure.h"
#include "RawStatement.h"

#include "customers/FindStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"

#include <sqlite3.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Rows the find window's grid shows at once.
constexpr int ScreenRows = 20;

// One named search: the kind and conditions handed to customers::findStatement.
struct Case
{
    const char *name;
    customers::FindKind kind;
    customers::FindConditions conditions;
};

// The statement raw: translated as the data layer translates it, its values bound by position.
double runRaw(db::Connection &conn, const customers::FindStatement &statement, int &rows)
{
    // Translation happens outside the timed lambda, so only preparing, binding and stepping are
    // measured.
    const db::TranslatedSql t = db::translateSql(statement.sql);
    return Measure::time([&] {
        RawStatement st(db::sqlite::handle(conn), t.sql.toStdString());
        for (int i = 0; i < t.paramNames.size(); ++i) {
            QVariant v;
            // Each positional name is matched case-insensitively against the named parameters; if
            // several keys match, the last one wins.
            for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
                if (it.key().compare(t.paramNames.at(i), Qt::CaseInsensitive) == 0)
                    v = it.value();
            // Dates are bound as ISO text, e.g. QDate(2021, 1, 1) becomes "2021-01-01"; every
            // other value is bound as its toString().
            const QString text = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
            // Positions passed to bindText count from 1, hence i + 1.
            st.bindText(i + 1, text.toStdString());
        }
        rows = st.readAll();
    });
}

double runOurs(db::Query &query, const customers::FindStatement &statement, int &rows)
{
    // loadStatement puts the statement on the shared query before each open, so every run repeats
    // the full load and open.
    return Measure::time([&] {
        customers::loadStatement(query, statement);
        query.open();
        rows = query.recordCount();
        std::uint64_t sum = 0;
        // Only the first min(rows, ScreenRows) rows are read: with 7 matches all 7 are read, with
        // 500 only 20.
        for (int r = 0; r < std::min(rows, ScreenRows); ++r)
            for (int f = 0; f < query.fieldCount(); ++f)
                sum += query.rowValue(r, f).isNull() ? 0 : 1;
        // Adding the count to the shared sink makes the field reads a used result.
        RawStatement::sink += sum;
    });
}

} // namespace

void findBench(db::Connection &conn, int runs)
{
    using enum customers::FindKind;
    // Each kind runs once with empty conditions and once or twice with a single field filled.
    const Case cases[] = {
        {"find_customers_empty", Customer, {}},
        {"find_customers_name", Customer, {.first = u"科技"_s}},
        {"find_business_empty", Business, {}},
        {"find_business_origin", Business, {.first = u"展会"_s}},
        {"find_business_dates", Business, {.startDate = QDate(2021, 1, 1), .endDate = QDate(2021, 12, 31)}},
        {"find_items_empty", Item, {}},
        {"find_items_title", Item, {.first = u"CIS"_s}},
        {"find_items_description", Item, {.second = u"设计"_s}},
        {"find_contacts_empty", Contact, {}},
        {"find_contacts_name", Contact, {.first = u"伟"_s}},
        {"find_contacts_phone", Contact, {.second = u"010-2"_s}},
    };
    db::Query query;
    for (const Case &c : cases) {
        const customers::FindStatement statement = customers::findStatement(c.kind, c.conditions);
        int ours = 0, raw = 0;
        const auto r = Measure::compare(runs, [&] { return runOurs(query, statement, ours); },
                                        [&] { return runRaw(conn, statement, raw); });
        // " ROWS DIFFER" is appended when the two paths report different counts.
        std::printf("%s ours_ms=%.3f raw_ms=%.3f ratio=%.2f rows=%d%s\n", c.name, r.oursMs, r.rawMs, r.ratio(), ours,
                    ours == raw ? "" : " ROWS DIFFER");
    }
    {
        // The duplicate check is printed without comparing its row counts.
        const customers::FindStatement statement = customers::repeatStatement(u"科"_s);
        int ours = 0, raw = 0;
        const auto r = Measure::compare(runs, [&] { return runOurs(query, statement, ours); },
                                        [&] { return runRaw(conn, statement, raw); });
        std::printf("find_repeat_keyword ours_ms=%.3f raw_ms=%.3f ratio=%.2f rows=%d\n", r.oursMs, r.rawMs, r.ratio(),
                    ours);
    }
    query.close();
}
