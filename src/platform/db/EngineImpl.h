#pragma once
// What an engine provides behind Connection and Statement. Only platform/db sees this.
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/db/FieldType.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

namespace detail {

class StatementImpl {
public:
    virtual ~StatementImpl() = default;
    virtual void bind(int index, const QVariant &value) = 0; // 1-based
    virtual bool step() = 0;
    virtual void reset() = 0; // also clears the bound values
    virtual int columnCount() = 0;
    virtual QString columnName(int i) = 0;
    virtual QString columnDeclType(int i) = 0;
    virtual QVariant column(int i, FieldType type) = 0;
    virtual qint64 columnInt64(int i) = 0;
    virtual QString columnTable(int i) = 0;
    virtual QString columnOrigin(int i) = 0;
};

class ConnectionImpl {
public:
    virtual ~ConnectionImpl() = default;
    virtual Engine engine() const = 0;
    // The program's SQL (SQLite's dialect with ?N parameters), translated by the engine.
    virtual void exec(const QString &sql) = 0;
    // Statements in the engine's own SQL, run as they stand (the schema's DDL).
    virtual void execNative(const QString &sql) = 0;
    virtual std::unique_ptr<StatementImpl> prepare(const QString &sql) = 0;
    virtual qint64 lastInsertRowid() = 0;
    virtual int changes() = 0;
    virtual bool inTransaction() = 0;
    virtual QString beginSql() const = 0;
    // Catalog. realTable: the table's own spelling for a name in any case, empty when missing.
    virtual QString realTable(const QString &bareName) = 0;
    virtual QVector<FieldDef> tableFields(const QString &table) = 0;
    virtual QVector<IndexColumn> indexColumns(const QString &table, const QString &indexName) = 0;
    virtual QVector<IndexColumn> primaryKey(const QString &table) = 0;
    virtual QStringList tableNames() = 0;
    virtual void schemaChanged() {}
    // The expression compared with ASCII letters folded, as SQLite's NOCASE.
    virtual QString noCase(const QString &expr) const = 0;
};

} // namespace detail
} // namespace db
