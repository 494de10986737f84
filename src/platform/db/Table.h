#pragma once
#include "platform/db/Dataset.h"

#include <QLockFile>
#include <QPointer>

namespace db {

class Statement;

// A table opened by its file name ("Customers.db"), optionally in the order of a named index,
// optionally the detail of a master dataset.
class Table : public Dataset {
    Q_OBJECT
public:
    explicit Table(QObject *parent = nullptr);
    explicit Table(const QString &tableName, QObject *parent = nullptr);
    ~Table() override;

    QString tableName() const { return m_tableName; }
    void setTableName(const QString &name);
    QString indexName() const { return m_indexName; }
    void setIndexName(const QString &name);
    bool exclusive() const { return m_exclusive; }
    void setExclusive(bool on);

    // Shows only the rows whose linkField equals the master's masterField (default: same name).
    void setMaster(Dataset *master, const QString &linkField, const QString &masterField = {});
    Dataset *master() const { return m_master; }

    // Finds a record by the values of the current index's fields (primary key without index).
    bool findKey(const QVariantList &keyValues);
    // Deletes every row of the table (not only the rows a master link shows).
    void emptyTable();

    bool canModify() const override { return true; }

protected:
    void doOpen(std::vector<qint64> &keys, QVector<FieldDef> &defs) override;
    void doClose() override;
    bool fetchRow(const qint64 *key, QVector<QVariant> &values) override;
    bool fetchRows(const std::vector<qint64> &rowids, const std::function<void(int, QVector<QVariant> &&)> &found) override;
    int scanColumn(int fieldIndex, const std::function<bool(int, const QVariant &)> &visit) override;
    Row doPost(const Row *original, const QVector<QVariant> &buffer, const QVector<bool> &changed) override;
    void doDelete(const Row &row) override;
    int sortedPosition(const Row &row, int currentRow) override;
    void initRecord(QVector<QVariant> &buffer) override;
    int seekRow(int fieldIndex, const QVariant &value, LocateOptions options) override;

private:
    void masterKeyChanged();
    QVariant masterValue() const;
    // Refuses a post whose master row is no longer in the store.
    void checkMasterRow(Connection &conn, const QVector<QVariant> &buffer);
    QString realTable();
    void prepareStatements();
    int compareRows(const QVector<QVariant> &a, qint64 rowidA, const QVector<QVariant> &b, qint64 rowidB) const;
    // The browse-order fields of a row (the other values stay null), from the cache or the store.
    const QVector<QVariant> &orderValues(int row);
    int lowerBound(const QVector<QVariant> &key);
    // The row of a row id (-1 when it is not among the keys), through a map made when first needed.
    int rowOfRowid(qint64 rowid);
    QString orderByClause() const;

    QString m_tableName;
    QString m_realName;
    QString m_indexName;
    bool m_exclusive = false;
    std::unique_ptr<QLockFile> m_lock;
    QPointer<Dataset> m_master;
    QString m_linkField;
    QString m_masterField;
    QVariant m_loadedKey;
    QVector<int> m_orderFields; // field indexes of the browse order
    QVector<bool> m_orderNoCase;
    static constexpr int PrimedRows = 16; // detail rows read whole with their keys: a grid's first screen
    QString m_orderBy;                    // ORDER BY clause of the browse order
    std::unique_ptr<Statement> m_keysSelect; // row ids in browse order
    std::unique_ptr<Statement> m_rowSelect;  // one row's values by row id
    std::unique_ptr<Statement> m_rowsSelect; // up to ReadAhead rows by row id
    std::unique_ptr<Statement> m_orderSelect; // one row's browse-order fields by row id
    std::unique_ptr<Statement> m_seekSelect;  // first row id not below a value of the first order field
    QVector<QVariant> m_probe;
    QHash<qint64, int> m_rowOf;
    quint64 m_rowOfGeneration = 0;
    QVector<FieldDef> m_defs;
};

} // namespace db
