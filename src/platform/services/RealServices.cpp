// The real implementations behind the services of Services.h.
#include "platform/services/Services.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QSoundEffect>

namespace sys {

namespace {

// Picks the window a dialog belongs to: the given parent, else the active modal widget, else the
// active window, which may itself be null.
QWidget *ownerOr(QWidget *parent)
{
    if (parent)
        return parent;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// A short text makes a narrow box whose frame cuts the title ("系…示"): widen it to the title.
void keepTitleWhole(QMessageBox &box)
{
    // The spacer goes into the box's grid layout; if the layout is of another kind the box keeps
    // Qt's own width.
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    // Example: a title 56 pixels wide gives a spacer of 216 pixels; it takes a new row that spans
    // every column, so the box can be no narrower than that.
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 160;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

class QtMessages final : public Messages
{
public:
    int show(QWidget *parent, const QString &text, const QString &title, Icon icon, Buttons buttons,
             Button defaultButton) override
    {
        QMessageBox box(icon, title, text, buttons, ownerOr(parent));
        // A message is answered, not minimised or maximised: a title and a close button only.
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        box.setDefaultButton(defaultButton);
        keepTitleWhole(box);
        // exec() blocks until the box is answered and returns the pressed button, which is what
        // Messages::show promises.
        return box.exec();
    }
};

class QtDialogs final : public Dialogs
{
public:
    std::optional<QString> input(QWidget *parent, const QString &title, const QString &prompt,
                                 const QString &defaultText) override
    {
        // ok separates Cancel from an accepted empty text: Cancel gives nullopt, while an empty
        // string can be a real answer.
        bool ok = false;
        const QString text = QInputDialog::getText(ownerOr(parent), title, prompt, QLineEdit::Normal, defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }
    QString openFile(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override
    {
        // QFileDialog returns an empty string when the user cancels, and that empty string is
        // passed on unchanged.
        return QFileDialog::getOpenFileName(ownerOr(parent), title, dir, filter);
    }
    QStringList openFiles(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getOpenFileNames(ownerOr(parent), title, dir, filter);
    }
    QString saveFile(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(ownerOr(parent), title, dir, filter);
    }
    QString chooseFolder(QWidget *parent, const QString &title, const QString &dir) override
    {
        return QFileDialog::getExistingDirectory(ownerOr(parent), title, dir);
    }
    std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) override
    {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, ownerOr(parent));
        if (!ok)
            return std::nullopt;
        return font;
    }
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override
    {
        // QColorDialog signals a cancel with an invalid colour, which becomes nullopt here.
        const QColor color = QColorDialog::getColor(initial, ownerOr(parent));
        if (!color.isValid())
            return std::nullopt;
        return color;
    }
    bool print(QWidget *parent, QPrinter *printer) override
    {
        QPrintDialog dialog(printer, ownerOr(parent));
        return dialog.exec() == QDialog::Accepted;
    }
};

class QtShell final : public Shell
{
public:
    bool open(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

// Only a QApplication can beep; under a bare QCoreApplication the cast yields null and the call
// does nothing.
void beep()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::beep();
}

class QtSound final : public Sound
{
public:
    void play(const QString &wavFile) override
    {
        // A path that is not an existing regular file gets the beep at once, and no effect is
        // created.
        if (!QFileInfo(wavFile).isFile()) {
            beep();
            return;
        }
        // One QSoundEffect is reused for every play. The QPointer turns null if the effect is
        // deleted, and the next call then builds a new one.
        if (!m_effect) {
            // Parented to the application so it goes before the audio system does.
            m_effect = new QSoundEffect(QCoreApplication::instance());
            // A file that fails to load or play is reported later through statusChanged, so the
            // beep for that case comes from here. The connection uses the effect as its context,
            // so it ends when the effect does.
            QObject::connect(m_effect, &QSoundEffect::statusChanged, m_effect, [effect = m_effect.data()] {
                if (effect->status() == QSoundEffect::Error)
                    beep();
            });
        }
        // Setting a new source replaces the sound that may still be playing; play() returns
        // without waiting for it to finish.
        m_effect->setSource(QUrl::fromLocalFile(wavFile));
        m_effect->play();
    }

private:
    QPointer<QSoundEffect> m_effect;
};

class SystemClock final : public Clock
{
public:
    QDate today() const override { return QDate::currentDate(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace

ServiceSet realServices()
{
    // Function-local statics are built on first call and live until exit, so the pointers returned
    // stay valid and are the same on every call.
    static QtMessages messages;
    static QtDialogs dialogs;
    static QtShell shell;
    static QtSound sound;
    static SystemClock clock;
    return {&messages, &dialogs, &shell, &sound, &clock};
}

} // namespace sys
