#include "business/TfrmMemo.h"

#include "attachments/TfrmGetFiles.h"
#include "business/MemoStamp.h"
#include "platform/db/Dataset.h"
#include "platform/services/Guard.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/FormBuilders.h"
#include "platform/widgets/RecordActions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace business {

TfrmMemo::TfrmMemo(datamodule::TDMOrvane &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"frmMemo"_s);
    setWindowTitle(u"备注"_s);

    auto *caption = new QLabel(u"备注事项："_s, this);
    lblNotice = new QLabel(this);
    lblNotice->setObjectName(u"lblNotice"_s);
    lblNotice->setTextFormat(Qt::PlainText);
    QFont bold = lblNotice->font();
    bold.setBold(true);
    lblNotice->setFont(bold);
    lblNotice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // long titles must not widen the window

    dxDBMemoGeneral = new widgets::DBMemo(this);
    dxDBMemoGeneral->setObjectName(u"dxDBMemoGeneral"_s);
    dxDBMemoGeneral->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dxMemoGeneral = new QPlainTextEdit(this);
    dxMemoGeneral->setObjectName(u"dxMemoGeneral"_s);
    dxMemoGeneral->hide();

    using widgets::form::button;
    fbtnAddTime = button(u"插入时间"_s, u"fbtnAddTime"_s, this, [this] { fbtnAddTimeClick(); });
    fbtnGetFiles = button(u"获取附件"_s, u"fbtnGetFiles"_s, this, [this] { fbtnGetFilesClick(); });
    fbtnSave = button(u"保存"_s, u"fbtnSave"_s, this, [this] { fbtnSaveClick(); });
    for (QPushButton *b : {fbtnAddTime, fbtnGetFiles, fbtnSave})
        b->setMinimumWidth(88);

    auto *top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(lblNotice, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(fbtnAddTime);
    buttons->addWidget(fbtnGetFiles);
    buttons->addWidget(fbtnSave);
    buttons->addWidget(widgets::form::closeButton(this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dxDBMemoGeneral, 1);
    layout->addLayout(buttons);
    resize(560, 380);
}

void TfrmMemo::setNotice(const QString &text)
{
    lblNotice->setText(text);
    lblNotice->setToolTip(text);
}

QString TfrmMemo::notice() const { return lblNotice->text(); }

void TfrmMemo::bindMemo(db::Dataset *dataset, const QString &fieldName) { dxDBMemoGeneral->setDataField(dataset, fieldName); }

TfrmMemo::Target TfrmMemo::memoTarget() const { return {dxDBMemoGeneral->dataset(), dxDBMemoGeneral->dataField()}; }

void TfrmMemo::writeTypedText()
{
    db::Dataset *ds = dxDBMemoGeneral->dataset();
    if (ds && ds->isEditing() && dxDBMemoGeneral->isEditorModified())
        dxDBMemoGeneral->updateRecord();
}

void TfrmMemo::fbtnAddTimeClick()
{
    const Target t = memoTarget();
    if (!t.dataset)
        return;
    try {
        // The stamp goes behind what was typed, not in place of it.
        if (dxDBMemoGeneral->dataset() == t.dataset)
            writeTypedText();
    } catch (const std::exception &) {
        return; // stamp errors are swallowed; the box keeps the typed text
    }
    stampMemo(*t.dataset, t.field);
    dxDBMemoGeneral->continueAtEnd();
}

void TfrmMemo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    dxDBMemoGeneral->continueAtEnd(); // the larger box continues the memo
}

void TfrmMemo::fbtnGetFilesClick()
{
    attachments::TfrmGetFiles getFiles(m_dm, this);
    getFiles.exec();
}

void TfrmMemo::fbtnSaveClick()
{
    // The record posted is the one the box shows; choosing it by words of the notice would
    // post the wrong records for titles that contain another window's word.
    if (const Target t = memoTarget(); t.dataset)
        widgets::saveRecord(*t.dataset);
    dxMemoGeneral->clear();
    accept();
}

void TfrmMemo::done(int result)
{
    // Closing without saving keeps the typed text pending in the record, as an edit.
    sys::guarded(this, [this] { writeTypedText(); });
    QDialog::done(result);
}

} // namespace business
