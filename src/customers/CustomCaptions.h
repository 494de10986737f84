#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace db { class Table; }

namespace customers {

// The captions of the three custom fields are stored in GBK, at most 8 bytes each (four
// Chinese characters or eight Latin letters). Why captions cannot be saved, or nothing.
constexpr int CustomCaptionBytes = 8;
std::optional<QString> customCaptionsRefusal(const QStringList &captions);

// The three captions of the settings' one row; empty ones without a row.
QStringList storedCustomCaptions(db::Table &customSet);

// Writes the three captions into the settings' row, inserting it when the table has none.
void saveCustomCaptions(db::Table &customSet, const QStringList &captions);

} // namespace customers
