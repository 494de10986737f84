/*
 * Dialog for the seven sender values. The constructor reads SenderInfo once and puts each value in
 * its own line edit. Save copies the boxes back into a fresh SenderInfo, writes it, emits
 * senderSaved and accepts; Cancel rejects without writing.
 */
#include "envelopes/TfrmFirmInfo.h"

#include "envelopes/SenderInfo.h"
#include "platform/widgets/FormBuilders.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace envelopes {

TfrmFirmInfo::TfrmFirmInfo(Program program, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmFirmInfo"_s);
    setWindowTitle(u"公司信息"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // Only Orvane switches the dialog font; the point size stays that of the current font.
    if (program == Program::Orvane)
        setFont(QFont(u"宋体"_s, font().pointSize()));

    // Caption i belongs to SenderInfo slot i; the Phone and Fax width test below relies on that
    // same index order.
    const QString captions[7] = {u"公司名称："_s, u"公司地址："_s, u"公司电话："_s, u"公司传真："_s,
                                 u"邮政编码："_s, u"公司网站："_s, u"公司Email："_s};
    auto *grid = new QGridLayout;
    const SenderInfo sender = SenderInfo::read();
    for (int i = 0; i < 7; ++i) {
        auto *box = new QLineEdit(sender.values[size_t(i)]);
        // Boxes are named FEdit1 to FEdit7 from the zero-based index, so slot 0 is FEdit1.
        box->setObjectName(u"FEdit%1"_s.arg(i + 1));
        // Telephone and fax are short boxes.
        if (i == SenderInfo::Phone || i == SenderInfo::Fax)
            box->setFixedWidth(160);
        else
            box->setMinimumWidth(320);
        m_boxes[size_t(i)] = box;
        grid->addWidget(widgets::form::caption(captions[i]), i, 0);
        grid->addWidget(box, i, 1, Qt::AlignLeft);
    }
    BitBtn1 = widgets::form::button(u"保存"_s, u"BitBtn1"_s, this, [this] { BitBtn1Click(); });
    BitBtn2 = widgets::form::button(u"取消"_s, u"BitBtn2"_s, this, [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // With a fixed size constraint the dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmFirmInfo::BitBtn1Click()
{
    SenderInfo sender;
    // Every slot comes from its box, so a cleared box is written as an empty value.
    for (int i = 0; i < SenderInfo::Count; ++i)
        sender.values[size_t(i)] = m_boxes[size_t(i)]->text();
    sender.write(); // a failure leaves the window open and the designer as it was
    // The signal goes out before accept, while the dialog is still open.
    emit senderSaved(sender);
    accept();
}

} // namespace envelopes
