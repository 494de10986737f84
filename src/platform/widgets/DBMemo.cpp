/*
 * Edits a text field over several lines and refuses any insertion the field could not store. Typed
 * keys, input-method commits and pasted or dropped text all pass through mayInsert. It builds the
 * text as it would be after the insertion and asks the GBK checks for a reason to refuse. The byte
 * limit comes from fieldBound, and values go out via storedText with CR LF line ends.
 */
#include "platform/widgets/DBMemo.h"

#include "platform/db/Field.h"
#include "platform/widgets/GbkValidator.h"
#include "platform/widgets/BoxCaption.h"
#include "platform/system/Gbk.h"

#include <QKeyEvent>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace widgets {

DBMemo::DBMemo(QWidget *parent) : QPlainTextEdit(parent), DataEditor(this)
{
    // Tab is inserted as text instead of moving focus.
    setTabChangesFocus(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { userChanged(); });
}

DBMemo::DBMemo(db::Dataset *dataset, const QString &fieldName, QWidget *parent) : DBMemo(parent)
{
    setDataField(dataset, fieldName);
}

void DBMemo::setText(const QString &text) { setPlainText(text); }

void DBMemo::continueAtEnd()
{
    setFocus(Qt::OtherFocusReason);
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
}

bool DBMemo::isModified() const { return document()->isModified(); }

void DBMemo::setModified(bool on) { document()->setModified(on); }

void DBMemo::fieldBound(const db::Field *field)
{
    // Only String fields with a positive size get a byte limit; -1 means no limit.
    m_maxBytes = field && field->type() == db::FieldType::String && field->size() > 0 ? field->size() : -1;
}

void DBMemo::showValue(const QVariant &value) { setPlainText(editText(value, field())); }

QString DBMemo::storedText() const
{
    QString text = toPlainText();
    // For example, "a\nb" is stored as "a\r\nb".
    return text.replace(u'\n', u"\r\n"_s);
}

QVariant DBMemo::editorValue() const { return storedText(); }

bool DBMemo::mayInsert(const QString &inserted)
{
    const QString before = toPlainText();
    const QTextCursor c = textCursor();
    QString after = before;
    // The selection is replaced, as typing over it would do, so the limit is checked against the
    // real result.
    after.replace(c.selectionStart(), c.selectionEnd() - c.selectionStart(), inserted);
    // An unstorable character is refused first, before the length is checked.
    const QString bad = sys::firstNonGbkCharacter(inserted);
    const QString why = !bad.isEmpty() ? u"不能输入“%1”：该字符无法保存（例如表情符号）。"_s.arg(bad)
                                       : GbkValidator::refusal(after, before, m_maxBytes);
    if (why.isEmpty())
        return true;
    GbkValidator::showRefusal(this, why);
    return false;
}

void DBMemo::keyPressEvent(QKeyEvent *event)
{
    QString typed = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        typed = QStringLiteral("\n");
    const QChar first = typed.isEmpty() ? QChar() : typed.at(0);
    const bool inserts = !isReadOnly() && !typed.isEmpty()
                         && (first.isPrint() || first.isSurrogate() || first == u'\t' || first == u'\n')
                         && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (inserts && !mayInsert(typed)) {
        // Accepting the refused key keeps it from reaching the box or its parent.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() && !isReadOnly() && !mayInsert(event->commitString())) {
        // Drop the commit but let the pre-edit state end.
        QInputMethodEvent cleared(QString(), {});
        QPlainTextEdit::inputMethodEvent(&cleared);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void DBMemo::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText() && !mayInsert(source->text()))
        return;
    // Text that passed the check is inserted by the base class; data without text is not checked
    // here.
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace widgets
