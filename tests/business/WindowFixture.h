#pragma once
// What the business window tests hold: the service doubles, a program folder with its
// database, the data module and the window under test, with ways to reach its controls.
#include "DataModuleFixture.h"

#include <QPushButton>
#include <QtTest>
#include <memory>

template <typename Window> struct WindowFixture : DataModuleFixture
{
    std::unique_ptr<Window> m_window;

    template <typename T = QWidget> T *find(const char *name) const
    {
        return m_window->template findChild<T *>(QString::fromLatin1(name));
    }
    void click(const char *name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    QVariant stored(const QString &sql) const { return m_folder->scalar(sql); }
    const QList<fake::ShownMessage> &shown() const { return m_services->messages.shown; }
};
