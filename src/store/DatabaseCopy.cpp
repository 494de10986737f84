/*
 * Copies a whole database between a connection and a SQLite file and checks the copy row by row.
 * digest reads every table of schema() in key or rowid order into a count and a SHA-256 over
 * canonical values. exportToFile builds a new file in a scratch folder from one snapshot of the
 * source, checks its digest, and renames it over the target path. importFromFile digests the file,
 * replaces every row of the target in one transaction, and checks before committing. On export the
 * comparison runs after the copy commits; on import it runs before. Either direction throws
 * db::Error on a mismatch.
 */
#include "store/DatabaseCopy.h"
#include "store/Schema.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace store {

namespace {

QString q(const QString &ident) { return u'"' + ident + u'"'; }

QString columnList(const TableDef &t)
{
    QStringList cols;
    for (const db::FieldDef &f : t.fields)
        cols << q(f.name);
    return cols.join(u", "_s);
}

// One value as both engines give it back the same.
QByteArray canonical(const QVariant &v, db::FieldType type)
{
    // The null marker differs from an empty text, which gives empty bytes, so null and "" hash
    // differently.
    if (v.isNull())
        return QByteArrayLiteral("\\N");
    switch (type) {
    case db::FieldType::Currency:
    case db::FieldType::Float:
        // Numbers are compared to four places. For example, 12.34567 becomes 123457 on both
        // engines whatever float text each returns.
        return QByteArray::number(qRound64(v.toDouble() * 10000));
    case db::FieldType::Boolean:
        return v.toBool() ? "1" : "0";
    case db::FieldType::Date:
        return v.toDate().toString(Qt::ISODate).toUtf8();
    default:
        return v.toString().toUtf8();
    }
}

// The key's order where there is one (the same on both engines); else the order rows came in.
QString order(const TableDef &t)
{
    QStringList cols;
    for (const QString &k : t.primaryKey)
        cols << q(k);
    // Tables without a key are ordered by rowid. The server schema gives every table such a
    // column, so the same query runs on both engines.
    return cols.isEmpty() ? u"rowid"_s : cols.join(u", "_s);
}

TableDigest digestTable(db::Connection &conn, const TableDef &t)
{
    TableDigest d{t.name, 0, {}};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    db::Statement st(conn, u"SELECT %1 FROM %2 ORDER BY %3"_s.arg(columnList(t), q(t.name), order(t)));
    while (st.step()) {
        ++d.rows;
        for (int i = 0; i < t.fields.size(); ++i) {
            hash.addData(canonical(st.column(i, t.fields[i].type), t.fields[i].type));
            // The separators, one after each value and another after each row, keep ("ab","c") and
            // ("a","bc") from hashing alike.
            hash.addData("\x1f", 1);
        }
        hash.addData("\x1e", 1);
    }
    d.checksum = hash.result().toHex();
    return d;
}

// Copies every table's rows in row order; the caller holds the transactions.
void copyRows(db::Connection &from, db::Connection &to)
{
    // Details first: the rule keeping a business with items refuses the other order.
    for (auto t = schema().crbegin(); t != schema().crend(); ++t)
        to.exec(u"DELETE FROM %1"_s.arg(q(t->name)));
    for (const TableDef &t : schema()) {
        QStringList marks;
        for (int i = 1; i <= t.fields.size(); ++i)
            marks << u"?%1"_s.arg(i);
        // Rows are read in rowid order and inserted with all their columns, including the AutoInc
        // keys, so keys survive the copy.
        db::Statement read(from, u"SELECT %1 FROM %2 ORDER BY rowid"_s.arg(columnList(t), q(t.name)));
        db::Statement write(to, u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(q(t.name), columnList(t), marks.join(u", "_s)));
        while (read.step()) {
            // The statement is reset before each row's binds; parameters are numbered from 1 (?1 …
            // ?n).
            write.reset();
            for (int i = 0; i < t.fields.size(); ++i)
                write.bind(i + 1, read.column(i, t.fields[i].type));
            write.step();
        }
    }
}

void checkSame(const QVector<TableDigest> &expected, const QVector<TableDigest> &actual, const QString &where)
{
    // Only the expected list drives the loop. A shorter actual list reports 0 rows for the missing
    // table, and extra actual entries are not compared.
    for (int i = 0; i < expected.size(); ++i)
        if (i >= actual.size() || !(expected[i] == actual[i]))
            throw db::Error(u"复制后的数据与原数据不一致（表 %1：原有 %2 条记录，%3 中有 %4 条，或内容不同），操作已取消。"_s.arg(
                expected[i].table).arg(expected[i].rows).arg(where).arg(i < actual.size() ? actual[i].rows : 0));
}

db::DatabaseTarget fileTarget() { return {}; }

} // namespace

QVector<TableDigest> digest(db::Connection &conn)
{
    QVector<TableDigest> out;
    for (const TableDef &t : schema())
        out << digestTable(conn, t);
    return out;
}

void exportToFile(db::Connection &source, const QString &path)
{
    const QFileInfo target(path);
    // The scratch folder sits beside the target, so the final rename stays on one file system.
    // QTemporaryDir removes the folder when the function leaves.
    QTemporaryDir scratch(target.absolutePath() + u"/.CRM-export-XXXXXX"_s);
    if (!scratch.isValid())
        throw db::Error(u"无法在 %1 写入数据库副本：%2"_s.arg(QDir::toNativeSeparators(target.absolutePath()), scratch.errorString()));
    const QString alias = u"CRM-EXPORT"_s;
    db::Connection::openAlias(alias, scratch.path(), fileTarget(), true);
    try {
        db::Connection &copy = db::Connection::get(alias);
        installSchema(copy);
        // One snapshot: rows written meanwhile by others are all in or all out.
        source.execNative(source.isServer() ? u"BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"_s : u"BEGIN"_s);
        QVector<TableDigest> expected;
        try {
            db::Transaction tx(copy);
            copyRows(source, copy);
            // The expected digest is read inside the same snapshot, after the copy, so it covers
            // exactly the rows that were copied.
            expected = digest(source);
            tx.commit();
            source.execNative(u"COMMIT"_s);
        } catch (...) {
            try {
                // A failed rollback is ignored, so the caller sees the error that started the
                // rollback.
                source.execNative(u"ROLLBACK"_s);
            } catch (const db::Error &) {
            }
            throw;
        }
        // The copy's digest is read after its commit. A mismatch throws before the rename, so the
        // file at path is left as it was.
        checkSame(expected, digest(copy), QDir::toNativeSeparators(path));
    } catch (...) {
        db::Connection::closeAlias(alias);
        throw;
    }
    db::Connection::closeAlias(alias);
    const QString built = QDir(scratch.path()).filePath(QString::fromLatin1(db::Connection::DatabaseFileName));
    // rename replaces any file already at path in one step, so path holds either the old file or
    // the complete copy.
    if (std::rename(QFile::encodeName(built).constData(), QFile::encodeName(path).constData()) != 0)
        throw db::Error(u"无法写入数据库副本：%1"_s.arg(QDir::toNativeSeparators(path)));
}

void importFromFile(db::Connection &target, const QString &path)
{
    const QString alias = u"CRM-IMPORT"_s;
    // The alias is given the folder that holds path.
    db::Connection::openAlias(alias, QFileInfo(path).absolutePath(), fileTarget(), false);
    try {
        db::Connection &from = db::Connection::get(alias);
        // The source digest is taken before the target's transaction begins.
        const QVector<TableDigest> expected = digest(from);
        db::Transaction tx(target);
        copyRows(from, target);
        // The check runs before commit, so a mismatch throws with the commit never reached.
        checkSame(expected, digest(target), target.location());
        tx.commit();
    } catch (...) {
        db::Connection::closeAlias(alias);
        throw;
    }
    db::Connection::closeAlias(alias);
}

} // namespace store
