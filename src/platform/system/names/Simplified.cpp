/*
 * Converts traditional Chinese to simplified through one OpenCC converter, opened on the first
 * call and kept for the life of the program. A mutex serialises conversions on that converter.
 * When the converter failed to open or a conversion fails, the text is returned unchanged.
 */
#include "platform/system/names/Simplified.h"

#include <QMutex>
#include <opencc/opencc.h>

namespace names {

namespace {

// One converter for the program; loading the dictionaries takes milliseconds, so it is kept.
struct Converter
{
    Converter() : handle(opencc_open(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP)) {}
    ~Converter()
    {
        if (valid())
            opencc_close(handle);
    }
    // opencc_open reports failure as (opencc_t)-1, not as null.
    bool valid() const { return handle != reinterpret_cast<opencc_t>(-1); }
    opencc_t handle;
    QMutex mutex;
};

} // namespace

QString toSimplified(const QString &text)
{
    static Converter converter;
    if (!converter.valid() || text.isEmpty())
        return text;
    const QByteArray utf8 = text.toUtf8();
    QMutexLocker lock(&converter.mutex);
    char *out = opencc_convert_utf8(converter.handle, utf8.constData(), size_t(utf8.size()));
    if (!out)
        return text;
    // The result is copied into a QString before OpenCC's buffer is freed.
    const QString result = QString::fromUtf8(out);
    opencc_convert_utf8_free(out);
    return result;
}

} // namespace names
