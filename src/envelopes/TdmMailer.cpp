/*
 * Holds the queries for the envelope pages on one named connection, and guards most uses with a
 * check that the database file is still the one first seen. Searches go to one of two recipient
 * queries, and m_mailMode records which one, so shown and refreshShown follow the last runSearch.
 * A data module made with its own connection opens the alias itself and closes it when destroyed,
 * after deleting its queries.
 */
#include "envelopes/TdmMailer.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace envelopes {

QPointer<TdmMailer> dmMailer;

TdmMailer::TdmMailer(Program program, const QString &alias, QObject *parent)
    : QObject(parent), m_program(program), m_alias(alias)
{
    setObjectName(u"dmMailer"_s);
    // Each query is a child of this object and bound to the alias; only the two list queries get
    // fixed SQL here.
    auto query = [this](const QString &name) {
        auto *q = new db::Query(this);
        q->setObjectName(name);
        q->setAlias(m_alias);
        return q;
    };
    QryLinkman = query(u"QryLinkman"_s);
    QryLinkman2 = query(u"QryLinkman2"_s);
    QryCustLevel = query(u"QryCustLevel"_s);
    QryCustLevel->setSql(u"select * from CustLevel.db"_s);
    QryCustDist = query(u"QryCustDist"_s);
    QryCustDist->setSql(u"select CustDist from CustDistDB.db"_s);
    // The file identity is taken only when the connection is already open; otherwise the first
    // check records it.
    if (db::Connection::isOpen(m_alias))
        m_file = sys::FileIdentity::of(db::Connection::get(m_alias).filePath());
}

TdmMailer *TdmMailer::withOwnConnection(Program program, const QString &dataFolder, const QString &alias)
{
    db::Connection::openAlias(alias, dataFolder, false);
    auto *dm = new TdmMailer(program, alias);
    dm->m_ownsAlias = true;
    return dm;
}

TdmMailer::~TdmMailer()
{
    // The statements go before their connection.
    for (db::Query *q : {QryLinkman, QryLinkman2, QryCustLevel, QryCustDist})
        delete q;
    if (m_ownsAlias)
        db::Connection::closeAlias(m_alias);
}

void TdmMailer::checkDatabaseFile()
{
    if (!db::Connection::isOpen(m_alias))
        return;
    const sys::FileIdentity now = sys::FileIdentity::of(db::Connection::get(m_alias).filePath());
    // No identity has been recorded yet, so the file seen now becomes the reference instead of
    // raising an error.
    if (!m_file.exists) {
        m_file = now;
        return;
    }
    if (now != m_file)
        throw db::Error(u"客户管理程序已经从备份恢复了数据，数据库文件换成了恢复的文件。\n"
                        "信封套打要重新运行才能使用恢复后的数据：请关闭信封套打，再重新运行。"_s);
}

void TdmMailer::openLists()
{
    // Without a database (its start said why) the lists stay empty.
    if (!db::Connection::isOpen(m_alias))
        return;
    checkDatabaseFile();
    QryCustLevel->close();
    QryCustLevel->open();
    QryCustDist->close();
    QryCustDist->open();
}

namespace {
// An inactive query gives an empty list, as when openLists returned early for lack of a database.
QStringList column(db::Query *q, const QString &field)
{
    QStringList out;
    if (!q->isActive())
        return out;
    const int f = q->fieldIndex(field);
    for (int row = 0; row < q->recordCount(); ++row)
        out << q->rowValue(row, f).toString();
    return out;
}
} // namespace

QStringList TdmMailer::levelCodes() const { return column(QryCustLevel, u"CustLevelNO"_s); }
QStringList TdmMailer::districts() const { return column(QryCustDist, u"CustDist"_s); }

void TdmMailer::runSearch(const SearchPlan &plan)
{
    checkDatabaseFile();
    db::Query *target = plan.allMailRecipients ? QryLinkman2 : QryLinkman;
    m_mailMode = plan.allMailRecipients;
    // In mail mode the recipient query is closed as well, so only the shown list stays open;
    // running an ordinary search leaves QryLinkman2 as it was.
    if (m_mailMode)
        QryLinkman->close();
    // The query is closed before its SQL and parameters change, and the parameters are set before
    // prepare.
    target->close();
    target->setSql(plan.sql);
    for (auto it = plan.params.begin(); it != plan.params.end(); ++it)
        target->setParam(it.key(), it.value());
    target->prepare();
    target->open();
}

void TdmMailer::refreshShown()
{
    checkDatabaseFile();
    if (shown()->isActive())
        shown()->refresh();
}

db::Query *TdmMailer::shown() const { return m_mailMode ? QryLinkman2 : QryLinkman; }

bool TdmMailer::toggleSelected(int linkmanNo, bool wasSelected)
{
    checkDatabaseFile();
    db::Connection &conn = db::Connection::get(m_alias);
    // The condition on the old value, with null counted as FALSE, makes the flip conditional: if
    // another program already flipped the row, nothing matches and changes() is 0.
    db::Statement update(conn, u"UPDATE Linkmans SET selected = ? WHERE LinkmanNO = ? AND coalesce(selected, FALSE) = ?"_s);
    update.bindAll({!wasSelected, linkmanNo, wasSelected});
    update.step();
    return conn.changes() > 0;
}

} // namespace envelopes
