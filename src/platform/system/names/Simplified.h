#pragma once
#include <QString>

namespace names {

// Traditional characters turned into simplified ones (OpenCC's t2s): 華信 → 华信. The text is
// returned unchanged when OpenCC's data cannot be loaded.
QString toSimplified(const QString &text);

} // namespace names
