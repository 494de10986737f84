#include "analysis/FinanceQueryFile.h"

#include "datamodule/General.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace analysis {

QString queryFilePath(const QString &relativePath)
{
    QString rel = relativePath;
    rel.replace(u'\\', u'/');
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    const QString exact = crm::AppPath + rel;
    if (QFileInfo(exact).isFile())
        return exact;
    // Files copied from elsewhere may differ in case ("ALLFinanical.sql").
    const QFileInfo wanted(exact);
    const QDir folder = wanted.dir();
    for (const QString &entry : folder.entryList(QDir::Files)) {
        if (entry.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return QString();
}

void runQueryFile(db::Query &query, const QString &relativePath, const QVariantMap &params)
{
    const QString path = queryFilePath(relativePath);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw db::Error(u"无法读取查询文件“%1”。"_s.arg(relativePath));
    QStringList lines;
    while (!file.atEnd())
        lines << QString::fromUtf8(file.readLine()).trimmed();
    query.close();
    query.unprepare();
    query.setSql(lines);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.setParam(it.key(), it.value());
    query.prepare();
    query.open();
}

QVariant firstRowValue(db::Query &query, const QString &field)
{
    if (!query.isActive() || query.isEmpty())
        return QVariant();
    query.first();
    return query.field(field).value();
}

double queryFileTotal(db::Query &query, const QString &relativePath, const QVariantMap &params)
{
    runQueryFile(query, relativePath, params);
    const QVariant total = firstRowValue(query, u"Total"_s);
    return total.isNull() ? 0.0 : total.toDouble();
}

} // namespace analysis
