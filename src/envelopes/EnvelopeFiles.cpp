#include "envelopes/EnvelopeFiles.h"

#include "envelopes/EnvelopeLayout.h"
#include "platform/system/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
        if (!QFileInfo::exists(target) && QFileInfo::exists(shipped))
            QFile::copy(shipped, target);
    }
}

QStringList sectionNames(EnvelopeFile file)
{
    sys::IniFile ini;
    ini.load(filePath(file));
    return ini.sections();
}

QStringList sectionValues(EnvelopeFile file, const QString &section)
{
    sys::IniFile ini;
    ini.load(filePath(file));
    QStringList values;
    for (const SettingKey &key : settingKeys())
        values << ini.value(section, key.name);
    return values;
}

void writeSection(EnvelopeFile file, const QString &section, const QStringList &values)
{
    sys::IniFile ini;
    ini.load(filePath(file));
    const QVector<SettingKey> &keys = settingKeys();
    for (qsizetype i = 0; i < keys.size(); ++i)
        ini.setValue(section, keys[i].name, values.value(i));
    ini.save(filePath(file));
}

} // namespace envelopes
