#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// Every engine failure reaches the caller as this exception. Its message is for the user
// (Chinese, naming the database file where the file is at fault); the engine's own text, when
// there is one, is kept as detail and also ends the message.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message, const QString &detail = {}, int engineCode = 0)
        : std::runtime_error(join(message, detail).toStdString()), m_message(join(message, detail)),
          m_detail(detail), m_code(engineCode)
    {
    }
    // A value a field cannot take: "字段 <field> <reason>". The interface names the box instead.
    static Error inField(const QString &field, const QString &reason)
    {
        Error e(QStringLiteral("字段 ") + field + u' ' + reason);
        e.m_field = field;
        e.m_reason = reason;
        return e;
    }
    // An update that found its row gone: another program (or another dataset over the same
    // table) deleted it meanwhile. The record stays in edit state, so nothing typed is lost.
    static Error rowGone()
    {
        return Error(QStringLiteral("该记录已被其他程序删除或修改，未能保存。输入的内容仍保留在窗口中。"));
    }
    QString field() const { return m_field; }
    QString reason() const { return m_reason; }

    QString message() const { return m_message; }
    QString detail() const { return m_detail; }
    // The engine's primary result code (SQLITE_BUSY ...); 0 for the data layer's own errors.
    int engineCode() const { return m_code; }

private:
    static QString join(const QString &message, const QString &detail)
    {
        return detail.isEmpty() || detail == message ? message
                                                     : message + QStringLiteral("\n详细信息：") + detail;
    }
    QString m_message;
    QString m_detail;
    int m_code;
    QString m_field;
    QString m_reason;
};

} // namespace db
