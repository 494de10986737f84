#pragma once
#include "envelopes/EnvelopeProgram.h"
#include "envelopes/RecipientSearch.h"
#include "platform/system/FileIdentity.h"

#include <QObject>
#include <QPointer>

namespace db { class Dataset; class Query; }

namespace envelopes {

// The envelope windows' data: the recipient query, the level and district lists and the
// all-contacts list, on a connection of their own (alias), so that the envelope frame works
// beside the rest of the program on the same database.
class TdmMailer : public QObject
{
    Q_OBJECT
public:
    explicit TdmMailer(Program program, const QString &alias = QStringLiteral("CRM"), QObject *parent = nullptr);
    // A data module with a connection of its own on the database of dataFolder, closed with it.
    static TdmMailer *withOwnConnection(Program program, const QString &dataFolder, const QString &alias);
    ~TdmMailer() override;

    Program program() const { return m_program; }
    QString alias() const { return m_alias; }

    // Opens the level and district lists (throws the engine's error).
    void openLists();
    QStringList levelCodes() const;
    QStringList districts() const;

    // Runs a planned search: the recipient query, or in the e-mail mode the all-contacts list
    // (the recipient query is then closed).
    void runSearch(const SearchPlan &plan);
    // Reads the shown list again, keeping the current row.
    void refreshShown();
    bool mailMode() const { return m_mailMode; }
    db::Query *shown() const;

    // Flips the mark of one contact person when it still is `wasSelected` (another program may
    // have flipped it meanwhile); true when a row changed.
    bool toggleSelected(int linkmanNo, bool wasSelected);

    // Throws db::Error, saying that the data was restored and the program must be started again,
    // when the database file is no longer the one this connection opened: a restore in the other
    // program put another file in its place, and this connection would read and write the old one.
    void checkDatabaseFile();

    db::Query *QryLinkman;
    db::Query *QryLinkman2;
    db::Query *QryCustLevel;
    db::Query *QryCustDist;

private:
    Program m_program;
    QString m_alias;
    bool m_mailMode = false;
    bool m_ownsAlias = false;
    sys::FileIdentity m_file; // of the file the connection opened, once known
};

// The program-wide instance.
extern QPointer<TdmMailer> dmMailer;

} // namespace envelopes
