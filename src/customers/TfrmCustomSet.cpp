/*
 * Builds the dialog that edits the captions of the three custom fields. Each box is limited by its
 * GBK byte count. The boxes are filled from tlbCustomSet on each showing and written back by Save.
 * Save checks all three captions with customCaptionsRefusal first, and stores none of them if one
 * is refused.
 */
#include "customers/TfrmCustomSet.h"

#include "customers/CustomCaptions.h"
#include "platform/db/Table.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/widgets/EnterChain.h"
#include "platform/widgets/FormBuilders.h"
#include "platform/widgets/GbkValidator.h"
#include "datamodule/DMOrvane.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace customers {

TfrmCustomSet::TfrmCustomSet(datamodule::TDMOrvane &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"frmCustomSet"_s);
    setWindowTitle(u"自定义字段设置"_s);

    auto *heading = new QLabel(u"设置客户详情中的自定义字段"_s, this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto box = [this](const QString &name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        // The limit shows while typing, not only when saving.
        widgets::GbkValidator::install(edit)->setMaxBytes(CustomCaptionBytes);
        return edit;
    };
    Edit1 = box(u"Edit1"_s);
    Edit2 = box(u"Edit2"_s);
    Edit3 = box(u"Edit3"_s);
    FbtnSave = widgets::form::button(u"保存"_s, u"FbtnSave"_s, this, [this] { FbtnSaveClick(); });

    using widgets::form::caption;
    auto *boxes = widgets::form::formGrid(0);
    widgets::form::addWide(boxes, 0, caption(u"自定义1"_s), Edit1);
    widgets::form::addWide(boxes, 1, caption(u"自定义2"_s), Edit2);
    widgets::form::addWide(boxes, 2, caption(u"自定义3"_s), Edit3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FbtnSave);
    buttons->addWidget(widgets::form::closeButton(this));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    resize(320, 180);
    // Enter moves from box to box and ends on Save.
    widgets::EnterChain::install({Edit1, Edit2, Edit3, FbtnSave});
}

void TfrmCustomSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgets::centerOnScreen(this);
    // The boxes are reloaded on every showing, so edits left unsaved at the last close are
    // dropped. value() gives an empty text when fewer than three captions are stored.
    sys::guarded(this, [this] {
        const QStringList captions = storedCustomCaptions(*m_dm.tlbCustomSet);
        Edit1->setText(captions.value(0));
        Edit2->setText(captions.value(1));
        Edit3->setText(captions.value(2));
    });
}

void TfrmCustomSet::FbtnSaveClick()
{
    const QStringList captions{Edit1->text(), Edit2->text(), Edit3->text()};
    if (const auto refusal = customCaptionsRefusal(captions)) {
        sys::warn(*refusal);
        // The refusal names no particular box, so the focus goes to the first one.
        Edit1->setFocus();
        return;
    }
    // The dialog stays open after a save.
    saveCustomCaptions(*m_dm.tlbCustomSet, captions);
}

} // namespace customers
