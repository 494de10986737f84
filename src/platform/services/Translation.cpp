/*
 * Installs Qt's Simplified Chinese catalogue at most once per process: a static pointer remembers
 * a successful load, so later calls return true without loading again. A catalogue that fails to
 * load is deleted, and a later call tries again.
 */
#include "platform/services/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace sys {

bool installChineseTranslation()
{
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    // The translator belongs to the application object, which frees it; it is only installed after
    // load succeeds.
    auto *t = new QTranslator(QCoreApplication::instance());
    // qt_zh_CN pulls in qtbase and qtmultimedia.
    if (!t->load(QLocale(u"zh_CN"_s), u"qt"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

} // namespace sys
