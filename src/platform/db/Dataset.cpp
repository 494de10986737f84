/*
 * Gives a cursor over rows that are known only by their keys: m_keys is one flat array with
 * m_keyWidth values per row, and the values of a row are fetched lazily through the subclass hooks
 * (doOpen, fetchRow, fetchRows, doPost, doDelete). Fetched rows go into a fixed ring of cache
 * slots indexed by row modulo CacheSlots, and a slot counts only while its generation matches
 * m_cacheGeneration. open moves the state from Inactive to Browse, and edit, insert and append
 * move it to Edit or Insert; post and cancel return it to Browse. Every navigation first calls
 * checkBrowseMode, which posts a modified buffer or cancels an unmodified one. While
 * disableControls calls are outstanding, signals are only recorded in m_pendingNotify and are
 * replayed as one full reset by the last enableControls.
 */
#include "platform/db/Dataset.h"
#include "platform/db/Connection.h"
#include "platform/system/Gbk.h"

using namespace Qt::StringLiterals;

namespace db {

Dataset::Dataset(QObject *parent) : QObject(parent) {}

Dataset::~Dataset() = default;

// The connection is looked up by alias on every call rather than held, so it follows whatever
// Connection::get returns for m_alias at that moment.
Connection &Dataset::connection() const { return Connection::get(m_alias); }

// Guard used at the top of every navigation and editing entry point; the Error names the dataset
// by its objectName.
void Dataset::throwIfInactive() const
{
    if (m_state == State::Inactive)
        throw Error(u"数据集 %1 未打开"_s.arg(objectName()));
}

// --- notifications ---------------------------------------------------------------

void Dataset::notifyReset()
{
    // While controls are disabled, any change only sets the pending flag, and enableControls later
    // replays it as a full reset, so inserts, removals and field changes all collapse into
    // rowsReset plus the record signals.
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    emit rowsReset();
    emit currentChanged(m_cur);
    emit recordChanged();
    emit keyChanged();
}

// keyMayChange is false only where the row keeps its key (cancelling an edit), so listeners keyed
// on the record are not disturbed.
void Dataset::notifyRecord(bool keyMayChange)
{
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    emit currentChanged(m_cur);
    emit recordChanged();
    if (keyMayChange)
        emit keyChanged();
}

void Dataset::disableControls() { ++m_disableCount; }

void Dataset::enableControls()
{
    // Only the call that brings the count from 1 to 0 flushes; an unmatched enableControls at 0
    // does nothing. stateChanged is re-emitted with the current state even if the state returned
    // to where it started.
    if (m_disableCount > 0 && --m_disableCount == 0 && m_pendingNotify) {
        m_pendingNotify = false;
        notifyReset();
        emit stateChanged(m_state);
    }
}

// No signal when the state is unchanged; while controls are disabled the change is deferred to
// enableControls.
void Dataset::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit stateChanged(s);
}

// --- fields ----------------------------------------------------------------------

void Dataset::setFieldDefs(const QVector<FieldDef> &defs)
{
    // Keep the Field objects (and the display formats set on them) when the layout is unchanged.
    bool same = int(m_fields.size()) == defs.size();
    // The layout counts as the same when sizes match and each position has the same name (ignoring
    // case) and type, for example a refresh of the same query, so Field objects and their formats
    // survive.
    for (int i = 0; same && i < defs.size(); ++i)
        same = m_fields[size_t(i)]->name().compare(defs[i].name, Qt::CaseInsensitive) == 0
               && m_fields[size_t(i)]->type() == defs[i].type;
    if (same)
        return;
    // The layout changed: remember each old field's format and label by lower-case name so a field
    // of that name in the new layout gets them back.
    QHash<QString, std::pair<QString, QString>> formats;
    for (const auto &f : m_fields)
        formats.insert(f->name().toLower(), {f->displayFormat(), f->displayLabel()});
    m_fields.clear();
    m_fieldIndex.clear();
    for (int i = 0; i < defs.size(); ++i) {
        auto f = std::make_unique<Field>(this, i, defs[i]);
        if (auto it = formats.constFind(defs[i].name.toLower()); it != formats.constEnd()) {
            f->setDisplayFormat(it->first);
            // A label equal to the new field's name is treated as the default and not copied.
            if (it->second != defs[i].name)
                f->setDisplayLabel(it->second);
        }
        // Patterns given through setDisplayFormat on the dataset win over those carried from old
        // Field objects, and apply even to fields that did not exist when they were set.
        if (auto fmt = m_formats.constFind(defs[i].name.toLower()); fmt != m_formats.constEnd())
            f->setDisplayFormat(*fmt);
        // The first of several columns with one name is the one found by name.
        if (!m_fieldIndex.contains(defs[i].name.toLower()))
            m_fieldIndex.insert(defs[i].name.toLower(), i);
        m_fields.push_back(std::move(f));
    }
}

Field *Dataset::findField(const QString &name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : m_fields[size_t(i)].get();
}

// Lookup by lower-cased name; -1 when absent, which makes findField return nullptr and field()
// throw.
int Dataset::fieldIndex(const QString &name) const { return m_fieldIndex.value(name.toLower(), -1); }

Field &Dataset::field(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw Error(u"%1：找不到字段 %2"_s.arg(objectName(), name));
}

void Dataset::setDisplayFormat(const QString &fieldName, const QString &pattern)
{
    // The pattern is remembered even when no such field exists yet; setFieldDefs applies it once
    // the field appears.
    m_formats.insert(fieldName.toLower(), pattern);
    if (Field *f = findField(fieldName))
        f->setDisplayFormat(pattern);
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields)
        names << f->name();
    return names;
}

// --- rows and their cache --------------------------------------------------------

const QVector<QVariant> *Dataset::cachedRow(int row) const
{
    // Rows r and r + CacheSlots share a slot, so reading one evicts the other; a slot also stops
    // counting as soon as the generation moves on.
    const CacheSlot &slot = m_cache[size_t(row) % CacheSlots];
    return slot.row == row && slot.generation == m_cacheGeneration ? &slot.values : nullptr;
}

void Dataset::putCache(int row, QVector<QVariant> values) const
{
    CacheSlot &slot = m_cache[size_t(row) % CacheSlots];
    slot.row = row;
    slot.generation = m_cacheGeneration;
    slot.values = std::move(values);
}

const QVector<QVariant> &Dataset::rowValues(int row) const
{
    CacheSlot &slot = m_cache[size_t(row) % CacheSlots];
    if (slot.row == row && slot.generation == m_cacheGeneration)
        return slot.values;
    // The slot is marked empty before fetching, so if a fetch throws, no slot claims this row with
    // stale values.
    slot.row = -1;
    // Reading fills the cache only: the dataset's visible state does not change.
    auto *self = const_cast<Dataset *>(this);
    // m_inOrder counts consecutive reads that follow the previous read or a cached predecessor.
    // Reading rows 10, 11, 12 (row 9 not cached) gives 0, 1, 2, so read-ahead starts at row 12. It
    // applies only to single-value keys, which fetchRows takes as row ids.
    const bool inOrder = row == m_lastRead + 1 || (row > 0 && cachedRow(row - 1));
    m_inOrder = inOrder ? m_inOrder + 1 : 0;
    m_lastRead = row;
    if (m_inOrder >= 2 && m_keyWidth == 1) {
        // Rows read one after another (a report, a walk with next()): read the next ones too.
        std::vector<qint64> rowids;
        std::vector<int> rows;
        const int n = viewRowCount();
        // A batch stops after ReadAhead rows, at the end of the view, or at the first later row
        // already cached; the edited row is skipped because its values live in m_buffer.
        for (int r = row; r < n && int(rows.size()) < ReadAhead; ++r) {
            if (r != row && cachedRow(r))
                break;
            if (r == m_editRow && isEditing())
                continue;
            rows.push_back(r);
            rowids.push_back(rowidAt(r));
        }
        const quint64 generation = m_cacheGeneration;
        const int fields = int(m_fields.size());
        // Results are dropped when their index is out of range, their width differs from the field
        // count, or the cache generation changed during the fetch; if row itself was not
        // delivered, the single-row fetch below runs.
        const bool read = self->fetchRows(rowids, [&](int index, QVector<QVariant> &&values) {
            if (index >= 0 && index < int(rows.size()) && values.size() == fields && generation == m_cacheGeneration)
                putCache(rows[size_t(index)], std::move(values));
        });
        if (read) {
            if (const QVector<QVariant> *values = cachedRow(row))
                return *values;
        }
    }
    // A record that can no longer be read, or returns the wrong width, is cached as a row of nulls
    // instead of raising an error.
    if (!self->fetchRow(keyAt(row), slot.values) || slot.values.size() != int(m_fields.size()))
        slot.values = QVector<QVariant>(int(m_fields.size())); // gone meanwhile: shown empty
    slot.row = row;
    slot.generation = m_cacheGeneration;
    return slot.values;
}

// Compares all m_keyWidth values of a row. It searches from the clamped hint to the end and then
// wraps from 0 to the hint, so a record near its old position is found quickly; returns -1 when no
// row matches.
int Dataset::rowOfKey(const qint64 *key, int hint) const
{
    const int n = viewRowCount();
    const size_t w = size_t(m_keyWidth);
    const auto matches = [&](int row) { return std::equal(key, key + w, keyAt(row)); };
    hint = std::clamp(hint, 0, n);
    for (int row = hint; row < n; ++row)
        if (matches(row))
            return row;
    for (int row = 0; row < hint; ++row)
        if (matches(row))
            return row;
    return -1;
}

int Dataset::scanColumn(int fieldIndex, const std::function<bool(int, const QVariant &)> &visit)
{
    // Goes through rowValue, so the edited row yields its buffer and sequential reading triggers
    // read-ahead; stops at the first row for which visit returns true. The row count is re-read on
    // each pass.
    for (int row = 0; row < viewRowCount(); ++row)
        if (visit(row, rowValue(row, fieldIndex)))
            return row;
    return -1;
}

void Dataset::visitColumn(int fieldIndex, const std::function<void(int, const QVariant &)> &visit)
{
    if (!isActive() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return;
    const int n = viewRowCount();
    const int editRow = isEditing() ? m_editRow : -1;
    // A few rows already read (a detail's) need no statement.
    bool cached = n <= CacheSlots;
    for (int row = 0; cached && row < n; ++row)
        cached = row == editRow || cachedRow(row);
    if (cached) {
        for (int row = 0; row < n; ++row)
            visit(row, row == editRow ? m_buffer.value(fieldIndex) : cachedRow(row)->value(fieldIndex));
        return;
    }
    // The visitor returns false so every row is scanned. The edited row is skipped here and
    // visited last with its buffer, so callers must not rely on row order for it.
    scanColumn(fieldIndex, [&](int row, const QVariant &v) {
        if (row >= 0 && row < n && row != editRow)
            visit(row, v);
        return false;
    });
    // The record being edited is not in the store yet.
    if (editRow >= 0 && editRow < n)
        visit(editRow, m_buffer.value(fieldIndex));
}

QVariant Dataset::rowValue(int row, int fieldIndex) const
{
    // Any out-of-range row or field yields a null QVariant rather than an error.
    if (row < 0 || row >= viewRowCount() || fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return QVariant();
    if (row == m_editRow && isEditing())
        return m_buffer.value(fieldIndex);
    return rowValues(row).value(fieldIndex);
}

QVariant Dataset::value(int fieldIndex) const
{
    // With no current row, only the edit buffer can supply a value; in browse mode the result is
    // null.
    if (m_cur < 0)
        return isEditing() ? m_buffer.value(fieldIndex) : QVariant();
    return rowValue(m_cur, fieldIndex);
}

// Only non-null String and Memo values are checked. An empty gbkByteCount result means some
// character has no GBK form. For String with size > 0 the limit is in GBK bytes: with size 10,
// four Chinese characters plus three letters make 11 bytes and are rejected. Memo has no length
// limit.
void Dataset::checkValue(int fieldIndex, const QVariant &v) const
{
    const Field &f = *m_fields[size_t(fieldIndex)];
    if (f.type() != FieldType::String && f.type() != FieldType::Memo)
        return;
    if (v.isNull())
        return;
    const QString text = v.toString();
    const auto bytes = sys::gbkByteCount(text);
    if (!bytes)
        throw Error::inField(f.name(), u"含有无法保存的字符“%1”（例如表情符号），请删除后再保存"_s
                                           .arg(sys::firstNonGbkCharacter(text)));
    if (f.type() == FieldType::String && f.size() > 0 && *bytes > f.size())
        throw Error::inField(f.name(), u"的内容过长：最多 %1 个字节（一个汉字占两个字节），现有 %2 个字节"_s
                                           .arg(f.size())
                                           .arg(*bytes));
}

void Dataset::setValue(int fieldIndex, const QVariant &v)
{
    if (!isEditing())
        throw Error(u"数据集 %1 不在编辑或插入状态，不能修改字段"_s.arg(objectName()));
    if (fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        throw Error(u"字段序号 %1 无效"_s.arg(fieldIndex));
    const Field &f = *m_fields[size_t(fieldIndex)];
    // Coercion and checking both run before the buffer is touched, so a failing setValue leaves
    // m_buffer, m_changed and m_modified as they were.
    const QVariant stored = Field::coerce(v, f.type(), f.name());
    checkValue(fieldIndex, stored);
    m_buffer[fieldIndex] = stored;
    // m_changed tells doPost which fields to write and makes post re-check them; m_modified makes
    // checkBrowseMode post rather than cancel.
    m_changed[fieldIndex] = true;
    m_modified = true;
    if (m_disableCount == 0) {
        emit fieldChanged(fieldIndex);
        emit rowChanged(m_editRow);
    } else {
        m_pendingNotify = true;
    }
}

// --- open / close ----------------------------------------------------------------

void Dataset::open()
{
    if (isActive())
        return;
    std::vector<qint64> keys;
    QVector<FieldDef> defs;
    clearCache(); // before doOpen: it may put the first rows in
    doOpen(keys, defs);
    setFieldDefs(defs);
    // keyWidth() comes from the subclass and is forced to at least 1, because every row offset in
    // m_keys is row × m_keyWidth.
    m_keyWidth = std::max(1, keyWidth());
    m_keys = std::move(keys);
    const bool empty = m_keys.empty();
    m_cur = empty ? -1 : 0;
    // After opening, bof is always true; eof is true only when there are no rows.
    m_bof = true;
    m_eof = empty;
    m_editRow = -1;
    m_modified = false;
    setState(State::Browse);
    if (m_disableCount == 0)
        emit opened();
    notifyReset();
    // The hooks run after all signals: afterOpen first, then afterScroll for the initial row.
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

void Dataset::close()
{
    if (!isActive())
        return;
    // An open edit is cancelled, not posted, when closing.
    if (isEditing())
        cancel();
    doClose();
    m_keys.clear();
    m_keys.shrink_to_fit();
    clearCache();
    // The values held in the slots are also released, so a closed dataset keeps no row data.
    for (CacheSlot &slot : m_cache)
        slot.values.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    setState(State::Inactive);
    if (m_disableCount == 0)
        emit closed();
    notifyReset();
}

// Re-runs doOpen without closing; the state is left as it is. With keepPosition the old keys are
// copied first so the old current record can be found again.
void Dataset::reloadRows(bool keepPosition)
{
    const int oldRow = m_cur;
    std::vector<qint64> oldKeys;
    if (keepPosition)
        oldKeys = m_keys;
    const int oldWidth = m_keyWidth;
    std::vector<qint64> keys;
    QVector<FieldDef> defs;
    clearCache();
    doOpen(keys, defs);
    setFieldDefs(defs);
    m_keyWidth = std::max(1, keyWidth());
    m_keys = std::move(keys);
    m_editRow = -1;
    const int n = viewRowCount();
    m_cur = n == 0 ? -1 : 0;
    if (keepPosition && n > 0) {
        int found = -1;
        // The old keys are compared only when the key width is unchanged. If the old current
        // record at row 5 is gone, the keys of old rows 6, 4, 7, 3 and so on are tried, up to 64
        // either side; if none matches, the cursor stays at row 5 clamped to the new count.
        const int oldCount = oldWidth > 0 ? int(oldKeys.size() / size_t(oldWidth)) : 0;
        if (oldWidth == m_keyWidth && oldRow >= 0 && oldRow < oldCount) {
            const auto old = [&](int row) { return oldKeys.data() + size_t(row) * size_t(oldWidth); };
            found = rowOfKey(old(oldRow), oldRow);
            // The record is gone: its neighbour takes its place, the one after it first.
            for (int d = 1; found < 0 && d <= 64; ++d) {
                if (oldRow + d < oldCount)
                    found = rowOfKey(old(oldRow + d), oldRow);
                if (found < 0 && oldRow - d >= 0)
                    found = rowOfKey(old(oldRow - d), oldRow - d);
            }
        }
        m_cur = found >= 0 ? found : std::clamp(oldRow, 0, n - 1);
    }
    // eof is set only for an empty result, so after a refresh the cursor on the last row still has
    // eof false.
    m_bof = m_cur <= 0;
    m_eof = n == 0;
    notifyReset();
}

void Dataset::refresh()
{
    // Any pending edit is posted or cancelled by checkBrowseMode before the rows are reloaded in
    // place.
    throwIfInactive();
    checkBrowseMode();
    reloadRows(true);
}

// --- navigation ------------------------------------------------------------------

int Dataset::recordCount() const
{
    if (!isActive())
        return 0;
    // The placeholder row of an insert is part of the view but not counted as a record; an edit
    // does not change the count.
    return viewRowCount() - (m_state == State::Insert ? 1 : 0);
}

void Dataset::moveCursor(int row, bool fireScroll)
{
    // Signals fire only on an actual move, but the afterScroll hook runs whenever fireScroll is
    // set, even if the row is unchanged.
    const bool moved = row != m_cur;
    m_cur = row;
    if (moved)
        notifyRecord(true);
    if (fireScroll && afterScroll)
        afterScroll(*this);
}

void Dataset::first()
{
    throwIfInactive();
    // checkBrowseMode runs before the count is read because cancelling an insert removes its
    // placeholder row.
    checkBrowseMode();
    const int n = viewRowCount();
    m_bof = true;
    m_eof = n == 0;
    moveCursor(n == 0 ? -1 : 0);
}

void Dataset::last()
{
    throwIfInactive();
    checkBrowseMode();
    const int n = viewRowCount();
    m_eof = true;
    m_bof = n == 0;
    moveCursor(n - 1);
}

void Dataset::next()
{
    throwIfInactive();
    checkBrowseMode();
    // At the last row next only sets eof and does not move, so a loop of "while not eof, read,
    // next()" visits each row once; prior likewise sets bof at row 0.
    if (m_cur + 1 < viewRowCount()) {
        m_bof = m_eof = false;
        moveCursor(m_cur + 1);
    } else {
        m_eof = true;
    }
}

void Dataset::prior()
{
    throwIfInactive();
    checkBrowseMode();
    if (m_cur > 0) {
        m_bof = m_eof = false;
        moveCursor(m_cur - 1);
    } else {
        m_bof = true;
    }
}

void Dataset::moveTo(int row)
{
    throwIfInactive();
    // Re-selecting the current row while browsing does nothing; while editing it posts or cancels
    // first.
    if (row == m_cur && !isEditing())
        return;
    checkBrowseMode();
    if (viewRowCount() == 0)
        return;
    // Out-of-range targets are clamped: moveTo(-5) goes to row 0, and moveTo(1000) on 10 rows goes
    // to row 9.
    row = std::clamp(row, 0, viewRowCount() - 1);
    m_bof = m_eof = false;
    moveCursor(row);
}

bool Dataset::locate(const QString &fieldName, const QVariant &value, LocateOptions options)
{
    throwIfInactive();
    checkBrowseMode();
    const int fi = fieldIndex(fieldName);
    if (fi < 0)
        throw Error(u"%1：找不到字段 %2"_s.arg(objectName(), fieldName));
    // seekRow lets a subclass answer the search itself: NotHandled falls back to the scan below,
    // and any other negative result means not found.
    if (const int row = seekRow(fi, value, options); row != NotHandled) {
        if (row < 0)
            return false;
        m_bof = m_eof = false;
        moveCursor(row);
        return true;
    }
    const Field &f = *m_fields[size_t(fi)];
    // String-like fields, or any field when a case-insensitive or partial match is asked, compare
    // as text; others compare after coercing the sought value to the field type. Dates compare as
    // ISO text (yyyy-MM-dd).
    const bool textual = options.caseInsensitive || options.partialKey || f.type() == FieldType::String
                         || f.type() == FieldType::Memo || f.type() == FieldType::Unknown;
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QVariant typed;
    if (!textual)
        typed = Field::coerce(value, f.type(), f.name());
    const QString wanted = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate) : value.toString();
    const auto hit = [&](int, const QVariant &v) {
        // Fast path: reads the stored QString in place without converting the variant.
        if (textual && v.typeId() == QMetaType::QString) {
            const QString &s = *static_cast<const QString *>(v.constData());
            return options.partialKey ? s.startsWith(wanted, cs) : s.compare(wanted, cs) == 0;
        }
        if (textual) {
            // A null cell matches only a null sought value whose text is empty.
            if (v.isNull())
                return wanted.isEmpty() && value.isNull();
            const QString s = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
            return options.partialKey ? s.startsWith(wanted, cs) : s.compare(wanted, cs) == 0;
        }
        // Typed comparison: null matches only null, and a null never equals a non-null.
        return (v.isNull() && typed.isNull()) || (!v.isNull() && !typed.isNull() && v == typed);
    };
    const int row = scanColumn(fi, hit);
    if (row < 0)
        return false;
    m_bof = m_eof = false;
    moveCursor(row);
    return true;
}

// --- editing ---------------------------------------------------------------------

void Dataset::edit()
{
    throwIfInactive();
    if (isEditing())
        return;
    if (!canModify())
        throw Error(u"数据集 %1 是只读的"_s.arg(objectName()));
    // Editing an empty dataset starts an append instead.
    if (viewRowCount() == 0) {
        append();
        return;
    }
    // The buffer starts as a copy of the stored row with no field flagged changed, so a post
    // without setValue writes nothing new.
    m_buffer = rowValues(m_cur);
    m_editRow = m_cur;
    m_changed = QVector<bool>(m_fields.size(), false);
    m_modified = false;
    setState(State::Edit);
}

void Dataset::startInsert(int at)
{
    throwIfInactive();
    checkBrowseMode();
    if (!canModify())
        throw Error(u"数据集 %1 是只读的"_s.arg(objectName()));
    m_curBeforeInsert = m_cur;
    // at is clamped to [0, count]. The placeholder is m_keyWidth zeros inserted at that row, which
    // shifts later rows down, so the cache is cleared because row indexes changed.
    at = std::clamp(at, 0, viewRowCount());
    // A placeholder key: the record has none until it is posted.
    m_keys.insert(m_keys.begin() + ptrdiff_t(at) * m_keyWidth, size_t(m_keyWidth), 0);
    clearCache();
    m_editRow = at;
    m_cur = at;
    m_buffer = QVector<QVariant>(m_fields.size());
    m_changed = QVector<bool>(m_fields.size(), false);
    initRecord(m_buffer);
    // Fields that initRecord gives a non-null default are flagged changed so doPost writes them.
    for (int i = 0; i < m_buffer.size(); ++i)
        if (!m_buffer[i].isNull())
            m_changed[i] = true;
    m_bof = m_eof = false;
    setState(State::Insert);
    if (m_disableCount == 0)
        emit rowInserted(at);
    if (onNewRecord)
        onNewRecord(*this);
    // Defaults of a new record alone do not make it worth posting.
    m_modified = false;
    notifyRecord(true);
}

void Dataset::append() { startInsert(viewRowCount()); }

void Dataset::insert() { startInsert(m_cur < 0 ? 0 : m_cur); }

void Dataset::post()
{
    throwIfInactive();
    if (!isEditing())
        return;
    if (m_disableCount == 0)
        emit updatingRecord();
    // A false result from beforePost cancels the edit quietly. A missing required value or a
    // failing check throws and leaves the dataset still editing.
    if (beforePost && !beforePost(*this)) {
        cancel();
        return;
    }
    for (int i = 0; i < int(m_fields.size()); ++i) {
        const Field &f = *m_fields[size_t(i)];
        if (f.required() && m_buffer[i].isNull())
            throw Error::inField(f.name(), u"必须输入内容"_s);
        if (m_changed[i])
            checkValue(i, m_buffer[i]);
    }
    const bool inserting = m_state == State::Insert;
    const int oldPos = m_editRow;
    Row original;
    // When editing, doPost receives the old row id and, only if the row is cached, its old values;
    // otherwise original.values stays empty.
    if (!inserting) {
        original.rowid = rowidAt(oldPos);
        if (const QVector<QVariant> *cached = cachedRow(oldPos))
            original.values = *cached;
    }
    const Row stored = doPost(inserting ? nullptr : &original, m_buffer, m_changed);
    // Only single-table datasets post: their key is the row id.
    std::fill_n(m_keys.begin() + ptrdiff_t(oldPos) * m_keyWidth, m_keyWidth, NullKey);
    ++m_keysGeneration;
    m_keys[size_t(oldPos) * size_t(m_keyWidth)] = stored.rowid;
    m_editRow = -1;
    // sortedPosition lets a subclass move the posted record to its sorted place (the default keeps
    // it). The key is moved inside m_keys, the shifted rows' cache is cleared, and the stored
    // values are cached at the new row so it shows without a fetch.
    const int newPos = sortedPosition(stored, oldPos);
    if (newPos != oldPos) {
        const auto from = m_keys.begin() + ptrdiff_t(oldPos) * m_keyWidth;
        std::vector<qint64> key(from, from + m_keyWidth);
        m_keys.erase(from, from + m_keyWidth);
        m_keys.insert(m_keys.begin() + ptrdiff_t(newPos) * m_keyWidth, key.begin(), key.end());
        clearCache();
    }
    putCache(newPos, stored.values);
    m_cur = newPos;
    m_modified = false;
    setState(State::Browse);
    // A record that moved resets the whole view; one that stayed only reports its row changed.
    if (m_disableCount == 0) {
        if (newPos != oldPos)
            emit rowsReset();
        else
            emit rowChanged(newPos);
    } else {
        m_pendingNotify = true;
    }
    notifyRecord(true);
    if (afterPost)
        afterPost(*this);
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = m_state == State::Insert;
    const int row = m_editRow;
    m_editRow = -1;
    m_modified = false;
    if (inserting) {
        // Cancelling an insert removes its placeholder key. With the cursor at 3 and an insert at
        // 3, cancel returns to row 3; if the view is now empty the cursor becomes -1.
        m_keys.erase(m_keys.begin() + ptrdiff_t(row) * m_keyWidth, m_keys.begin() + ptrdiff_t(row + 1) * m_keyWidth);
        clearCache();
        // Back to the record that was current before the insert (its index is unchanged
        // once the placeholder is gone).
        const int back = m_curBeforeInsert;
        const int n = viewRowCount();
        m_cur = n == 0 ? -1 : std::clamp(back, 0, n - 1);
        setState(State::Browse);
        if (m_disableCount == 0)
            emit rowRemoved(row);
        notifyRecord(true);
    } else {
        // An edit cancel leaves the stored row and its key as they were, so keyChanged is not
        // emitted.
        setState(State::Browse);
        if (m_disableCount == 0)
            emit rowChanged(row);
        notifyRecord(false);
    }
}

void Dataset::remove()
{
    throwIfInactive();
    // In Insert state nothing is in the store yet, so remove only drops the new record.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (viewRowCount() == 0)
        throw Error(u"数据集 %1 为空，不能删除"_s.arg(objectName()));
    if (!canModify())
        throw Error(u"数据集 %1 是只读的"_s.arg(objectName()));
    // A non-empty text from deleteRefusal aborts with that text as the Error before beforeDelete
    // runs.
    if (deleteRefusal)
        if (const QString refusal = deleteRefusal(*this); !refusal.isEmpty())
            throw Error(refusal);
    if (beforeDelete)
        beforeDelete(*this);
    const int row = m_cur;
    // The cursor keeps its index, which is now the next record, or moves to the last row: deleting
    // row 9 of 10 leaves the cursor on row 8 with eof true.
    doDelete(Row{rowidAt(row), rowValues(row)});
    m_keys.erase(m_keys.begin() + ptrdiff_t(row) * m_keyWidth, m_keys.begin() + ptrdiff_t(row + 1) * m_keyWidth);
    clearCache();
    if (m_disableCount == 0)
        emit rowRemoved(row);
    const int n = viewRowCount();
    m_cur = n == 0 ? -1 : std::min(row, n - 1);
    m_eof = n == 0 || m_cur == n - 1;
    notifyRecord(true);
    if (afterScroll)
        afterScroll(*this);
}

void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    // updatingRecord is emitted before the decision, so a value a listener writes through setValue
    // sets m_modified and leads to a post.
    if (m_disableCount == 0)
        emit updatingRecord();
    if (m_modified)
        post();
    else
        cancel();
}

// --- defaults for subclasses -----------------------------------------------------

Dataset::Row Dataset::doPost(const Row *, const QVector<QVariant> &, const QVector<bool> &)
{
    // Defaults for datasets that cannot be modified: post and delete throw the read-only error,
    // and a posted record keeps its row.
    throw Error(u"数据集 %1 是只读的"_s.arg(objectName()));
}

void Dataset::doDelete(const Row &) { throw Error(u"数据集 %1 是只读的"_s.arg(objectName())); }

int Dataset::sortedPosition(const Row &, int currentRow) { return currentRow; }

} // namespace db
