/*
 * Edits a numeric field in two modes: unfocused, it shows m_value formatted; focused, it shows the
 * plain number and accepts digits or a sum. m_showsFormatted tells which mode holds, and so
 * whether m_value or the evaluated text is the value. Focus changes switch between the modes, and
 * typing drops the box into plain mode. editorValue evaluates and range-checks the text, throwing
 * db::Error when the value cannot be written. showText keeps the modified flag across these
 * programmatic text changes.
 */
#include "platform/widgets/DBNumericEdit.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/widgets/BoxCaption.h"
#include "platform/widgets/GbkValidator.h"
#include "platform/widgets/NumericText.h"

#include <QFocusEvent>
#include <QValidator>
#include <cmath>

using namespace Qt::StringLiterals;

namespace widgets {

namespace {

// Takes digits and sums only; full-width ones become ASCII as they are typed or pasted, and
// anything else ("12万元") is refused with the reason instead of vanishing without a word.
class NumberTextValidator : public QValidator
{
public:
    explicit NumberTextValidator(QLineEdit *box) : QValidator(box), m_box(box) {}

    State validate(QString &input, int &) const override
    {
        // Full-width digits are converted before the check, so the box receives ASCII.
        input = asciiNumberText(input);
        static const QString allowed = u"0123456789.,+-*/() ￥¥"_s;
        for (const QChar c : std::as_const(input))
            if (!allowed.contains(c)) {
                // Only the user's own typing is told: the program's texts are not typed.
                if (!m_box->hasFocus())
                    return Invalid;
                // The reason quotes at most the first 40 characters of the refused text.
                GbkValidator::showRefusal(
                    m_box, u"只能输入数字（或 1200*3+50 这样的算式），“%1”不是数值。"_s.arg(input.left(40)));
                return Invalid;
            }
        return Acceptable;
    }

private:
    QLineEdit *m_box;
};

} // namespace

DBNumericEdit::DBNumericEdit(QWidget *parent) : QLineEdit(parent), DataEditor(this)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberTextValidator(this));
    // textEdited fires only for user edits, so from now on the text, not m_value, is the value.
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_showsFormatted = false;
        userChanged();
    });
}

DBNumericEdit::DBNumericEdit(db::Dataset *dataset, const QString &fieldName, QWidget *parent) : DBNumericEdit(parent)
{
    setDataField(dataset, fieldName);
}

void DBNumericEdit::setDisplayFormat(const QString &pattern)
{
    m_displayFormat = pattern;
    // Only the formatted text depends on the pattern; plain text does not use it.
    if (m_showsFormatted)
        showText(formatted(m_value));
}

QString DBNumericEdit::formatted(const QVariant &value) const
{
    const db::Field *f = field();
    const db::FieldType type = f ? f->type() : db::FieldType::Float;
    // The box's own pattern wins over the field's; without either, the value is shown without a
    // pattern.
    const QString pattern = !m_displayFormat.isEmpty() ? m_displayFormat : f ? f->displayFormat() : QString();
    return db::Field::displayText(value, type, pattern);
}

QString DBNumericEdit::plain(const QVariant &value) const
{
    if (value.isNull())
        return QString();
    const double d = value.toDouble();
    // Whole numbers below 1e15 print without a decimal part, e.g. 1200.0 as "1200". Other values
    // use up to 15 significant digits, e.g. 0.1 as "0.1".
    return d == std::trunc(d) && std::abs(d) < 1e15 ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
}

void DBNumericEdit::showText(const QString &text)
{
    const bool modified = isModified();
    // QLineEdit::setText clears the modified flag, so it is restored afterwards; a reformat must
    // not hide the user's change.
    setText(text);
    setModified(modified);
}

void DBNumericEdit::showValue(const QVariant &value)
{
    m_value = value;
    // A focused box shows the plain number so editing can go on.
    m_showsFormatted = !hasFocus();
    showText(m_showsFormatted ? formatted(value) : plain(value));
}

void DBNumericEdit::setValue(const QVariant &value)
{
    showValue(value);
    setModified(false);
}

QVariant DBNumericEdit::value() const
{
    if (m_showsFormatted)
        return m_value;
    const auto v = evaluateNumber(text());
    // Text that does not evaluate counts as no value.
    return v ? QVariant(*v) : QVariant();
}

QString DBNumericEdit::refusal(double v) const
{
    if (m_refusesNegative && v < 0)
        return boxMessage(this, u"不能为负数。"_s);
    const NumberLimit limit = numberLimit(field() ? field()->type() : db::FieldType::Float);
    // The limit depends on the field type, taken as Float when no field is bound.
    if (std::abs(v) > limit.magnitude)
        return boxMessage(this, u"的数值超出范围：最大为 %1。"_s.arg(limit.text));
    return QString();
}

QVariant DBNumericEdit::editorValue() const
{
    // In formatted mode the stored m_value is the value; in plain mode, empty text means null.
    if (m_showsFormatted && m_value.isNull())
        return m_value;
    if (!m_showsFormatted && text().trimmed().isEmpty())
        return QVariant();
    const auto v = m_showsFormatted ? std::optional<double>(m_value.toDouble()) : evaluateNumber(text());
    // Unreadable text is not written, and the error names the text.
    if (!v)
        throw db::Error(boxMessage(this, u"中的“%1”不是有效的数值。"_s.arg(text().trimmed())));
    if (const QString why = refusal(*v); !why.isEmpty())
        throw db::Error(why);
    return *v;
}

void DBNumericEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_showsFormatted && !isReadOnly()) {
        m_showsFormatted = false;
        showText(plain(m_value));
        // A mouse click keeps the caret where it was clicked, while tabbing in selects everything
        // for overtyping.
        if (event->reason() != Qt::MouseFocusReason)
            selectAll();
    }
}

void DBNumericEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Losing focus to a popup or another window keeps plain mode, since the user has not left the
    // box.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason
        || m_showsFormatted)
        return;
    // A readable sum the field may hold becomes its value; any other text stays for correcting
    // (the refusal is told once, when the value is written).
    const QString t = text().trimmed();
    const auto v = evaluateNumber(t);
    // Unreadable or refused text stays plain, and m_value is left unchanged.
    if (!t.isEmpty() && (!v || !refusal(*v).isEmpty()))
        return;
    // For example, typing 1200*3+50 and tabbing out stores the sum as evaluateNumber computes it
    // and shows it formatted.
    m_value = t.isEmpty() ? QVariant() : QVariant(*v);
    m_showsFormatted = true;
    showText(formatted(m_value));
}

} // namespace widgets
