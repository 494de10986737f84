#include "analysis/AnalysisRules.h"

#include "datamodule/General.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/system/ProgramFiles.h"
#include "platform/system/TextFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <cmath>

using namespace Qt::StringLiterals;

namespace analysis {

namespace {

StatementObserver &observer()
{
    static StatementObserver o;
    return o;
}

void setParams(db::Query &query, const Params &params)
{
    for (const auto &[name, value] : params)
        query.setParam(name, value);
}

} // namespace

void runStatistic(db::Query &query, const QStringList &lines, const Params &params)
{
    query.close();
    query.unprepare();
    query.clearSql();
    for (const QString &line : lines)
        query.addLine(line);
    setParams(query, params);
    query.prepare();
    query.open();
    if (observer())
        observer()(lines, params);
}

void setStatementObserver(StatementObserver o) { observer() = std::move(o); }

QStringList readQueryFile(const QString &relativePath)
{
    QFile file(sys::programFile(datamodule::AppPath, relativePath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw db::Error(u"无法读取查询文件“%1”。"_s.arg(relativePath));
    QTextStream in(&file);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

void runQueryFile(db::Query &query, const QString &relativePath, const Params &params)
{
    const QStringList lines = readQueryFile(relativePath);
    try {
        runStatistic(query, lines, params);
    } catch (const db::Error &e) {
        throw db::Error(u"查询文件“%1”有误：%2"_s.arg(relativePath, e.message()));
    }
}

double sumOf(const db::Query &query, const QString &field)
{
    if (query.isEmpty())
        return 0;
    return query.field(field).asFloat();
}

int countOf(const db::Query &query, const QString &field)
{
    if (query.isEmpty())
        return 0;
    return query.field(field).asInteger();
}

double totalOf(db::Query &query, const QString &field)
{
    double total = 0;
    query.visitColumn(query.fieldIndex(field), [&total](int, const QVariant &v) { total += v.toDouble(); });
    return total;
}

QString quarterMonths(int quarter)
{
    const int first = (quarter - 1) * 3 + 1;
    return u"(%1,%2,%3)"_s.arg(first).arg(first + 1).arg(first + 2);
}

Period defaultPeriod(const QDate &today)
{
    return {today.year() - 1, today.year(), sys::shortDate(today)};
}

} // namespace analysis
