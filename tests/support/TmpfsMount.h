#pragma once
// A small tmpfs mounted on a temporary folder for the length of a test: a full disk or a
// read-only one, which permissions cannot give a test running as root.
#include <QString>
#include <QTemporaryDir>
#include <sys/mount.h>

class TmpfsMount
{
public:
    explicit TmpfsMount(qint64 bytes)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted = m_dir.isValid()
            && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~TmpfsMount()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    bool makeReadOnly()
    {
        return ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// In a test function: the mount, or a skip when this machine does not allow one.
#define REQUIRE_TMPFS(name, bytes)                                                                                     \
    TmpfsMount name(bytes);                                                                                            \
    if (!name.isMounted())                                                                                             \
        QSKIP("mounting a tmpfs is not permitted here");
