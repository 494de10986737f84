/*
 * Builds the lookup drop-downs of business records on the data module's customer, type, origin and
 * stage tables. moveCustomerWithList connects three signals of one box that share a single pause
 * holder: popupShown takes the scroll-sync pause and disables the business table's controls,
 * highlighted moves tlbCust, and popupHidden releases both, then calls closed.
 */
#include "business/OperateEditors.h"

#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "platform/services/Guard.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/FormBuilders.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace business::editors {

widgets::DBLookupCombo *customerBox(const QString &name, datamodule::TDMOrvane &dm)
{
    auto *box = new widgets::DBLookupCombo;
    box->setObjectName(name);
    box->setListSource(dm.tlbCust, u"CustNo"_s, u"CustName_S"_s);
    return box;
}

void moveCustomerWithList(widgets::DBLookupCombo *box, datamodule::TDMOrvane &dm, std::function<void()> closed)
{
    // The list is open while the pause is held.
    auto pause = std::make_shared<std::unique_ptr<datamodule::TDMOrvane::ScrollSyncPause>>();
    // Turns null when the table object is destroyed, and disabling and enabling are then skipped.
    QPointer<db::Table> operates = dm.tlbOperates;
    QObject::connect(box, &widgets::DBLookupCombo::popupShown, box, [pause, operates, &dm] {
        // A second popupShown while the pause is held changes nothing.
        if (*pause)
            return;
        *pause = std::make_unique<datamodule::TDMOrvane::ScrollSyncPause>(dm);
        if (operates)
            operates->disableControls();
    });
    QObject::connect(box, &QComboBox::highlighted, box, [pause, box, &dm](int row) {
        // The highlighted list row is passed to tlbCust as a row position; highlights are ignored
        // when no pause is held or the customer table is closed.
        if (*pause && row >= 0 && dm.tlbCust->isActive())
            sys::guarded(box, [&dm, row] { dm.tlbCust->moveTo(row); });
    });
    QObject::connect(box, &widgets::DBLookupCombo::popupHidden, box, [pause, operates, box, closed] {
        if (!*pause)
            return;
        if (operates)
            operates->enableControls();
        // The pause is dropped before closed runs, so closed sees scroll sync resumed.
        pause->reset();
        sys::guarded(box, closed);
    });
}

widgets::DBLookupCombo *typeBox(const QString &name, datamodule::TDMOrvane &dm, db::Dataset *operates)
{
    auto *box = widgets::form::editor<widgets::DBLookupCombo>(name, operates, u"TypeID"_s);
    box->setListSource(dm.tlbType, u"TypeID"_s, u"OperateTypeName"_s);
    // Type names run long ("立柱广告-户外广告"): the whole name is at hand where the box is narrow.
    QObject::connect(box, &QComboBox::currentTextChanged, box, [box](const QString &text) { box->setToolTip(text); });
    return box;
}

widgets::DBLookupCombo *originBox(const QString &name, datamodule::TDMOrvane &dm, db::Dataset *operates)
{
    auto *box = widgets::form::editor<widgets::DBLookupCombo>(name, operates, u"OriginID"_s);
    box->setListSource(dm.tlbOrigin, u"OriginID"_s, u"OperateOriginName"_s);
    return box;
}

widgets::DBLookupCombo *evolveBox(const QString &name, datamodule::TDMOrvane &dm, db::Dataset *operates)
{
    return widgets::form::lookup(name, operates, u"Evolve"_s, dm.tlbEvolveType, u"EvolveName"_s);
}

QString amountFormat() { return u",0.00;-,0.00"_s; }

} // namespace business::editors
