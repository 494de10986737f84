/*
 * Implements the helpers the customer windows share. customerNoteWidth measures a note on the
 * application font. requiredBoxesFilled checks the required boxes in the caller's order.
 * shortNameUsable runs the name's own rule first and only then checks whether another customer
 * already has the name.
 */
#include "customers/FormParts.h"

#include "platform/services/Services.h"
#include "platform/widgets/BoxCaption.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupCombo.h"

#include <QApplication>
#include <QFontMetrics>

using namespace Qt::StringLiterals;

namespace customers::form {

int customerNoteWidth()
{
    // The text is measured on the application font rather than on a widget's font, so every window
    // gets the same width; the 2 pixels add room beyond the glyphs' advance.
    return QFontMetrics(QApplication::font()).horizontalAdvance(u"(执照/身份证/护照号码)"_s) + 2;
}

bool requiredBoxesFilled(const QList<RequiredBox> &order, widgets::DBLookupCombo *level,
                         widgets::DBLookupCombo *district, widgets::DBEdit *shortName)
{
    // Any box other than Level maps to the district combo, so ShortName has to be handled before
    // this is called, as the two lines below do.
    auto combo = [&](RequiredBox box) { return box == RequiredBox::Level ? level : district; };
    const auto missing = firstEmpty(order, [&](RequiredBox box) {
        return box == RequiredBox::ShortName ? shortName->text() : combo(box)->text();
    });
    if (!missing)
        return true;
    sys::warn(requiredMessage(*missing));
    // The edit and the combo have different types, so the short-name side is cast to QWidget to
    // give the conditional one type.
    QWidget *box = *missing == RequiredBox::ShortName ? static_cast<QWidget *>(shortName) : combo(*missing);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool shortNameUsable(widgets::DBEdit *shortName)
{
    QString why = shortNameRefusal(shortName->text(), widgets::boxCaption(shortName));
    // The taken-name check runs only after the name's own rule passed, and only when the box has a
    // dataset to search; without one, only the own rule applies.
    if (why.isEmpty() && shortName->dataset())
        why = shortNameTakenRefusal(*shortName->dataset(), shortName->text());
    return why.isEmpty() || refuse(shortName, why);
}

} // namespace customers::form
