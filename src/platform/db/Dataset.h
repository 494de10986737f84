#pragma once
#include "platform/db/Error.h"
#include "platform/db/Field.h"

#include <QObject>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace db {

class Connection;

enum class State { Inactive, Browse, Edit, Insert };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// A set of rows with a cursor, shared by the windows that show it.
// It holds only the keys of its rows, in order (row ids); a row's values are read when the row
// becomes current or is shown, and kept in a small cache. The record count comes from the keys.
// Editing rules: moving the cursor, append or insert while a record is being edited
// posts it when it was modified and cancels it otherwise; edit on an empty dataset inserts;
// setting a field in browse state is an error.
class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(QObject *parent = nullptr);
    ~Dataset() override;

    QString alias() const { return m_alias; }
    void setAlias(const QString &alias) { m_alias = alias; }

    void open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    // Re-reads the rows, keeping the cursor on the same record where it still exists.
    void refresh();

    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // Navigation.
    void first();
    void last();
    void next();
    void prior();
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const { return m_cur; } // 0-based row of the cursor, -1 when empty
    void moveTo(int row);
    bool locate(const QString &fieldName, const QVariant &value, LocateOptions options = {});

    // Editing.
    void edit();
    void append();
    void insert();
    void post();
    void cancel();
    void remove();
    bool isModified() const { return m_modified; }
    void setModified(bool on) { m_modified = on; }
    // Posts a modified record and cancels an unmodified one (before moving, appending ...).
    void checkBrowseMode();

    // Fields of the current record.
    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) const { return *m_fields[size_t(index)]; }
    Field &field(const QString &name) const; // throws when missing
    Field &fieldByName(const QString &name) const { return field(name); }
    Field *findField(const QString &name) const;
    int fieldIndex(const QString &name) const; // -1 when missing
    QStringList fieldNames() const;
    // A display format that stays with the field across close and open.
    void setDisplayFormat(const QString &fieldName, const QString &pattern);

    // Row access for views, without moving the cursor (row 0..viewRowCount()-1; includes
    // the record being inserted). Reads the row when it is not in the cache.
    int viewRowCount() const { return m_keyWidth > 0 ? int(m_keys.size() / size_t(m_keyWidth)) : 0; }
    QVariant rowValue(int row, int fieldIndex) const;
    // Calls visit(row, value) with one field of every row, read in one pass (sorting a view by
    // a column); the values are not kept.
    void visitColumn(int fieldIndex, const std::function<void(int, const QVariant &)> &visit);

    // Value of the current record (the edit buffer while editing).
    QVariant value(int fieldIndex) const;
    void setValue(int fieldIndex, const QVariant &value);

    // Nesting guard that suspends view updates while code walks many rows.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    class ControlsGuard {
    public:
        explicit ControlsGuard(Dataset &ds) : m_ds(ds) { m_ds.disableControls(); }
        ~ControlsGuard() { m_ds.enableControls(); }
    private:
        Dataset &m_ds;
    };

    // Hooks set by the dataset's owner. beforePost returning false refuses the post:
    // the record is cancelled and nothing is written.
    std::function<bool(Dataset &)> beforePost;
    std::function<void(Dataset &)> afterPost;
    std::function<void(Dataset &)> afterScroll;
    std::function<void(Dataset &)> afterOpen;
    std::function<void(Dataset &)> onNewRecord;
    std::function<void(Dataset &)> beforeDelete;
    // Why the current record must not be deleted (records elsewhere still use it); empty when
    // it may be. The delete commands show it instead of asking; remove() refuses with it.
    std::function<QString(const Dataset &)> deleteRefusal;

    // Whether the rows can be edited (tables, live single-table queries).
    virtual bool canModify() const { return false; }

signals:
    void opened();
    void closed();
    void rowsReset();               // the whole row set was re-read
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);       // values of a row changed (post, cancel)
    void currentChanged(int row);   // the cursor moved to another record
    void recordChanged();           // the current record must be shown again
    void stateChanged(db::State state);
    void fieldChanged(int fieldIndex);
    void updatingRecord();          // editors write their pending text before a post or move
    void keyChanged();              // the current record's identity changed (for detail datasets)

protected:
    struct Row {
        qint64 rowid = 0;
        QVector<QVariant> values;
    };
    // A key part that stands for "no row" (the missing side of an outer join).
    static constexpr qint64 NullKey = std::numeric_limits<qint64>::min();

    // Subclasses read the keys of their rows in browsing order (keyWidth() numbers per row) and
    // describe their fields.
    virtual void doOpen(std::vector<qint64> &keys, QVector<FieldDef> &defs) = 0;
    virtual void doClose() {}
    // Numbers per key, known after doOpen.
    virtual int keyWidth() const { return 1; }
    // Reads the values of the row with this key; false when it is gone.
    virtual bool fetchRow(const qint64 *key, QVector<QVariant> &values) = 0;
    // Reads several rows by row id at once (rows read in order are read ahead); calls
    // found(index, values) for each one found. False when the dataset cannot.
    virtual bool fetchRows(const std::vector<qint64> &rowids,
                           const std::function<void(int, QVector<QVariant> &&)> &found)
    {
        Q_UNUSED(rowids); Q_UNUSED(found);
        return false;
    }
    static constexpr int ReadAhead = 64;
    // Calls visit(row, value) with one field of every row in order until it returns true;
    // returns that row, or -1. The default reads row by row.
    virtual int scanColumn(int fieldIndex, const std::function<bool(int, const QVariant &)> &visit);
    // Writes the record; returns its rowid (inserts) and the stored values read back.
    virtual Row doPost(const Row *original, const QVector<QVariant> &buffer, const QVector<bool> &changed);
    virtual void doDelete(const Row &row);
    // Where a posted row belongs (tables keep index order); default: where it stands.
    virtual int sortedPosition(const Row &row, int currentRow);
    // Fills a new record before onNewRecord (a detail table sets its link field).
    virtual void initRecord(QVector<QVariant> &buffer) { Q_UNUSED(buffer); }
    // A faster way to the row locate wants (an index); NotHandled lets locate scan.
    static constexpr int NotHandled = -2;
    static constexpr int NotFound = -1;
    virtual int seekRow(int fieldIndex, const QVariant &value, LocateOptions options)
    {
        Q_UNUSED(fieldIndex); Q_UNUSED(value); Q_UNUSED(options);
        return NotHandled;
    }

    Connection &connection() const;
    // Re-reads the keys through doOpen; keeps the cursor on the same record when asked to.
    void reloadRows(bool keepPosition);
    void setFieldDefs(const QVector<FieldDef> &defs);
    void throwIfInactive() const;

    const qint64 *keyAt(int row) const { return m_keys.data() + size_t(row) * size_t(m_keyWidth); }
    qint64 rowidAt(int row) const { return m_keys[size_t(row) * size_t(m_keyWidth)]; }
    // Row of a key, -1 when absent; looks near the hint first.
    int rowOfKey(const qint64 *key, int hint = 0) const;
    // Changes whenever rows come, go or move (for maps from keys to rows).
    quint64 keysGeneration() const { return m_keysGeneration; }
    // Puts a row read along with the keys into the cache (doOpen may, for the first rows).
    void primeRow(int row, QVector<QVariant> values) const { putCache(row, std::move(values)); }
    // The values of a row that is in the cache, else nullptr (no read).
    const QVector<QVariant> *cachedRow(int row) const;
    // The values of a row, read when not cached; valid until the next read.
    const QVector<QVariant> &rowValues(int row) const;

    QString m_alias = QStringLiteral("CRM");

private:
    void setState(State s);
    void startInsert(int at);
    void moveCursor(int row, bool fireScroll = true);
    void notifyReset();
    void notifyRecord(bool keyMayChange);
    void checkValue(int fieldIndex, const QVariant &value) const;
    void clearCache() const
    {
        ++m_cacheGeneration;
        ++m_keysGeneration;
    }
    void putCache(int row, QVector<QVariant> values) const;

    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldIndex; // lower-case name -> index
    QHash<QString, QString> m_formats; // lower-case name -> display format
    std::vector<qint64> m_keys;        // m_keyWidth numbers per row, in order
    int m_keyWidth = 1;
    // Rows read lately, by row number (a direct-mapped cache: rows close together never collide).
    struct CacheSlot {
        int row = -1;
        quint64 generation = 0;
        QVector<QVariant> values;
    };
    static constexpr int CacheSlots = 256;
    mutable std::array<CacheSlot, CacheSlots> m_cache;
    mutable quint64 m_cacheGeneration = 1;
    mutable quint64 m_keysGeneration = 1;
    mutable int m_lastRead = -2;    // the row read last, and how many were read in order before it
    mutable int m_inOrder = 0;
    QVector<QVariant> m_buffer;
    QVector<bool> m_changed;
    int m_cur = -1;
    int m_editRow = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    State m_state = State::Inactive;
    int m_curBeforeInsert = -1;
    int m_disableCount = 0;
    bool m_pendingNotify = false;
};

} // namespace db
