/*
 * Lists one folder's entries for a view and lets the user rename them in place. setFolder() picks
 * the folder and resets the whole list from read(); refresh() reads the folder again and brings
 * the rows in line one insert or removal at a time. setData() renames the file on disk and then
 * calls refresh(), so the list always follows the disk rather than the edit. Paths and flags for
 * the view come through PathRole and IsFolderRole.
 */
#include "shell/FolderListModel.h"

#include "platform/services/Services.h"

#include <QCollator>
#include <QDir>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace shell {

FolderListModel::FolderListModel(QObject *parent) : QAbstractListModel(parent) {}

QFileInfoList FolderListModel::read() const
{
    if (m_folder.isEmpty())
        return {};
    // QDir::Hidden is not in the filter, so hidden entries never appear, unlike in the copy code.
    QFileInfoList list = QDir(m_folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    QCollator collator{QLocale()};
    // Numeric mode makes "file2" sort before "file10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(list.begin(), list.end(), [&](const QFileInfo &a, const QFileInfo &b) {
        // Folders come before files whatever their names; only entries of the same kind are
        // compared by name.
        if (a.isDir() != b.isDir())
            return a.isDir();
        return collator.compare(a.fileName(), b.fileName()) < 0;
    });
    return list;
}

bool FolderListModel::setFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return false;
    beginResetModel();
    // Kept absolute and cleaned, so "a/../b/" is stored as the full path of "b".
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    m_entries = read();
    endResetModel();
    return true;
}

void FolderListModel::refresh()
{
    const QFileInfoList fresh = read();
    // Removals and insertions one row at a time keep the view's selection and editor in place.
    for (int row = int(m_entries.size()) - 1; row >= 0; --row) {
        // contains() uses QFileInfo equality, which matches by file path, so a file that only grew
        // still counts as present and keeps its row.
        if (!fresh.contains(m_entries[row])) {
            beginRemoveRows({}, row, row);
            m_entries.removeAt(row);
            endRemoveRows();
        }
    }
    for (int row = 0; row < fresh.size(); ++row) {
        if (row < m_entries.size() && m_entries[row] == fresh[row])
            continue;
        // Example: rows [a, b, c] and a fresh list [a, c, d]: b was removed above, a and c match,
        // so d is inserted at row 2.
        beginInsertRows({}, row, row);
        m_entries.insert(row, fresh[row]);
        endInsertRows();
    }
    // Anything still out of step (a changed order) is read afresh.
    if (m_entries != fresh) {
        // Example: rows [b, a] and a fresh list [a, b]: nothing is removed, a is inserted at row 0
        // giving [a, b, a], and the lengths differ, so the list is reset.
        beginResetModel();
        m_entries = fresh;
        endResetModel();
        return;
    }
    // Only rows whose file changed are repainted: an open name editor is left alone.
    for (int row = 0; row < fresh.size(); ++row) {
        const QFileInfo &was = m_entries[row];
        const QFileInfo &now = fresh[row];
        // Size and modification time are the only signs of change; a renamed file shows up as a
        // removal and an insertion instead.
        const bool changed = was.size() != now.size() || was.lastModified() != now.lastModified();
        // The fresh info is stored even when nothing changed, so later reads see the current
        // state.
        m_entries[row] = now;
        if (changed)
            emit dataChanged(index(row), index(row));
    }
}

int FolderListModel::rowOf(const QString &fileName) const
{
    // Compared without regard to case; the first match wins, and -1 means no such name.
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList FolderListModel::names() const
{
    QStringList list;
    for (const QFileInfo &fi : m_entries)
        list << fi.fileName();
    return list;
}

int FolderListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_entries.size()); }

QVariant FolderListModel::data(const QModelIndex &index, int role) const
{
    // Guards against an index that is out of date after rows were removed.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const QFileInfo &fi = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return fi.fileName();
    case Qt::DecorationRole:
        return m_icons.icon(fi);
    case Qt::ToolTipRole:
        if (fi.isDir())
            return u"%1\n文件夹"_s.arg(fi.fileName());
        return u"%1\n大小：%2\n修改日期：%3"_s.arg(fi.fileName(), QLocale().formattedDataSize(fi.size()),
                                             QLocale().toString(fi.lastModified(), QLocale::ShortFormat));
    case PathRole:
        return fi.absoluteFilePath();
    case IsFolderRole:
        return fi.isDir();
    default:
        return {};
    }
}

Qt::ItemFlags FolderListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool FolderListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_entries.size())
        return false;
    const QFileInfo fi = m_entries[index.row()];
    const QString name = value.toString().trimmed();
    // A name that only differed by spaces around it counts as unchanged: false, with no warning.
    if (name == fi.fileName())
        return false;
    QString refusal;
    if (name.isEmpty())
        refusal = u"文件名不能为空。"_s;
    else if (name.contains(u'/') || name.contains(u'\\') || name == u"."_s || name == u".."_s)
        refusal = u"文件名“%1”无效：名称中不能含有 \\ 或 /。"_s.arg(name);
    else if (QFileInfo::exists(fi.dir().filePath(name)) && name.compare(fi.fileName(), Qt::CaseInsensitive) != 0)
        refusal = u"无法重命名：本文件夹中已有名为“%1”的文件或文件夹。"_s.arg(name);
    else if (!QDir(fi.absolutePath()).rename(fi.fileName(), name))
        refusal = u"无法将“%1”重命名为“%2”：请检查该文件是否正被其他程序使用。"_s.arg(fi.fileName(), name);
    if (!refusal.isEmpty()) {
        sys::warn(refusal);
        return false;
    }
    // After the rename the file's row can move, since refresh() reorders by the new name.
    refresh();
    return true;
}

} // namespace shell
