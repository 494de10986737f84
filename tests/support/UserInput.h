#pragma once
// Working a window the way a user does, for the window tests.
#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace userinput {

// Types into the focused box (Chinese through key events carrying the text: keyClicks asserts
// on it).
inline void typeText(const QString &text)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text.at(i).isHighSurrogate() ? 2 : 1; // an emoji is one key
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, len), Qt::NoModifier);
        i += len;
    }
}

inline void pressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

// Runs action on the next modal window once it is up (a test never waits on a real one).
inline void whenModal(const std::function<void(QWidget *)> &action)
{
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action, tries] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w && ++*tries < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (w)
            action(w);
    });
    timer->start(10);
}

} // namespace userinput
