/*
 * Offers the completion texts as radio buttons and, on 确定, completes tlbOperates's current record
 * with the chosen text through completeRecord before accepting. Closing with 关闭 changes nothing.
 */
#include "business/TfrmEndOperate.h"

#include "business/OperateRules.h"
#include "datamodule/DMOrvane.h"
#include "platform/services/Services.h"
#include "platform/widgets/FormBuilders.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace business {

TfrmEndOperate::TfrmEndOperate(datamodule::TDMOrvane &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"frmEndOperate"_s);
    setWindowTitle(u"业务完成情况"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    RadioGroup1 = new QGroupBox(u"完成情况"_s, this);
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    choices = new QButtonGroup(this);
    auto *list = new QVBoxLayout(RadioGroup1);
    // Each radio's id is its index in completionTexts(), so checkedId maps straight back to the
    // text.
    const QStringList texts = completionTexts();
    for (int i = 0; i < texts.size(); ++i) {
        auto *radio = new QRadioButton(texts[i], RadioGroup1);
        radio->setObjectName(u"RadioItem%1"_s.arg(i));
        choices->addButton(radio, i);
        list->addWidget(radio);
    }

    BitBtn1 = widgets::form::button(u"确定"_s, u"BitBtn1"_s, this, [this] { BitBtn1Click(); });
    BitBtn2 = widgets::form::button(u"关闭"_s, u"BitBtn2"_s, this, [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addLayout(buttons);
    // The size is fixed to the layout's hint, widened to at least 320 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

void TfrmEndOperate::BitBtn1Click()
{
    const int chosen = choices->checkedId();
    // checkedId is -1 when no radio is checked: the warning is shown and the dialog then closes as
    // rejected, with nothing completed.
    if (chosen < 0) {
        sys::warn(u"请选择业务完成情况！"_s);
        reject();
        return;
    }
    // A refused post throws: the engine's error is reported and the dialog stays open, so the
    // user sees that the record was not completed.
    completeRecord(*m_dm.tlbOperates, completionTexts()[chosen]);
    accept();
}

} // namespace business
