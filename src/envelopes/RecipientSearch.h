#pragma once
#include "envelopes/EnvelopeProgram.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db { class Dataset; }

namespace envelopes {

// The entries of the level choice and the level code behind each one (empty for the fixed
// entries). The codes live in a table of 11 slots whose first slots the fixed entries take,
// so levels beyond it are not offered.
struct LevelChoice
{
    QStringList entries;
    QStringList codes;
};
constexpr int LevelSlots = 11;
LevelChoice levelChoice(Program program, const QStringList &levelCodes);
QString allMailRecipientsEntry();  // Orvane's "全部邮件接收人"
QString allCustomersEntry(Program program);
QString allDistrictsEntry();

// What the page's conditions say, as typed.
struct SearchInput
{
    bool byLevel = false;
    int levelIndex = -1; // in the level choice; -1 when nothing is chosen
    bool byDistrict = false;
    QString district;    // empty when nothing is chosen
    bool byName = false;
    QString shortName;
};

// A search to run, or the message that refuses it.
struct SearchPlan
{
    QString refusal;
    bool allMailRecipients = false;
    QString sql;
    QVariantMap params;
};
SearchPlan planSearch(Program program, const LevelChoice &levels, const SearchInput &input);

// Every contact person, for Orvane's "全部邮件接收人".
QString allContactsSql();

// The addresses of the selected rows, the last row's first, joined by ",".
// Errors while reading rows end the walk with what was collected.
QStringList selectedAddresses(db::Dataset &source);
constexpr int MaxMailAddresses = 100;

} // namespace envelopes
