/*
 * Builds the frame shared by record detail dialogs: a body that subclasses fill through addGroup
 * and addMemo, and a button row whose clicks run the pure virtual handlers through form::onClick,
 * with close mapped to reject. The dialog is centred on its first show only. done, which close,
 * accept and reject all reach, first writes every modified data editor among its children into its
 * field, and keeps the dialog open when one of them refuses.
 */
#include "platform/widgets/DetailDialog.h"

#include "platform/services/Services.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/FormBuilders.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace widgets {

DetailDialog::DetailDialog(const QString &caption, const QString &saveName, int noteWidth, QWidget *parent)
    : QDialog(parent), m_noteWidth(noteWidth)
{
    setWindowTitle(caption);
    setModal(true);
    auto *outer = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    m_body->setSpacing(6);
    outer->addLayout(m_body);

    // The save button takes the caller's object name; the other buttons get fixed names.
    m_save = form::button(u"保存(&S)"_s, saveName);
    BitBtn2 = form::button(u"打印"_s, u"BitBtn2"_s);
    BitBtn3 = form::button(u"获取附件(&G)"_s, u"BitBtn3"_s);
    BitBtn4 = form::button(u"帮助(&H)"_s, u"BitBtn4"_s);
    BitBtn5 = form::button(u"关闭(&C)"_s, u"BitBtn5"_s);
    FbtnAddTime = form::button(u"插入时间"_s, u"FbtnAddTime"_s);
    FbtnLarge = form::button(u"放大"_s, u"FbtnLarge"_s);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // Only these five go in the bottom row. FbtnAddTime and FbtnLarge are laid out by addMemo
    // beside the memo.
    for (QPushButton *b : {m_save, BitBtn2, BitBtn3, BitBtn4, BitBtn5})
        buttons->addWidget(b);
    outer->addSpacing(4);
    outer->addLayout(buttons);

    form::onClick(m_save, this, [this] { save(); });
    form::onClick(BitBtn2, this, [this] { print(); });
    form::onClick(BitBtn3, this, [this] { fetchFiles(); });
    form::onClick(BitBtn4, this, [this] { openHelp(); });
    // Close goes straight to reject and from there to done, not through the error guard.
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    form::onClick(FbtnAddTime, this, [this] {
        // The stamp button does nothing until addMemo has set m_memo; after stamping, the memo
        // carries on at its end.
        if (m_memo) {
            stampMemo(m_memo);
            m_memo->continueAtEnd();
        }
    });
    form::onClick(FbtnLarge, this, [this] { enlargeMemo(); });
}

QGridLayout *DetailDialog::addGroup(const QString &title)
{
    auto *group = new QGroupBox(title);
    QGridLayout *grid = form::formGrid(m_noteWidth);
    group->setLayout(grid);
    m_body->addWidget(group);
    return grid;
}

void DetailDialog::addMemo(DBMemo *memo)
{
    m_memo = memo;
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setMinimumHeight(64);
    auto *group = new QGroupBox(u"备注"_s);
    auto *row = new QHBoxLayout(group);
    // The memo gets stretch 1 in its row, and its group gets stretch 1 in the body, so extra
    // height goes to the memo.
    row->addWidget(memo, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(FbtnAddTime);
    side->addWidget(FbtnLarge);
    side->addStretch();
    row->addLayout(side);
    m_body->addWidget(group, 1);
}

void DetailDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_placed makes centring happen only on the first show, so a dialog the user moved stays
    // where it is when shown again.
    if (m_placed)
        return;
    m_placed = true;
    centerOnScreen(this);
}

bool DetailDialog::writeTypedText()
{
    // Every descendant widget is checked, but only those that are DataEditors with a pending
    // change are written.
    for (QWidget *w : findChildren<QWidget *>()) {
        auto *editor = dynamic_cast<DataEditor *>(w);
        if (!editor || !editor->isEditorModified())
            continue;
        try {
            editor->updateRecord();
        } catch (const std::exception &e) {
            sys::warn(QString::fromUtf8(e.what()));
            // The first failing box takes the focus and writing stops there; later editors stay
            // unwritten and the dialog stays open.
            w->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void DetailDialog::done(int result)
{
    // Neither posted nor cancelled: what was typed stays pending in the shared dataset.
    if (!writeTypedText())
        return;
    QDialog::done(result);
}

} // namespace widgets
