#pragma once
#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace sys {

// A file that could not be written. what() is UTF-8, in Chinese, and names the file and the reason.
class WriteError : public std::runtime_error
{
public:
    explicit WriteError(const QString &message);
};

// Writes a file whole or not at all. The bytes go to a new file beside the target; every write
// is checked as it happens (no buffer whose failure would only show at close), the file is
// flushed to the disk and read back, and only when its size and checksum match what was written
// is it renamed over the target. Until then, and after any failure, the target is as it was.
// (QSaveFile in Qt 6.4 loses a failure of its last buffered write and renames the short file.)
class WholeFileWriter
{
public:
    explicit WholeFileWriter(const QString &target);
    ~WholeFileWriter(); // removes the partial file unless committed
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    void write(const char *data, qint64 size); // throws WriteError
    void write(const QByteArray &bytes) { write(bytes.constData(), bytes.size()); }

    // Applied to the new file before it replaces the target. Without permissions, an existing
    // target's are kept.
    void setPermissions(QFile::Permissions permissions) { m_permissions = permissions; }
    void setModificationTime(const QDateTime &time) { m_modified = time; }

    // Checks the written file and renames it over the target; throws WriteError.
    void commit();

    // Tests: runs with the path of the written file after it was closed and before it is checked,
    // to stand in for a disk that loses what it was given.
    static std::function<void(const QString &partFile)> &beforeCheckHook();

private:
    [[noreturn]] void fail(int error, const QString &deviceText, qint64 needed = 1);

    QString m_target;
    QString m_part;
    QFile m_file;
    QCryptographicHash m_hash{QCryptographicHash::Md5}; // finds damage, not tampering
    qint64 m_written = 0;
    std::optional<QFile::Permissions> m_permissions;
    QDateTime m_modified;
    bool m_committed = false;
};

// The whole of bytes to path through WholeFileWriter; throws WriteError.
void writeWholeFile(const QString &path, const QByteArray &bytes);

} // namespace sys
