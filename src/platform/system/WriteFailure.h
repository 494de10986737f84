#pragma once
#include <QString>

namespace sys {

// Why writing target failed, in words a user understands (a full disk with the space left, a
// read-only disk, missing rights), rather than Qt's "Unknown error". needed: bytes the write
// wanted; error: errno right after the failure; deviceText: the device's own error text.
QString writeFailureReason(const QString &target, qint64 needed, int error, const QString &deviceText);

} // namespace sys
