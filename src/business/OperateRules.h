#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace db { class Dataset; class Query; }

// Rules of business records shared by the business page, the detail window and the completion
// dialog, kept free of windows.
namespace business {

// OperateFolder: the customer's AccessoryPath, a backslash and the title (the stored form
// other programs on the database read).
QString operateFolderOf(const QString &custAccessoryPath, const QString &title);

// Why a title cannot name the record's attachment folder ("/" or "\", "." or ".."), or an
// empty text. caption is the title box's caption.
QString titleFolderRefusal(const QString &title, const QString &caption);

// The business page keeps a saved record's title (it names the attachment folder); the user is
// told so when a typed change is put back. The detail window may rename.
QString savedTitleMessage(const QString &title);

// The record's folder AccessoryRoot + operateFolder as a local path, made one level deep when
// it is missing and its last name is a valid folder name (a missing customer folder is not
// made). Empty when there is no folder to show (no OperateFolder yet).
QString ensureOperateFolder(const QString &operateFolder);

// The yuan of the income items of a business record ("收入"; expenses and "无收支" do not
// count): 0 without any. The record number is bound, never pasted into the statement.
double receivedMoney(db::Query &sumQuery, qint64 operateNo);

// "详情": Gotmoney = the received money, ResidualMoney = GoalAmount - it, then posts the
// business record (the data module's hook keeps a completion). Throws when the post fails.
void storeReceivedMoney(db::Dataset &operates, db::Query &sumQuery);

// The gross-margin label: profit ÷ contract × 100 with two decimals, or in the exponent form
// below 0.01% (negative ones too). Nothing when either text is no number or the contract is 0.
std::optional<QString> grossMarginText(const QString &contractText, const QString &profitText);
std::optional<QString> grossMarginText(double contract, double profit);

// The four completion texts of the completion dialog, in their order.
QStringList completionTexts();

// Marks the current business record completed with text and posts it; the pending values the
// data module's hook copies are set only during the post. Throws when the post fails (the
// record then stays in edit state).
void completeRecord(db::Dataset &operates, const QString &text);

} // namespace business
