/*
 * Decides which database engine and address the programs use. The sources are, in order: the
 * command line, the environment, and a Database.ini beside the program. A default-constructed
 * target stands for the file database. parseDatabaseAddress turns a postgres URL into a target.
 */
#include "store/DatabaseChoice.h"

#include <QDir>
#include <QSettings>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace store {

db::DatabaseTarget parseDatabaseAddress(const QString &address)
{
    db::DatabaseTarget t;
    const QUrl url(address.trimmed());
    // A string that is not a valid URL, or that has any other scheme, returns the default target
    // unchanged.
    if (!url.isValid() || (url.scheme() != u"postgres"_s && url.scheme() != u"postgresql"_s))
        return t;
    t.engine = db::Engine::Postgres;
    t.host = url.host().isEmpty() ? u"localhost"_s : url.host();
    t.port = url.port(5432);
    t.user = url.userName();
    t.database = url.path().mid(1).isEmpty() ? u"crm"_s : url.path().mid(1);
    return t;
}

db::DatabaseTarget chooseDatabase(const QString &programFolder, const QStringList &arguments)
{
    for (const QString &arg : arguments) {
        if (!arg.startsWith(u"--database="_s))
            continue;
        // 11 is the length of "--database=". The first such argument decides: an unparseable value
        // gives the default target and does not fall through to the environment.
        const QString value = arg.mid(11);
        return value == u"file"_s ? db::DatabaseTarget{} : parseDatabaseAddress(value);
    }
    if (!qEnvironmentVariableIsEmpty("CRM_DB_ENGINE"))
        return db::DatabaseTarget::fromEnvironment();
    const QString ini = QDir(programFolder).filePath(u"Database.ini"_s);
    if (!QFileInfo::exists(ini))
        return {};
    QSettings s(ini, QSettings::IniFormat);
    s.beginGroup(u"Database"_s);
    db::DatabaseTarget t;
    // The Engine value is trimmed and compared without case. Anything other than postgres,
    // including a missing key, keeps the default target.
    if (s.value(u"Engine"_s).toString().trimmed().compare(u"postgres"_s, Qt::CaseInsensitive) != 0)
        return t;
    t.engine = db::Engine::Postgres;
    t.host = s.value(u"Host"_s, u"localhost"_s).toString();
    t.port = s.value(u"Port"_s, 5432).toInt();
    t.database = s.value(u"Name"_s, u"crm"_s).toString();
    // Only host, port, name and user are read from the file; no password key is consulted.
    t.user = s.value(u"User"_s).toString();
    return t;
}

} // namespace store
