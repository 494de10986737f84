/*
 * Helpers the list editors share: a required-box check that warns about and focuses the first
 * empty box, and a right-aligned button row.
 */
#include "business/SettingsParts.h"

#include "platform/services/Services.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLineEdit>

namespace business {

namespace {
QString boxText(const QWidget *box)
{
    if (const auto *pick = qobject_cast<const QComboBox *>(box))
        return pick->currentText();
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    // Any widget that is neither a combo box nor a line edit reads as empty, so
    // requiredBoxesFilled always reports it as missing.
    return QString();
}
} // namespace

bool requiredBoxesFilled(std::initializer_list<std::pair<QWidget *, QString>> required)
{
    for (const auto &[box, message] : required) {
        if (boxText(box).trimmed().isEmpty()) {
            sys::warn(message);
            box->setFocus();
            return false;
        }
    }
    return true;
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace business
