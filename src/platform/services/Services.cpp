/*
 * Chooses the implementation behind each service: a set put in place with installServices wins
 * member by member, and a null member falls back to the matching member of realServices(). The
 * message helpers and the address helpers go through messages() and shell() on every call, so a
 * set installed later takes effect at once.
 */
#include "platform/services/Services.h"

using namespace Qt::StringLiterals;

namespace sys {

namespace {

ServiceSet &current()
{
    // One set for the whole program, starting with all members null, so every accessor answers
    // with the real implementation until installServices is called.
    static ServiceSet set;
    return set;
}

template<typename T>
T &pick(T *installed, T *real)
{
    // installed wins when non-null, else real is dereferenced; realServices() hands out the
    // addresses of its function-local statics, so the fallback is the same object on every call.
    return installed ? *installed : *real;
}

} // namespace

Messages &messages() { return pick(current().messages, realServices().messages); }
Dialogs &dialogs() { return pick(current().dialogs, realServices().dialogs); }
Shell &shell() { return pick(current().shell, realServices().shell); }
Sound &sound() { return pick(current().sound, realServices().sound); }
Clock &clock() { return pick(current().clock, realServices().clock); }

ServiceSet installServices(const ServiceSet &set)
{
    // The caller gets back the set it replaced and can pass it to installServices again to restore
    // it, for example at the end of a test.
    const ServiceSet previous = current();
    current() = set;
    return previous;
}

void warn(const QString &text, const QString &title)
{
    // A null parent leaves the owner to the Messages implementation, which for the real one is the
    // active modal widget or else the active window.
    messages().show(nullptr, text, title, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
}

void info(const QString &text, const QString &title)
{
    messages().show(nullptr, text, title, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
}

void error(const QString &text, const QString &title)
{
    messages().show(nullptr, text, title, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

bool confirm(const QString &text, const QString &title)
{
    // Cancel is the default button, so pressing Enter without choosing does not confirm; only an
    // explicit OK yields true.
    return messages().show(nullptr, text, title, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                           QMessageBox::Cancel)
        == QMessageBox::Ok;
}

bool openPath(const QString &path)
{
    return shell().open(QUrl::fromLocalFile(path));
}

bool openWebPage(const QString &address)
{
    // Surrounding spaces are trimmed before fromUserInput guesses a scheme for the address.
    return shell().open(QUrl::fromUserInput(address.trimmed()));
}

bool mailTo(const QString &address)
{
    // TolerantMode lets an address with characters a strict URL would refuse still reach the mail
    // program.
    return shell().open(QUrl(u"mailto:"_s + address.trimmed(), QUrl::TolerantMode));
}

} // namespace sys
