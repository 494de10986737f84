#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QWidget;

namespace db {
class Dataset;
class Table;
} // namespace db
namespace datamodule { class TDMOrvane; }

namespace customers {

// What a declared box is: the editor class it becomes and what it does beyond showing its field.
enum class BoxKind {
    Edit,    // DBEdit
    Lookup,  // DBLookupCombo over a list of the data module
    Mail,    // DBHyperLinkEdit; a click starts the mail program
    WebPage, // DBHyperLinkEdit; a click opens the page as typed
    Memo,    // DBMemo
    Date,    // DBDateEdit
};

// Which window a box is built for: the customer page and the detail windows name a few boxes
// differently.
enum class BoxWindow { Page, Detail };

// One data-aware box of a record, declared once for every window that shows it.
struct Box
{
    QString field = {};
    QString caption = {};
    BoxKind kind = BoxKind::Edit;
    QString pageName = {};    // empty: the customer page does not show it
    QString detailName = {};  // empty: the detail window does not show it
    QString note = {};        // grey note beside the box
    QString captionName = {}; // the caption label's own object name, where tests and templates know one
    db::Table *datamodule::TDMOrvane::*list = nullptr; // Lookup: the list dataset ...
    QString listField = {};                        // ... and its list and key field
    QString nameField = {}; // Lookup of a coded list: the name its drop-down shows beside each code

    QString name(BoxWindow window) const { return window == BoxWindow::Page ? pageName : detailName; }
};

// The boxes of one record kind built for one window, in declaration order, each carrying the
// window's control name and bound to its field. A caption is built when first asked for, so a
// window that captions a box its own way leaves none lying about.
class BoxSet
{
public:
    // The declarations must outlive the set (the tables are built once per run).
    BoxSet(const QList<Box> &declarations, BoxWindow window, datamodule::TDMOrvane &dm, db::Dataset *dataset);

    // The box of field, as the class its kind makes it. Asking for a box the window does not
    // show, or as the wrong class, is a programming error and throws.
    template <typename Editor>
    Editor *get(const QString &field) const
    {
        auto *editor = qobject_cast<Editor *>(box(field));
        if (!editor)
            wrongClass(field);
        return editor;
    }
    QWidget *box(const QString &field) const;
    QLabel *caption(const QString &field) const;
    // Every box of the window, in declaration order.
    QList<QWidget *> boxes() const { return m_order; }
    // The boxes that are an Editor (hyperlink boxes are DBEdits too), in declaration order.
    template <typename Editor>
    QList<Editor *> all() const
    {
        QList<Editor *> editors;
        for (QWidget *box : m_order)
            if (auto *editor = qobject_cast<Editor *>(box))
                editors << editor;
        return editors;
    }

    // Puts the box of field with its caption (and note) into a form grid (see widgets::form).
    void addPair(QGridLayout *grid, int row, int pair, const QString &field) const;
    void addWide(QGridLayout *grid, int row, const QString &field) const;

private:
    [[noreturn]] static void wrongClass(const QString &field);

    QHash<QString, QWidget *> m_boxes;
    QHash<QString, const Box *> m_declared;
    mutable QHash<QString, QLabel *> m_captions;
    QList<QWidget *> m_order;
};

} // namespace customers
