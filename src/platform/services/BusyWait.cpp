#include "platform/services/BusyWait.h"

#include "platform/db/Connection.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace sys {

void showBusyWaits()
{
    db::Connection::setBusyWaitNotifier([] {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (QWidget *w = QApplication::activeWindow())
            QToolTip::showText(w->mapToGlobal(w->rect().center()),
                               u"数据库正被其他程序占用，正在等待（最多 %1 秒）……"_s.arg(db::Connection::busyWaitMs() / 1000), w);
        // Paint the cursor and the note; the user's input waits until the statement ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The statement ends before the event loop runs again.
        QTimer::singleShot(0, [] {
            QApplication::restoreOverrideCursor();
            QToolTip::hideText();
        });
    });
}

} // namespace sys
