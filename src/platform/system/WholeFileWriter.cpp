#include "platform/system/WholeFileWriter.h"

#include "platform/system/WriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace sys {

namespace {
QString native(const QString &path) { return QDir::toNativeSeparators(path); }
} // namespace

WriteError::WriteError(const QString &message) : std::runtime_error(message.toStdString()) {}

std::function<void(const QString &)> &WholeFileWriter::beforeCheckHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

WholeFileWriter::WholeFileWriter(const QString &target) : m_target(target)
{
    const QFileInfo info(target);
    // Hidden, and unique so that two programs saving the same file do not share one.
    m_part = info.dir().filePath(u".%1.%2.part"_s.arg(info.fileName()).arg(QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, u'0')));
    m_file.setFileName(m_part);
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        fail(errno, m_file.errorString());
}

WholeFileWriter::~WholeFileWriter()
{
    if (!m_committed) {
        m_file.close();
        QFile::remove(m_part);
    }
}

void WholeFileWriter::fail(int error, const QString &deviceText, qint64 needed)
{
    const QString reason = writeFailureReason(m_target, needed, error, deviceText);
    m_file.close();
    QFile::remove(m_part);
    throw WriteError(u"无法写入文件：%1\n%2"_s.arg(native(m_target), reason));
}

void WholeFileWriter::write(const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        errno = 0;
        const qint64 n = m_file.write(data + done, size - done);
        if (n <= 0)
            fail(errno, m_file.errorString(), size - done);
        done += n;
    }
    m_hash.addData(QByteArrayView(data, size));
    m_written += size;
}

void WholeFileWriter::commit()
{
    // A disk that takes the bytes into its cache may still refuse them here (network and
    // quota file systems report a full disk only on the flush).
    errno = 0;
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL)
        fail(errno, m_file.errorString());
    if (m_modified.isValid())
        m_file.setFileTime(m_modified, QFileDevice::FileModificationTime);
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        fail(0, m_file.errorString());
    if (beforeCheckHook())
        beforeCheckHook()(m_part);

    // Read back: what is on the disk must be what was written.
    QFile check(m_part);
    QCryptographicHash readBack(QCryptographicHash::Md5);
    if (!check.open(QIODevice::ReadOnly) || !readBack.addData(&check) || check.size() != m_written
        || readBack.result() != m_hash.result()) {
        check.close();
        QFile::remove(m_part);
        throw WriteError(u"无法写入文件：%1\n写入后读回的内容与应写的内容不同（%2 字节中读回 %3 字节），文件没有替换。"_s
                             .arg(native(m_target))
                             .arg(m_written)
                             .arg(check.size()));
    }
    check.close();

    const QFileInfo old(m_target);
    if (m_permissions)
        QFile::setPermissions(m_part, *m_permissions);
    else if (old.exists())
        QFile::setPermissions(m_part, old.permissions());
    // rename() replaces the target in one step: readers see the old file or the new one.
    if (std::rename(QFile::encodeName(m_part).constData(), QFile::encodeName(m_target).constData()) != 0) {
        const int error = errno;
        QFile::remove(m_part);
        throw WriteError(u"无法替换文件：%1\n%2"_s.arg(native(m_target), QString::fromLocal8Bit(std::strerror(error))));
    }
    m_committed = true;
}

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    WholeFileWriter out(path);
    out.write(bytes);
    out.commit();
}

} // namespace sys
