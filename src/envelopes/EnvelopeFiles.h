#pragma once
#include <QString>
#include <QStringList>

namespace envelopes {

// The two settings files in the program folder: the standard types and the user's own.
enum class EnvelopeFile { Standard, Custom };

// The program folder (with its trailing separator) the files are read from; both programs set
// it at start, tests point it at a temporary folder.
void setAppPath(const QString &appPath);
QString appPath();

QString filePath(EnvelopeFile file);
// A new installation finds the shipped files in its data folder: copies a file that the program
// folder lacks from there.
void installShippedFiles(const QString &dataFolder); // AppPath + "EnvStd.ini" / "EnvIni.ini"
// The section names of a file; a missing file gives none.
QStringList sectionNames(EnvelopeFile file);
// The values of the 26 keys of a section, in the order of settingKeys(); a missing key is empty.
QStringList sectionValues(EnvelopeFile file, const QString &section);
// Writes the 26 texts as they stand to the section, creating it when new (an existing one,
// whatever the case of its name, is overwritten). Throws sys::IniError.
void writeSection(EnvelopeFile file, const QString &section, const QStringList &values);

} // namespace envelopes
