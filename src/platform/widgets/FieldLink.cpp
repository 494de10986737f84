/*
 * Ties one editor widget to one field of a dataset: it shows the field's value when the record,
 * the state or that field changes, and writes the editor's value back when the widget loses the
 * focus or the dataset is about to post. The link is a child of the widget and filters its
 * focus-out events. Three flags guard against re-entry: m_showing marks values shown by the
 * program so that change notifications are not taken as typing, m_writing stops redisplay during a
 * write, and m_entering stops redisplay while the dataset is being put into edit. beginTyping puts
 * the dataset into edit before a change is marked.
 */
#include "platform/widgets/FieldLink.h"
#include "platform/widgets/BoxCaption.h"
#include "platform/db/Error.h"

#include "platform/db/Dataset.h"
#include "platform/services/Services.h"
#include "platform/widgets/DataEditor.h"

#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

namespace widgets {

namespace {

QString messageOf(const std::exception &e) { return QString::fromUtf8(e.what()); }

} // namespace

// The widget is the link's parent, so the link lives exactly as long as the widget.
FieldLink::FieldLink(QWidget *widget, DataEditor *editor) : QObject(widget), m_widget(widget), m_editor(editor)
{
    widget->installEventFilter(this);
}

void FieldLink::release()
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    // With m_editor null, bind and show return at once, and the focus filter is gone.
    m_widget->removeEventFilter(this);
    m_editor = nullptr;
}

void FieldLink::bind(db::Dataset *dataset, const QString &fieldName)
{
    if (!m_editor)
        return;
    // Earlier connections are dropped, so rebinding never leaves the old dataset driving this
    // widget.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    m_fieldName = fieldName;
    // The check runs only on an active dataset, since a closed one cannot tell whether the field
    // exists.
    if (dataset && dataset->isActive() && !dataset->findField(fieldName))
        qWarning("%s has no field %s", qPrintable(dataset->objectName()), qPrintable(fieldName));
    // Without a dataset the widget is re-enabled, but only if this link had disabled it, and the
    // editor is told there is no field.
    if (!dataset) {
        setLinkEnabled(true);
        m_editor->fieldBound(nullptr);
        return;
    }
    m_connections << connect(dataset, &db::Dataset::recordChanged, this, &FieldLink::followRecord)
                  << connect(dataset, &db::Dataset::stateChanged, this,
                             [this](db::State s) {
                                 // Edit and Insert change no value; Browse follows post and cancel.
                                 if (s == db::State::Browse || s == db::State::Inactive)
                                     followRecord();
                             })
                  << connect(dataset, &db::Dataset::fieldChanged, this, &FieldLink::followField)
                  << connect(dataset, &db::Dataset::updatingRecord, this, &FieldLink::writeBeforePost)
                  << connect(dataset, &QObject::destroyed, this, [this] { bind(nullptr, QString()); });
    show();
}

db::Field *FieldLink::field() const
{
    // A closed dataset gives no field, so show disables the widget until the dataset opens.
    if (!m_dataset || !m_dataset->isActive())
        return nullptr;
    return m_dataset->findField(m_fieldName);
}

void FieldLink::show()
{
    if (!m_editor)
        return;
    db::Field *f = field();
    m_editor->fieldBound(f);
    if (!m_dataset)
        return;
    setLinkEnabled(f != nullptr);
    // While m_showing is set, the editor's change notifications reach userChanged and return
    // false.
    m_showing = true;
    m_editor->showValue(f ? f->value() : QVariant());
    // A displayed value is not a user change, so nothing is pending after it.
    m_editor->setModifiedFlag(false);
    m_showing = false;
}

void FieldLink::followRecord()
{
    // Redisplay is skipped while writing, while entering edit (so what is being typed is not
    // replaced) and while the dataset's controls are disabled.
    if (m_writing || m_entering || !m_dataset || m_dataset->controlsDisabled())
        return;
    show();
}

void FieldLink::followField(int fieldIndex)
{
    // Only changes to this link's own field are shown; unlike followRecord, this does not check
    // m_entering.
    if (m_writing || !m_dataset || fieldIndex != m_dataset->fieldIndex(m_fieldName))
        return;
    show();
}

void FieldLink::setLinkEnabled(bool on)
{
    // Only a widget this link disabled is re-enabled, so a widget its form disabled stays
    // disabled.
    if (on && m_disabledByLink) {
        m_disabledByLink = false;
        m_widget->setEnabled(true);
    } else if (!on && m_widget->isEnabled()) {
        m_disabledByLink = true;
        m_widget->setEnabled(false);
    }
}

void FieldLink::updateRecord()
{
    db::Field *f = field();
    // Nothing is written unless the field exists, the editor was modified and the dataset is in
    // edit.
    if (!f || !m_editor->modifiedFlag() || !m_dataset->isEditing())
        return;
    const QVariant v = m_editor->editorValue();
    // m_writing keeps the fieldChanged that setValue may raise from redisplaying the box
    // mid-write.
    m_writing = true;
    try {
        f->setValue(v);
    } catch (const db::Error &e) {
        m_writing = false;
        // An error without a field name is rethrown unchanged; one with a field name is rethrown
        // with its reason passed through boxMessage for this widget.
        if (e.field().isEmpty())
            throw;
        throw db::Error(boxMessage(m_widget, e.reason()));
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
}

void FieldLink::writeBeforePost()
{
    // A failure travels up to whoever posts, so the post stops and the typed text stays.
    updateRecord();
}

bool FieldLink::beginTyping()
{
    // With no dataset there is nothing to put into edit, so the editor is simply marked modified.
    if (!m_dataset) {
        m_editor->setModifiedFlag(true);
        return true;
    }
    // A bound link whose field is missing or closed refuses the keystroke.
    if (!field())
        return false;
    if (!m_dataset->isEditing()) {
        m_entering = true;
        try {
            m_dataset->edit();
        } catch (const std::exception &e) {
            m_entering = false;
            sys::error(messageOf(e));
            // Put the record back once the widget has finished handling the keystroke.
            QTimer::singleShot(0, this, &FieldLink::show);
            return false;
        }
        m_entering = false;
    }
    m_editor->setModifiedFlag(true);
    return true;
}

bool FieldLink::userChanged()
{
    // Change notifications raised while the program shows a value are not typing.
    if (m_showing)
        return false;
    return beginTyping();
}

void FieldLink::enterValue(const QVariant &value)
{
    if (!beginTyping())
        return;
    m_showing = true; // the box's own change signals are not keystrokes
    m_editor->showValue(value);
    m_showing = false;
    // The value is marked modified after it is shown, so it is written on leaving or on posting.
    m_editor->setModifiedFlag(true);
}

void FieldLink::left()
{
    // When the write fails, the exit signal is not sent and the focus returns once the current
    // focus change has finished.
    try {
        updateRecord();
    } catch (const std::exception &e) {
        sys::warn(messageOf(e));
        // The text stays as typed; the user corrects it in the box.
        QTimer::singleShot(0, m_widget, [w = m_widget] { w->setFocus(Qt::OtherFocusReason); });
        return;
    }
    m_editor->emitExited();
}

bool FieldLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A drop-down, a context menu or another program taking the focus does not leave the box.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        // Let the widget finish first (spin boxes read their text on focus out).
        watched->event(event);
        // The widget has already handled the event, so returning true keeps it from being
        // delivered a second time.
        left();
        return true;
    }
    return false;
}

} // namespace widgets
