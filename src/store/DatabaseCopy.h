#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace store {

// What a table holds, to compare two copies of a database: its rows and a checksum over their
// values in row order (numbers, money to four places, texts and dates as the store keeps them).
struct TableDigest {
    QString table;
    qint64 rows = 0;
    QByteArray checksum;
    bool operator==(const TableDigest &o) const { return table == o.table && rows == o.rows && checksum == o.checksum; }
};
QVector<TableDigest> digest(db::Connection &conn);

// The database behind conn written as a new SQLite file of the same schema at path (replaced
// only when complete), read from one snapshot, so the backup of a server database restores onto
// either engine and needs no server tools. Throws db::Error when the copy's counts or checksums
// differ from the source's.
void exportToFile(db::Connection &source, const QString &path);

// Replaces every row of the database behind target with those of the SQLite file at path, in one
// transaction; checked by counts and checksums before it commits.
void importFromFile(db::Connection &target, const QString &path);

} // namespace store
