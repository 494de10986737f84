#include "platform/services/BusyWait.h"

#include "platform/db/Connection.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace sys {

namespace {

constexpr int SaveNoteAfterMs = 300;  // a save's short waits pass unseen
constexpr int ReadNoteAfterMs = 1000; // a read's wait is quieter still

QString g_startWhat; // what the start waits for, while it does

struct Note {
    QPointer<QProgressDialog> dialog;
    bool cancelled = false;
    bool cursor = false;
    int depth = 0; // a statement run by an event served during a wait
    QTimer *ended = nullptr;
};

Note &note()
{
    static Note n;
    return n;
}

// A repaint may read rows; while one runs, nothing may be shown nor any event served.
bool insidePaint()
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (const QWidget *w : widgets)
        if (w->testAttribute(Qt::WA_WState_InPaintEvent))
            return true;
    return false;
}

// Called at no step any more: the statement ended, one way or the other.
void endWait()
{
    Note &n = note();
    if (n.dialog) {
        n.dialog->hide();
        n.dialog->deleteLater();
    }
    n.dialog = nullptr;
    if (n.cursor)
        QApplication::restoreOverrideCursor();
    n.cursor = false;
    n.cancelled = false;
}

void showNote(const db::Connection::BusyWait &wait)
{
    Note &n = note();
    if (!n.dialog) {
        auto *dialog = new QProgressDialog;
        dialog->setObjectName(u"busyWaitNote"_s);
        dialog->setWindowTitle(u"系统提示"_s);
        dialog->setRange(0, 0);
        dialog->setMinimumDuration(0);
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        // Only the note takes input: nothing else may start while the statement waits.
        dialog->setWindowModality(Qt::ApplicationModal);
        auto *cancel = new QPushButton(u"取消"_s, dialog);
        cancel->setObjectName(u"btnCancelWait"_s);
        dialog->setCancelButton(cancel);
        QObject::connect(dialog, &QProgressDialog::canceled, [] { note().cancelled = true; });
        n.dialog = dialog;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        n.cursor = true;
    }
    n.dialog->setLabelText(busyWaitText(wait.writing, g_startWhat, wait.waitedMs));
    if (!n.dialog->isVisible())
        n.dialog->show();
}

bool waitStep(const db::Connection::BusyWait &wait)
{
    const int limit = !g_startWhat.isEmpty() ? StartWait::WaitMs : wait.writing ? db::Connection::busyWaitMs() : -1;
    const bool inTime = limit < 0 || wait.waitedMs < limit;
    Note &n = note();
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || n.depth > 0 || insidePaint())
        return inTime && !n.cancelled;
    if (!inTime || n.cancelled) {
        endWait();
        return false;
    }
    if (!n.ended) {
        n.ended = new QTimer(qApp);
        n.ended->setSingleShot(true);
        QObject::connect(n.ended, &QTimer::timeout, endWait);
    }
    // Fires once the steps stop coming: the next time the event loop runs after the statement.
    n.ended->start(250);
    if (wait.waitedMs >= (wait.writing ? SaveNoteAfterMs : ReadNoteAfterMs))
        showNote(wait);
    ++n.depth;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    --n.depth;
    if (!n.cancelled)
        return true;
    endWait(); // the failure's message comes next, without the note
    return false;
}

} // namespace

QString busyWaitText(bool writing, const QString &startWhat, int waitedMs)
{
    const QString holder = u"数据库正被其他程序占用（另一个 Orvane、信封套打程序 Tessivo 或备份程序正在写入）"_s;
    const QString seconds = u"已等待 %1 秒"_s.arg((waitedMs + 999) / 1000);
    if (!startWhat.isEmpty())
        return u"%1。\n正在等待它释放，以便%2……（%3）"_s.arg(holder, startWhat, seconds);
    return u"%1。\n正在等待它释放，%2……（%3）"_s.arg(holder, writing ? u"然后保存"_s : u"然后读取数据"_s, seconds);
}

StartWait::StartWait(const QString &what) : m_previous(g_startWhat) { g_startWhat = what; }

StartWait::~StartWait() { g_startWhat = m_previous; }

void showBusyWaits() { db::Connection::setBusyWaitNotifier(waitStep); }

} // namespace sys
