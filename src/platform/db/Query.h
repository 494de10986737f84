#pragma once
#include "platform/db/Dataset.h"

#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace db {

class Statement;

// A statement in the program's SQL (file-style table names, double-quoted texts, EXTRACT),
// with named parameters (":CurYear"), translated for each engine in one place. A live query
// over one table is updatable.
class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    // SQL text built line by line or assigned whole; changing it closes and unprepares.
    QStringList sql() const { return m_sql; }
    void setSql(const QString &text);
    void setSql(const QStringList &lines);
    void clearSql();
    void addLine(const QString &line);
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }

    // Named parameters; names match without regard to case.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    QStringList paramNames(); // as they appear in the SQL

    bool requestLive() const { return m_live; }
    void setRequestLive(bool on) { m_live = on; }

    void prepare();
    void unprepare();
    bool prepared() const { return m_prepared; }
    // Runs a statement without a result set (DELETE, UPDATE, INSERT); returns rows affected.
    int execSql();

    bool canModify() const override { return m_live && !m_liveTable.isEmpty(); }

protected:
    void doOpen(std::vector<qint64> &keys, QVector<FieldDef> &defs) override;
    void doClose() override;
    int keyWidth() const override { return m_keyWidth; }
    bool fetchRow(const qint64 *key, QVector<QVariant> &values) override;
    bool fetchRows(const std::vector<qint64> &rowids, const std::function<void(int, QVector<QVariant> &&)> &found) override;
    int scanColumn(int fieldIndex, const std::function<bool(int, const QVariant &)> &visit) override;
    Row doPost(const Row *original, const QVector<QVariant> &buffer, const QVector<bool> &changed) override;
    void doDelete(const Row &row) override;

private:
    void sqlChanged();
    QVariantList boundValues(const QStringList &names) const;
    void releaseRows();

    QStringList m_sql;
    QVariantMap m_params; // lower-case name -> value
    bool m_live = false;
    bool m_prepared = false;
    QString m_liveTable;            // real table name when live and single-table
    QVector<int> m_columnToTable;   // result column -> table column name index (-1 = not a column)
    QStringList m_tableColumns;

    // A statement whose every row is one combination of table rows is read by keys: the row ids
    // of its tables (m_keyWidth of them). Any other (grouped, aggregated ...) is read whole once.
    int m_keyWidth = 1;
    bool m_keyed = false;
    QString m_keyedSql;             // the statement with the key columns first
    QVariantList m_openParams;      // parameter values as they were when opened
    int m_fetchParams = 0;          // how many of them the row read binds
    std::unique_ptr<Statement> m_rowSelect;
    std::unique_ptr<Statement> m_rowsSelect; // up to ReadAhead rows of a one-table statement
    std::vector<QVector<QVariant>> m_stored; // rows of a statement read whole (key = row number)
    QVector<FieldDef> m_defs;
};

} // namespace db
