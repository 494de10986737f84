/*
 * Locates the two envelope settings files in the program folder, installs shipped copies of
 * missing ones, and reads and writes their sections through sys::IniFile. Reads go through
 * readFile, which warns about a damaged file but still returns whatever was loaded, so lists stay
 * usable; writes refuse a damaged file by throwing. The program folder is a process-wide value
 * held in a function-local static, set by setAppPath and falling back to the executable's folder.
 */
#include "envelopes/EnvelopeFiles.h"

#include "envelopes/EnvelopeLayout.h"
#include "platform/services/Services.h"
#include "platform/system/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace envelopes {

namespace {
QString &storedAppPath()
{
    static QString path;
    return path;
}
} // namespace

void setAppPath(const QString &path)
{
    // A slash is added unless already present, so "C:/App" becomes "C:/App/"; an empty path stays
    // empty so that appPath falls back to the executable's folder.
    storedAppPath() = path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

QString appPath()
{
    if (storedAppPath().isEmpty())
        return QCoreApplication::applicationDirPath() + u'/';
    return storedAppPath();
}

QString filePath(EnvelopeFile file)
{
    return appPath() + (file == EnvelopeFile::Standard ? u"EnvStd.ini"_s : u"EnvIni.ini"_s);
}

void installShippedFiles(const QString &dataFolder)
{
    for (EnvelopeFile file : {EnvelopeFile::Standard, EnvelopeFile::Custom}) {
        const QString target = filePath(file);
        const QString shipped = QDir(dataFolder).filePath(QFileInfo(target).fileName());
        // Only a missing target is filled, so an existing file is never overwritten; a failed copy
        // is ignored.
        if (!QFileInfo::exists(target) && QFileInfo::exists(shipped))
            QFile::copy(shipped, target);
    }
}

namespace {

QString damagedMessage(const QString &path)
{
    return u"信封设置文件“%1”已经损坏，无法读取其中的信封类型。\n请用备份中的文件替换它，或删除它以后重新设置。"_s.arg(
        QDir::toNativeSeparators(path));
}

// Reads the file; a damaged one is reported once for each state of the file, then read as empty.
sys::IniFile readFile(EnvelopeFile file)
{
    sys::IniFile ini;
    const QString path = filePath(file);
    // Only a load that fails on garbled content warns; any other failed load returns the empty
    // file silently.
    if (!ini.load(path) && ini.isGarbled()) {
        static QSet<QString> reported;
        const QFileInfo info(path);
        // The key combines path, size and modification time, so editing or replacing the file
        // makes it warn again; the set lives for the whole process.
        const QString state = path + u'|' + QString::number(info.size()) + u'|' + info.lastModified().toString(Qt::ISODateWithMs);
        if (!reported.contains(state)) {
            reported.insert(state);
            sys::warn(damagedMessage(path));
        }
    }
    return ini;
}

} // namespace

QStringList sectionNames(EnvelopeFile file)
{
    return readFile(file).sections();
}

QStringList sectionValues(EnvelopeFile file, const QString &section)
{
    const sys::IniFile ini = readFile(file);
    QStringList values;
    // One value per key in settingKeys order, so the list always has 26 entries.
    for (const SettingKey &key : settingKeys())
        values << ini.value(section, key.name);
    return values;
}

void writeSection(EnvelopeFile file, const QString &section, const QStringList &values)
{
    sys::IniFile ini;
    // Only a garbled file stops the write; any other failed load leaves an empty file to fill.
    ini.load(filePath(file));
    // Saving over a damaged file would drop whatever is left in it.
    if (ini.isGarbled())
        throw sys::IniError(damagedMessage(filePath(file)) + u"\n设置没有保存。"_s);
    const QVector<SettingKey> &keys = settingKeys();
    for (qsizetype i = 0; i < keys.size(); ++i)
        ini.setValue(section, keys[i].name, values.value(i));
    ini.save(filePath(file));
}

} // namespace envelopes
