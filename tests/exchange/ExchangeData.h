#pragma once
#include <QFile>
#include <QString>

// The real files of other programs kept in tests/exchange/data (see SOURCES.md there).
inline QByteArray exchangeData(const QString &name)
{
    QFile f(qEnvironmentVariable("CRM_SOURCE_DIR") + QStringLiteral("/tests/exchange/data/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
