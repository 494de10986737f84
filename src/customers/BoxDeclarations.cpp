/*
 * Turns declared Box entries into data-aware editors for one window and keeps them by field, for
 * typed access and for placing them in form grids. The constructor builds a widget for each
 * declaration that has a name in the window. Caption labels are made on first request and cached
 * in a mutable map. Any request for a field without a box throws std::logic_error through
 * wrongClass.
 */
#include "customers/BoxDeclarations.h"

#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBHyperLinkEdit.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/FormBuilders.h"
#include "datamodule/DMOrvane.h"

#include <QLabel>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace customers {

namespace {

QWidget *makeBox(const Box &declared, const QString &name, datamodule::TDMOrvane &dm, db::Dataset *dataset)
{
    namespace form = widgets::form;
    switch (declared.kind) {
    case BoxKind::Edit:
        return form::editor<widgets::DBEdit>(name, dataset, declared.field);
    // The lookup list is taken from the data module through the declared pointer to member.
    case BoxKind::Lookup: {
        widgets::DBLookupCombo *box = form::lookup(name, dataset, declared.field, dm.*declared.list, declared.listField);
        // With a name field, the drop-down shows the code and its name side by side, keyed by the
        // list field.
        if (!declared.nameField.isEmpty()) // "A  重要客户": a code alone says little
            box->setListSource(dm.*declared.list, declared.listField, {declared.listField, declared.nameField});
        return box;
    }
    case BoxKind::Mail: {
        auto *box = form::editor<widgets::DBHyperLinkEdit>(name, dataset, declared.field);
        form::opensMail(box);
        return box;
    }
    case BoxKind::WebPage: {
        auto *box = form::editor<widgets::DBHyperLinkEdit>(name, dataset, declared.field);
        form::opensWebPage(box);
        return box;
    }
    case BoxKind::Memo:
        return form::editor<widgets::DBMemo>(name, dataset, declared.field);
    case BoxKind::Date:
        return form::editor<widgets::DBDateEdit>(name, dataset, declared.field);
    }
    // Every BoxKind value returns from the switch above.
    Q_UNREACHABLE();
}

} // namespace

BoxSet::BoxSet(const QList<Box> &declarations, BoxWindow window, datamodule::TDMOrvane &dm, db::Dataset *dataset)
{
    for (const Box &declared : declarations) {
        const QString name = declared.name(window);
        // An empty name means this window does not show the field, so no widget is made for it.
        if (name.isEmpty())
            continue;
        QWidget *box = makeBox(declared, name, dm, dataset);
        // A second declaration of the same field replaces the first in both maps, but both widgets
        // stay in m_order.
        m_boxes.insert(declared.field, box);
        // Holds a pointer into the declaration list, which is why that list must outlive the set.
        m_declared.insert(declared.field, &declared);
        m_order << box;
    }
}

QWidget *BoxSet::box(const QString &field) const
{
    QWidget *box = m_boxes.value(field);
    if (!box)
        wrongClass(field);
    return box;
}

QLabel *BoxSet::caption(const QString &field) const
{
    // Called first only for its check: an unknown field throws here, before the declaration lookup
    // could dereference a null pointer.
    box(field);
    // The reference refers to the map's slot, so the first request inserts an empty entry and
    // fills it with the new label.
    QLabel *&label = m_captions[field];
    if (!label) {
        const Box &declared = *m_declared.value(field);
        label = widgets::form::caption(declared.caption, declared.captionName);
    }
    return label;
}

void BoxSet::addPair(QGridLayout *grid, int row, int pair, const QString &field) const
{
    QLabel *label = caption(field);
    widgets::form::addPair(grid, row, pair, label, box(field), m_declared.value(field)->note);
}

void BoxSet::addWide(QGridLayout *grid, int row, const QString &field) const
{
    widgets::form::addWide(grid, row, caption(field), box(field));
}

void BoxSet::wrongClass(const QString &field)
{
    throw std::logic_error(
        u"No box of the expected class is declared for the field %1 in this window."_s.arg(field).toStdString());
}

} // namespace customers
