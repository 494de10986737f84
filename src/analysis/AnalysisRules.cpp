/*
 * Runs analysis statements on a db::Query and reads figures from the result. runQueryFile reads a
 * UTF-8 query file from the program folder through readQueryFile and hands its lines to
 * runStatistic. runStatistic resets the query, sets the named parameters, opens it and then
 * reports the statement to the process-wide observer if one is set. The remaining helpers read
 * first-row or whole-column values and build quarter lists and the default period.
 */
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
#include <QStringDecoder>
#include <cmath>

using namespace Qt::StringLiterals;

namespace analysis {

namespace {

// A function-local static, created on first use; one observer serves every query in the process.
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
    // The observer is called only after open returns, so a statement that throws is never
    // reported.
    if (observer())
        observer()(lines, params);
}

void setStatementObserver(StatementObserver o) { observer() = std::move(o); }

QStringList readQueryFile(const QString &relativePath)
{
    const QString path = sys::programFile(datamodule::AppPath, relativePath);
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(u"无法读取查询文件“%1”：%2"_s.arg(shown, QFileInfo::exists(path) ? file.errorString() : u"文件不存在"_s));
    const QByteArray bytes = file.readAll();
    // ConvertInitialBom drops a leading byte-order mark. NUL bytes decode without error, so they
    // are checked for separately.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError() || bytes.contains('\0'))
        throw db::Error(u"查询文件“%1”已经损坏（不是 UTF-8 文本）。"_s.arg(shown));
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // A final newline leaves an empty last element, which is dropped so the list holds only the
    // file's lines.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    // Without a statement the engine would have nothing to run and say something unrelated.
    const bool hasStatement = std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        const QString t = line.trimmed();
        return !t.isEmpty() && !t.startsWith(u"--"_s);
    });
    if (!hasStatement)
        throw db::Error(u"查询文件“%1”是空的，没有查询语句。"_s.arg(shown));
    return lines;
}

void runQueryFile(db::Query &query, const QString &relativePath, const Params &params)
{
    const QStringList lines = readQueryFile(relativePath);
    try {
        runStatistic(query, lines, params);
    } catch (const db::Error &e) {
        // The engine's message is wrapped with the file's path so the reader sees which query file
        // failed.
        throw db::Error(u"查询文件“%1”有误：%2"_s.arg(QDir::toNativeSeparators(sys::programFile(datamodule::AppPath, relativePath)), e.message()));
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
    // Example: quarter 2 gives first = 4, so the result is "(4,5,6)".
    const int first = (quarter - 1) * 3 + 1;
    return u"(%1,%2,%3)"_s.arg(first).arg(first + 1).arg(first + 2);
}

Period defaultPeriod(const QDate &today)
{
    return {today.year() - 1, today.year(), sys::shortDate(today)};
}

} // namespace analysis
