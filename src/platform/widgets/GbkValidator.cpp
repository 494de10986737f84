/*
 * Limits what a single-line box takes to text GBK can encode and to a width in GBK bytes,
 * measuring each proposed text against the byte count of the text the box holds now. install makes
 * a validator owned by the edit, takes its baseline from the edit's current text and renews it on
 * every textChanged, so an old value already over the width can still be shortened. validate first
 * flattens the input to one line, then asks refusalFor; a refusal goes out as the refused signal,
 * which install routes to showRefusal (a beep and a tooltip).
 */
#include "platform/widgets/GbkValidator.h"

#include "platform/system/Gbk.h"
#include "platform/widgets/BoxCaption.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace widgets {

namespace {

// An empty bytes means the new text holds a character GBK cannot encode; it is refused only when
// the baseline could be encoded, so a box whose old value already holds one can still be edited.
// Width example: maxBytes 10 and baseline 14 accept a new text of 12 bytes but refuse one of 15;
// the message then reads 10 bytes, 5 Chinese characters.
QString refusalFor(const std::optional<int> &bytes, const std::optional<int> &baseline, int maxBytes)
{
    if (!bytes)
        return baseline ? u"不能输入这个字符：它无法保存（例如表情符号）。"_s : QString();
    if (maxBytes >= 0 && *bytes > maxBytes && (!baseline || *bytes > *baseline))
        return u"最多只能输入 %1 个字节（一个汉字占两个字节，即 %2 个汉字）。"_s.arg(maxBytes).arg(maxBytes / 2);
    return QString();
}

} // namespace

GbkValidator::GbkValidator(QObject *parent) : QValidator(parent) {}

GbkValidator *GbkValidator::install(QLineEdit *edit)
{
    auto *v = new GbkValidator(edit);
    v->setBaseline(edit->text());
    edit->setValidator(v);
    connect(edit, &QLineEdit::textChanged, v, &GbkValidator::setBaseline);
    connect(v, &GbkValidator::refused, edit, [edit](const QString &message) { showRefusal(edit, message); });
    return v;
}

void GbkValidator::setBaseline(const QString &text) { m_baselineBytes = sys::gbkByteCount(text); }

QString GbkValidator::singleLine(const QString &text, int *pos)
{
    QString out;
    out.reserve(text.size());
    bool gap = false; // a run of line breaks or tabs waits to become a space
    int newPos = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (pos && i == *pos)
            newPos = int(out.size()) + (gap && !out.isEmpty() ? 1 : 0);
        const QChar c = text.at(i);
        const bool breaks = c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f'
                            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        if (breaks) {
            gap = true;
            continue;
        }
        if (c.category() == QChar::Other_Control)
            continue;
        // A gap at the start is dropped because nothing has been kept yet, and one at the end is
        // dropped because no character follows to write its space.
        if (gap && !out.isEmpty())
            out += u' ';
        gap = false;
        out += c;
    }
    if (pos)
        *pos = newPos < 0 ? int(out.size()) : qMin(newPos, int(out.size()));
    return out;
}

QValidator::State GbkValidator::validate(QString &input, int &pos) const
{
    // Qt takes the rewritten text (and cursor) in place of what was pasted.
    int cleanPos = pos;
    const QString clean = singleLine(input, &cleanPos);
    // The text and cursor are replaced only when flattening changed something, so ordinary typing
    // keeps its cursor as it is.
    if (clean != input) {
        input = clean;
        pos = cleanPos;
    }
    const QString why = refusalFor(sys::gbkByteCount(input), m_baselineBytes, m_maxBytes);
    if (why.isEmpty())
        return Acceptable;
    // validate is const in QValidator, so the signal is sent through a const_cast.
    emit const_cast<GbkValidator *>(this)->refused(why);
    return Invalid;
}

QString GbkValidator::refusal(const QString &newText, const QString &oldText, int maxBytes)
{
    // Lets code without a validator apply the same rule, measuring the old text directly instead
    // of through a stored baseline.
    return refusalFor(sys::gbkByteCount(newText), sys::gbkByteCount(oldText), maxBytes);
}

void GbkValidator::showRefusal(QWidget *box, const QString &message)
{
    QApplication::beep();
    // The beep always sounds; the tooltip, shown under the box's bottom-left corner for 4000 ms,
    // only when the box is on screen.
    if (box->isVisible())
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), boxMessage(box, message), box, QRect(), 4000);
}

} // namespace widgets
