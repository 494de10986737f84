#pragma once
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace db { class Query; }

namespace analysis {

// A query file of the program folder, named the Windows way ("data\ALLFinanical.SQL"), as a
// full path; the file name matches without regard to case. Empty when there is no such file.
QString queryFilePath(const QString &relativePath);

// Reads the file's SQL line by line into the query (replacing its text), sets the parameters by
// name and opens it. A missing or unreadable file is a db::Error.
void runQueryFile(db::Query &query, const QString &relativePath, const QVariantMap &params);

// The field of the first row after runQueryFile; null when there is no row.
QVariant firstRowValue(db::Query &query, const QString &field);

// A sum the file returns in "Total": 0 when it is null or there is no row.
double queryFileTotal(db::Query &query, const QString &relativePath, const QVariantMap &params);

} // namespace analysis
