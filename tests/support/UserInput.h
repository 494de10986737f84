#pragma once
// Working a window the way a user does, for the window tests.
#include <QApplication>
#include <QtTest>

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

} // namespace userinput
