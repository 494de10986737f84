#include "shell/ProgramState.h"

#include "platform/services/Services.h"
#include "platform/system/Settings.h"
#include "datamodule/General.h"

#include <QDir>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace shell {

QString withTrailingSeparator(const QString &folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    while (f.endsWith(u'/') && f.size() > 1)
        f.chop(1);
    return f.endsWith(u'/') ? f : f + u'/';
}

void initProgramState(const QString &programFolder)
{
    datamodule::AppPath = withTrailingSeparator(programFolder);
    datamodule::AccessoryRoot = datamodule::AppPath + u"Accessory/"_s;
    // One level only: a missing program folder is not made up here.
    if (!QFileInfo::exists(datamodule::AccessoryRoot))
        QDir(datamodule::AppPath).mkdir(u"Accessory"_s);

    datamodule::CurrentUserName.clear();
    const QString firstRunKey = u"FristRunTime"_s;
    const QString today = QLocale().toString(sys::clock().today(), QLocale::ShortFormat);
    if (sys::Settings::read(firstRunKey).isEmpty()) {
        try {
            sys::Settings::write(firstRunKey, today);
        } catch (const sys::SettingsError &) {
            // A store that cannot be written must not stop the start; today serves this run.
        }
    }
    datamodule::FirstRunDate = sys::Settings::read(firstRunKey);
    if (datamodule::FirstRunDate.isEmpty())
        datamodule::FirstRunDate = today;
    datamodule::CurrentUserName = sys::Settings::read(u"UserName"_s);
}

} // namespace shell
