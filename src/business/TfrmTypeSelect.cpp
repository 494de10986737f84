/*
 * First step of the company-type wizard: it lists every company preset as a radio button in two
 * columns, previews the checked one, and passes the chosen index and name to TfrmTypeConfirm. In
 * Replace mode the confirmation is shown without waiting and this dialog closes. In Add mode this
 * dialog hides and runs the confirmation modally, so a caller that runs it with exec gets control
 * back only when the whole wizard has ended. The custom button skips the presets and opens the
 * type settings directly. done and the destructor mark the company type as chosen.
 */
#include "business/TfrmTypeSelect.h"

#include "business/CompanyPresets.h"
#include "business/SettingsParts.h"
#include "business/TfrmSetOperateAttr.h"
#include "business/TfrmTypeConfirm.h"
#include "platform/services/Guard.h"
#include "platform/widgets/FormBuilders.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace business {

TfrmTypeSelect::TfrmTypeSelect(datamodule::TDMOrvane &dm, QWidget *parent, PresetUse use)
    : QDialog(parent), m_dm(dm), m_use(use)
{
    setObjectName(u"frmTypeSelect"_s);
    setWindowTitle(u"选择公司类型"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto *layout = new QVBoxLayout(this);
    const QStringList lines{u"在您第一次使用本软件时，首先请您仔细阅读本软件的"_s,
                            u"《客户管理用户手册》中有关‘怎样进行业务类型设置’"_s,
                            u"章节，并先填写[业务类型]设置表格。"_s,
                            u"请选择下面您相关的行业类别，软件将为您对[业务类型]"_s,
                            u"进行预设置，如果软件中不包括你所在的行业或者设置的"_s,
                            u"[业务类型]不能完全满足您的需要，请您根据自己的实际"_s,
                            u"情况进行[业务类型]的设置："_s};
    // The labels are named Label1, Label2 and so on, counting from one.
    for (int i = 0; i < lines.size(); ++i) {
        auto *label = new QLabel(lines[i], this);
        label->setObjectName(u"Label%1"_s.arg(i + 1));
        instructionLines << label;
        layout->addWidget(label);
    }

    RadioGroup1 = new QGroupBox(u"公司类型"_s, this);
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    m_buttons = new QButtonGroup(this);
    auto *grid = new QGridLayout(RadioGroup1);
    const QList<CompanyPreset> &presets = companyPresets();
    // The number of rows is the preset count halved and rounded up. With 5 presets that gives 3
    // rows: presets 0 to 2 fill column 0, and presets 3 and 4 fill column 1.
    const int rows = int(presets.size() + 1) / 2; // two columns, filled top to bottom
    for (int i = 0; i < presets.size(); ++i) {
        auto *button = new QRadioButton(presets[i].company, RadioGroup1);
        button->setObjectName(u"rbCompany%1"_s.arg(i));
        companyButtons << button;
        // Each button's id is its preset index, so idClicked passes the index straight to
        // RadioGroup1Click.
        m_buttons->addButton(button, i);
        grid->addWidget(button, i % rows, i / rows);
    }
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int id) { RadioGroup1Click(id); });

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    Memo1->setMinimumHeight(180);

    btnNext = widgets::form::button(u"下一步"_s, u"btnNext"_s, this, [this] { btnNextClick(); });
    btnCustom = widgets::form::button(u"自定义公司类型"_s, u"btnCustom"_s, this, [this] { btnCustomClick(); });
    // Offered from the type settings, the user is defining types by hand already.
    btnCustom->setVisible(use == PresetUse::Replace);

    auto *middle = new QHBoxLayout;
    middle->addWidget(RadioGroup1, 1);
    middle->addWidget(Memo1, 1);
    layout->addSpacing(6);
    layout->addLayout(middle, 1);
    layout->addLayout(buttonRow({btnCustom, btnNext}));
    resize(620, 480);
}

void TfrmTypeSelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgets::centerOnScreen(this);
    // Each showing resets the choice to the first preset and fills its preview.
    companyButtons.first()->setChecked(true);
    RadioGroup1Click(0);
}

void TfrmTypeSelect::RadioGroup1Click(int index)
{
    const QList<CompanyPreset> &presets = companyPresets();
    if (index < 0 || index >= presets.size())
        return;
    // The button is checked here too, so a direct call keeps the radio buttons in line with
    // m_index.
    companyButtons[index]->setChecked(true);
    m_index = index;
    m_name = presets[index].company;
    Memo1->setPlainText(presetPreview(presets[index]));
}

void TfrmTypeSelect::btnNextClick()
{
    // The confirmation deletes itself when closed and receives this dialog's parent, not this
    // dialog.
    auto *confirm = new TfrmTypeConfirm(m_dm, m_index, m_name, parentWidget(), m_use);
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    if (m_use == PresetUse::Add) {
        // The settings window that offered it waits for the whole wizard.
        hide();
        // This dialog stays hidden until the confirmation ends, and close() then ends its own
        // exec.
        confirm->exec();
        close();
        return;
    }
    confirm->show();
    close();
}

void TfrmTypeSelect::btnCustomClick()
{
    markCompanyTypeChosen();
    // Closes every confirmation step under the same parent; when there is no parent, none are
    // looked for.
    for (TfrmTypeConfirm *confirm : parentWidget() ? parentWidget()->findChildren<TfrmTypeConfirm *>() : QList<TfrmTypeConfirm *>{})
        confirm->close();
    // Custom types are started first, and then the settings window opens on them without waiting,
    // on the types tab.
    startCustomTypes(m_dm);
    auto *settings = new TfrmSetOperateAttr(m_dm, parentWidget());
    settings->setAttribute(Qt::WA_DeleteOnClose);
    settings->show();
    settings->showTab(TfrmSetOperateAttr::Tab::Types);
    close();
}

TfrmTypeSelect::~TfrmTypeSelect()
{
    try {
        markCompanyTypeChosen();
    } catch (const std::exception &) {
        // Without a writable settings store the wizard is simply offered again.
    }
}

void TfrmTypeSelect::done(int result)
{
    sys::guarded(this, [] { markCompanyTypeChosen(); });
    QDialog::done(result);
}

} // namespace business
