#pragma once
// Checks a window against the controls its design names. A test's _data table lists each
// control: its name, its class, the dataset and field it is bound to, and the text it carries.
// A control the design gives no name finds itself by its class and its binding or its text.
#include "platform/db/Dataset.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DataEditor.h"
#include "platform/widgets/GroupedGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace designed {

// Builds a window the way the program does: given the data module when its constructor takes
// it (by reference or pointer), alone otherwise. The one place to follow a constructor change.
template <typename Window, typename DataModule> std::unique_ptr<Window> makeWindow(DataModule &dm)
{
    if constexpr (std::is_constructible_v<Window, DataModule &>)
        return std::make_unique<Window>(dm);
    else if constexpr (std::is_constructible_v<Window, DataModule *>)
        return std::make_unique<Window>(&dm);
    else
        return std::make_unique<Window>();
}

// The window a table's rows are checked against, built once for all its rows (building it and
// its fixture for every row was a third of the suite's time). Holds one window: asking for
// another kind drops it, so windows never live side by side over the shared data.
class BuiltWindow
{
public:
    template <typename Window, typename Make> Window *get(Make make)
    {
        if (!m_window || m_type != std::type_index(typeid(Window))) {
            m_window.reset();
            m_window = make();
            m_type = std::type_index(typeid(Window));
        }
        return static_cast<Window *>(m_window.get());
    }
    void clear() { m_window.reset(); }

private:
    std::unique_ptr<QObject> m_window;
    std::type_index m_type = std::type_index(typeid(void));
};

inline void addColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
}

// A box or grid bound to dataset (its object name in the data module) and field (none: a grid).
inline void bound(const QString &name, const char *className, const QString &dataset, const QString &field = {})
{
    const QString tag = name.isEmpty() ? field : name;
    QTest::newRow(qPrintable(tag)) << name << QString::fromLatin1(className) << dataset << field << QString();
}

// A button, label or group carrying text.
inline void captioned(const QString &name, const char *className, const QString &text)
{
    const QString tag = name.isEmpty() ? text : name;
    QTest::newRow(qPrintable(tag)) << name << QString::fromLatin1(className) << QString() << QString() << text;
}

// A named part with neither binding nor text of its own.
inline void named(const QString &name, const char *className)
{
    QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(className) << QString() << QString() << QString();
}

inline QString datasetOf(const QObject *w)
{
    const db::Dataset *dataset = nullptr;
    if (auto *editor = dynamic_cast<const widgets::DataEditor *>(w))
        dataset = editor->dataset();
    else if (auto *grid = qobject_cast<const widgets::DBGrid *>(w))
        dataset = grid->dataset();
    else if (auto *grouped = qobject_cast<const widgets::GroupedGrid *>(w))
        dataset = grouped->dataset();
    return dataset ? dataset->objectName() : QString();
}

inline QString fieldOf(const QObject *w)
{
    auto *editor = dynamic_cast<const widgets::DataEditor *>(w);
    return editor ? editor->dataField() : QString();
}

inline QString textOf(const QObject *w)
{
    if (auto *action = qobject_cast<const QAction *>(w))
        return action->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *group = qobject_cast<const QGroupBox *>(w))
        return group->title();
    return {};
}

// Checks the current row against the controls and actions below window (QFETCHes the row itself).
inline void verifyRow(const QWidget *window)
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, dataset);
    QFETCH(QString, field);
    QFETCH(QString, text);
    const QByteArray cls = className.toLatin1();

    // Actions count too: a toolbar button the design names is an action here.
    QList<QObject *> found;
    for (QObject *w : window->findChildren<QObject *>()) {
        if (!name.isEmpty()) {
            if (w->objectName() == name)
                found << w;
        } else if (w->inherits(cls.constData())
                   && (field.isEmpty() ? textOf(w) == text : fieldOf(w) == field && datasetOf(w) == dataset)) {
            found << w;
        }
    }
    QVERIFY2(!found.isEmpty(), "the window has no such control");
    QVERIFY2(found.size() == 1, "more than one control answers to this row");
    QObject *control = found.first();
    // Our own editors must be exactly the class named (a plain box turned hyperlink behaves
    // differently); a Qt class may be any subclass of it.
    const QString actual = QString::fromLatin1(control->metaObject()->className());
    const bool ourClass = className.contains(u"::");
    QVERIFY2(ourClass ? actual == className : control->inherits(cls.constData()),
             qPrintable(QStringLiteral("is a %1").arg(actual)));
    if (!dataset.isEmpty()) {
        QCOMPARE(datasetOf(control), dataset);
        QCOMPARE(fieldOf(control), field);
    }
    if (!text.isEmpty())
        QCOMPARE(textOf(control), text);
}

} // namespace designed
