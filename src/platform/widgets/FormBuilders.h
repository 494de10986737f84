#pragma once
#include <QString>
#include <functional>
#include <initializer_list>

class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace db { class Dataset; }

namespace widgets {

class DBHyperLinkEdit;
class DBLookupCombo;

// Small builders every window shares, so a window declares each control in one line.
namespace form {

// A box bound to a field, carrying its control name.
template <typename Editor>
Editor *editor(const QString &name, db::Dataset *dataset, const QString &field)
{
    auto *e = new Editor(dataset, field);
    e->setObjectName(name);
    return e;
}

// A drop-down over a list dataset, showing up to 50 rows; key and list field are the same.
DBLookupCombo *lookup(const QString &name, db::Dataset *dataset, const QString &field, db::Dataset *list,
                      const QString &listField);

// A caption label, right-aligned beside its box; captions share one width.
QLabel *caption(const QString &text, const QString &name = {});
// A grey note beside a box ("(默认为档案文件名)").
QLabel *hint(const QString &text);
// The grid of a form section: caption | box | note | caption | box. A box without a note spans
// columns 1-2. With the same note width, sections stacked in one window line up.
QGridLayout *formGrid(int noteWidth);
// Puts a captioned box into a form grid: pair 0 on the left (with its note, if any), pair 1 on
// the right; addWide lets the box run across the whole row.
void addPair(QGridLayout *grid, int row, int pair, QWidget *caption, QWidget *box, const QString &note = {});
void addWide(QGridLayout *grid, int row, QWidget *caption, QWidget *box);

// A push button carrying its control name; never the dialog's default by accident.
QPushButton *button(const QString &caption, const QString &name);
// The same, its clicks running handler through the one error guard (sys::guarded).
QPushButton *button(const QString &caption, const QString &name, QWidget *owner, std::function<void()> handler);
// "关闭" ("btnClose"): closes the dialog as Esc does, so a window closed either way behaves alike.
QPushButton *closeButton(QDialog *dialog);
// Connects an existing button's clicks to handler through the error guard.
void onClick(QPushButton *button, QWidget *owner, std::function<void()> handler);

// A box a save needs, with the message shown when it is empty.
struct Required
{
    QWidget *box;
    QString text; // what the box holds
    QString message;
};
// Reports the first empty box of the list (a warning; the focus goes into it). True when none is.
bool requiredFilled(std::initializer_list<Required> boxes);
// Reports why a box's value cannot be saved (a warning; the focus goes into it); returns false.
bool refuse(QWidget *box, const QString &why);

// A single click on a non-empty box starts the mail program on the address / opens the page
// as typed; an empty box does nothing.
void opensMail(DBHyperLinkEdit *box);
void opensWebPage(DBHyperLinkEdit *box);

} // namespace form

// Moves a top-level window to the middle of the screen it is on.
void centerOnScreen(QWidget *window);

} // namespace widgets
