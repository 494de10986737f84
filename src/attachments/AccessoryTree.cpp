/*
 * Orders, lists, names and splits the entries of the attachment folder tree. Sorting compares a
 * GBK byte key per name, built in one pass when the whole name encodes and character by character
 * otherwise. fullPath and folderLevels build and cut the '/'-joined paths below a root.
 */
#include "attachments/AccessoryTree.h"

#include <QDir>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace attachments {

QByteArray gbkSortKey(const QString &name)
{
    QStringEncoder gbk("GBK", QStringConverter::Flag::Stateless);
    QByteArray key = gbk.encode(name);
    if (!gbk.hasError())
        return key;
    // Character by character: one GBK cannot hold sorts after every GBK byte sequence (whose
    // lead bytes end at 0xFE), by its UTF-8 bytes.
    key.clear();
    for (qsizetype i = 0; i < name.size();) {
        // A surrogate pair is encoded as one character; a high surrogate in the last position is
        // taken alone.
        const qsizetype len = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QStringView c = QStringView(name).mid(i, len);
        QStringEncoder one("GBK", QStringConverter::Flag::Stateless);
        const QByteArray bytes = one.encode(c);
        // A fresh encoder per character, so hasError reflects only this character.
        key += one.hasError() ? QByteArray(1, char(0xFF)) + c.toUtf8() : bytes;
        i += len;
    }
    return key;
}

bool accessoryLess(const AccessoryEntry &a, const AccessoryEntry &b)
{
    // Folders first: when the kinds differ, a sorts first only if it is the folder.
    if (a.folder != b.folder)
        return a.folder;
    const QByteArray ka = gbkSortKey(a.name);
    const QByteArray kb = gbkSortKey(b.name);
    // Equal GBK keys fall back to the UTF-8 bytes, so names whose keys match still get a fixed
    // order.
    return ka != kb ? ka < kb : a.name.toUtf8() < b.name.toUtf8();
}

QList<AccessoryEntry> listFolder(const QString &folder)
{
    QList<AccessoryEntry> entries;
    const QFileInfoList infos =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &info : infos)
        entries.append({info.fileName(), info.isDir()});
    std::sort(entries.begin(), entries.end(), accessoryLess);
    return entries;
}

QString typeText(bool folder) { return folder ? u"文件夹"_s : u"文件"_s; }

QString fullPath(const QString &root, const QList<AccessoryEntry> &chain)
{
    QString path = root;
    for (const AccessoryEntry &e : chain) {
        path += e.name;
        if (e.folder)
            path += u'/';
    }
    return path;
}

std::array<QString, 3> folderLevels(const QString &fullPath, const QString &root)
{
    // A path outside root gives three empty levels. Example: root "R/" and path
    // "R/Acme/Deal/x.txt" give "Acme", "Deal" and an empty third level, since "x.txt" has no
    // separator.
    QString rest = fullPath.startsWith(root) ? fullPath.mid(root.size()) : QString();
    std::array<QString, 3> levels;
    for (QString &level : levels) {
        const qsizetype cut = rest.indexOf(u'/');
        if (cut < 0)
            break;
        level = rest.left(cut);
        rest.remove(0, cut + 1);
    }
    return levels;
}

bool isValidName(const QString &name)
{
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace attachments
