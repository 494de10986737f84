#pragma once
#include <QString>

// Program-wide state of Orvane: plain values, one thread.
namespace datamodule {

extern QString AppPath;        // program folder, with a trailing separator
extern QString AccessoryRoot;  // AppPath + "Accessory/", root of the attachment tree
extern QString FirstRunDate;   // settings value "FristRunTime" (short-date text)
extern QString CurrentUserName;

extern bool LoginRequired;
extern bool LoginAccepted;

// A record's folder below AccessoryRoot as a local path: the stored relative path uses
// backslashes ("华信\年度画册"), which other programs on the database rely on.
QString accessoryFolder(const QString &relativePath);

// The program's help file, opened with the desktop ("目录与索引", "帮助(&H)").
QString helpFilePath();

} // namespace datamodule
