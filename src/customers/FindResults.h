#pragma once
#include "customers/FindStatements.h"

#include <QString>
#include <QtGlobal>

namespace datamodule { class TDMOrvane; }

namespace customers {

// What the find window does with the current row of its result query (the row the user sees
// selected), on the data module's datasets; no window needed.

// The result query of a kind (QryFind .. QryFind4).
db::Query &resultQuery(datamodule::TDMOrvane &dm, FindKind kind);

// Where opening a result went.
struct OpenedResult
{
    enum class Outcome {
        Nothing,     // the row has nothing to open (no row, no name, no title ...)
        NotFound,    // the record is gone; message says so
        Customer,    // the customer page shows the customer (contacts: on the contact)
        Business,    // the business page shows the business record (items: on the item)
    };
    Outcome outcome = Outcome::Nothing;
    QString message{};        // NotFound: the warning to show
    QString shortName{};      // the customer's short name as stored
    QString createTimeText{}; // its creation date as the customer page shows it
    QString folder{};         // the attachment folder of the result row
};

// Moves the shared datasets to the result's customer, business record, item or contact (by
// their numbers) with the data module's scroll sync paused and the controls frozen while they move.
OpenedResult openResult(datamodule::TDMOrvane &dm, FindKind kind);

// The question asked before deleting the current result of the kind (a customer named by its
// full name, or its short name when it has none).
QString deleteQuestion(datamodule::TDMOrvane &dm, FindKind kind);

// Deletes the result row's record by its key; a customer takes its business records, their
// items and its contacts along, all in one transaction (its folder and reminders stay). Returns
// false when the row has no key (nothing deleted).
bool deleteResult(datamodule::TDMOrvane &dm, FindKind kind);

} // namespace customers
