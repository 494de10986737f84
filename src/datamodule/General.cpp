/*
 * Holds the program-wide folder, user and login values, and builds paths below the program and
 * attachment folders from them.
 */
#include "datamodule/General.h"

namespace datamodule {

QString AppPath;
QString AccessoryRoot;
QString FirstRunDate;
QString CurrentUserName;
bool LoginRequired = false;
bool LoginAccepted = false;

QString accessoryFolder(const QString &relativePath)
{
    QString rel = relativePath;
    // Backslashes become slashes, so a stored "a\b" joins AccessoryRoot as "a/b".
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return AccessoryRoot + rel;
}

QString helpFilePath() { return AppPath + QStringLiteral("data/OrvaneHelp.html"); }

} // namespace datamodule
