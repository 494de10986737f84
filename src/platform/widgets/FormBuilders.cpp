/*
 * Small builders shared by the detail windows: right-aligned captions, grey hints, buttons whose
 * clicks run through sys::guarded, and five-column form grids (left caption, box, note, right
 * caption, box). They also connect hyperlink boxes to mail and web actions, refuse empty required
 * boxes with a warning and focus, and centre windows on their screen.
 */
#include "platform/widgets/FormBuilders.h"

#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/widgets/DBHyperLinkEdit.h"
#include "platform/widgets/DBLookupCombo.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace widgets {

namespace form {

DBLookupCombo *lookup(const QString &name, db::Dataset *dataset, const QString &field,
                               db::Dataset *list, const QString &listField)
{
    auto *combo = editor<DBLookupCombo>(name, dataset, field);
    combo->setListSource(list, listField, listField);
    combo->setMaxVisibleItems(50);
    return combo;
}

QLabel *caption(const QString &text, const QString &name)
{
    auto *label = new QLabel(text);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Captions get at least the width of the sample caption text plus 4 pixels, so captions in one
    // column line up.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(u"客户编号"_s) + 4);
    return label;
}

QLabel *hint(const QString &text)
{
    auto *label = new QLabel(text);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0x70, 0x70, 0x70));
    label->setPalette(p);
    return label;
}

QGridLayout *formGrid(int noteWidth)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Box columns 1 and 4 share spare width 3:2, and the note column is at least noteWidth wide (0
    // lets it collapse).
    grid->setColumnStretch(1, 3);
    grid->setColumnMinimumWidth(1, 110);
    grid->setColumnMinimumWidth(2, noteWidth);
    grid->setColumnMinimumWidth(4, 90);
    grid->setColumnStretch(4, 2);
    return grid;
}

namespace {

// Boxes share their row by the column stretch alone, so stacked sections line up.
void fitToColumn(QWidget *box)
{
    QSizePolicy policy = box->sizePolicy();
    // With an Ignored horizontal policy, a box's own size hint cannot widen its grid column.
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    box->setSizePolicy(policy);
}

} // namespace

void addPair(QGridLayout *grid, int row, int pair, QWidget *caption, QWidget *box, const QString &note)
{
    fitToColumn(box);
    if (auto *label = qobject_cast<QLabel *>(caption))
        label->setBuddy(box);
    // pair 1 puts the pair in columns 3 and 4; any other value uses the left columns.
    if (pair == 1) {
        grid->addWidget(caption, row, 3);
        grid->addWidget(box, row, 4);
        return;
    }
    grid->addWidget(caption, row, 0);
    // Without a note, the box also takes over the note column.
    if (note.isEmpty()) {
        grid->addWidget(box, row, 1, 1, 2);
    } else {
        grid->addWidget(box, row, 1);
        grid->addWidget(hint(note), row, 2);
    }
}

void addWide(QGridLayout *grid, int row, QWidget *caption, QWidget *box)
{
    fitToColumn(box);
    if (auto *label = qobject_cast<QLabel *>(caption))
        label->setBuddy(box);
    grid->addWidget(caption, row, 0);
    // A wide box spans every column from 1 to 4.
    grid->addWidget(box, row, 1, 1, 4);
}

QPushButton *button(const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    // With autoDefault off, Enter in a box does not press the button.
    b->setAutoDefault(false);
    return b;
}

QPushButton *button(const QString &caption, const QString &name, QWidget *owner, std::function<void()> handler)
{
    QPushButton *b = button(caption, name);
    onClick(b, owner, std::move(handler));
    return b;
}

QPushButton *closeButton(QDialog *dialog)
{
    QPushButton *b = button(u"关闭"_s, u"btnClose"_s);
    QObject::connect(b, &QPushButton::clicked, dialog, &QDialog::reject);
    return b;
}

void onClick(QPushButton *button, QWidget *owner, std::function<void()> handler)
{
    // The owner is the connection's context, so the handler stops when the owner is destroyed;
    // each click runs through sys::guarded with that owner.
    QObject::connect(button, &QPushButton::clicked, owner,
                     [owner, handler = std::move(handler)] { sys::guarded(owner, handler); });
}

void opensMail(DBHyperLinkEdit *box)
{
    box->setNoLinkText(u"nil"_s); // an e-mail field's "no address"
    QObject::connect(box, &DBHyperLinkEdit::linkClicked, box, [box](const QString &text) {
        // A click opens mail only while the box shows a link.
        if (box->showsLink())
            sys::guarded(box->window(), [&] { sys::mailTo(text); });
    });
}

void opensWebPage(DBHyperLinkEdit *box)
{
    QObject::connect(box, &DBHyperLinkEdit::linkClicked, box, [box](const QString &text) {
        // Blank or whitespace-only text opens nothing.
        if (!text.trimmed().isEmpty())
            sys::guarded(box->window(), [&] { sys::openWebPage(text); });
    });
}

bool requiredFilled(std::initializer_list<Required> boxes)
{
    // Boxes are checked in list order, and only the first empty one is reported and focused.
    for (const Required &r : boxes)
        if (r.text.isEmpty())
            return refuse(r.box, r.message);
    return true;
}

bool refuse(QWidget *box, const QString &why)
{
    // Returning false lets callers write return refuse(box, why) in a check.
    sys::warn(why);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace form

void centerOnScreen(QWidget *window)
{
    const QScreen *s = window->screen();
    // A window without a screen stays where it is.
    if (!s)
        return;
    const QRect frame = window->frameGeometry();
    // The frame geometry includes the window decoration, and the available geometry leaves out the
    // areas the desktop reserves.
    window->move(s->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
}

} // namespace widgets
