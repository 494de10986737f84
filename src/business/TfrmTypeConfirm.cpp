/*
 * Second step of the company-type wizard: it shows the chosen trade's preset summary and then
 * applies the preset or goes back. In Replace mode, OK applies the preset and shows the type
 * settings modally on the types tab before this dialog closes. In Add mode, OK adds the preset and
 * closes. Back opens a new selection dialog under the same parent. done and the destructor both
 * mark the company type as chosen.
 */
#include "business/TfrmTypeConfirm.h"

#include "business/CompanyPresets.h"
#include "business/SettingsParts.h"
#include "business/TfrmSetOperateAttr.h"
#include "business/TfrmTypeSelect.h"
#include "platform/services/Guard.h"
#include "platform/widgets/FormBuilders.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace business {

TfrmTypeConfirm::TfrmTypeConfirm(datamodule::TDMOrvane &dm, int companyIndex, const QString &companyName, QWidget *parent,
                                 PresetUse use)
    : QDialog(parent), m_dm(dm), m_index(companyIndex), m_use(use)
{
    setObjectName(u"frmTypeConfirm"_s);
    setWindowTitle(u"公司类型确认"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    lblCompanyType = new QLabel(companyName, this);
    lblCompanyType->setObjectName(u"lblCompanyType"_s);
    QFont bold = lblCompanyType->font();
    bold.setBold(true);
    lblCompanyType->setFont(bold);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    // An index outside the preset list leaves the summary empty, and btnOKClick then returns
    // without doing anything.
    if (companyIndex >= 0 && companyIndex < companyPresets().size())
        Memo1->setPlainText(presetSummary(companyPresets()[companyIndex]));

    btnPrior = widgets::form::button(u"上一步"_s, u"btnPrior"_s, this, [this] { btnPriorClick(); });
    btnOK = widgets::form::button(u"确定"_s, u"btnOK"_s, this, [this] { btnOKClick(); });

    auto *company = new QHBoxLayout;
    company->addWidget(new QLabel(u"您的公司类型是："_s, this));
    company->addWidget(lblCompanyType);
    company->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(company);
    layout->addWidget(new QLabel(u"系统预设置的业务类型如下："_s, this));
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttonRow({btnPrior, btnOK}));
    resize(420, 460);
    widgets::centerOnScreen(this);
}

void TfrmTypeConfirm::btnPriorClick()
{
    // The selection dialog deletes itself when closed, and it is given this dialog's parent
    // because this dialog closes before it runs.
    auto *select = new TfrmTypeSelect(m_dm, parentWidget(), m_use);
    select->setAttribute(Qt::WA_DeleteOnClose);
    // Closing first takes this step off screen while the selection runs modally in its place.
    close();
    select->exec();
}

void TfrmTypeConfirm::btnOKClick()
{
    if (m_index < 0 || m_index >= companyPresets().size())
        return;
    if (m_use == PresetUse::Add) {
        // The type settings that offered it show the result.
        addCompanyPreset(m_dm, companyPresets()[m_index]);
        // In Add mode the settings window that opened the wizard shows the result, so no review
        // dialog is opened here.
        close();
        return;
    }
    applyCompanyPreset(m_dm, companyPresets()[m_index]);
    {
        // Modal, so the user reviews the result before the wizard ends.
        TfrmSetOperateAttr review(m_dm, this);
        // The review starts on the types tab, with the type panel shown and focus in the type
        // grid.
        review.showTab(TfrmSetOperateAttr::Tab::Types);
        review.exec();
    }
    // Runs only after the review dialog has closed and been destroyed at the end of the block
    // above.
    markCompanyTypeChosen();
    close();
}

TfrmTypeConfirm::~TfrmTypeConfirm()
{
    // The exception is caught here because an exception leaving a destructor would end the
    // program.
    try {
        markCompanyTypeChosen();
    } catch (const std::exception &) {
        // Without a writable settings store the wizard is simply offered again.
    }
}

void TfrmTypeConfirm::done(int result)
{
    // Runs for accept, reject and close alike; the call is wrapped in sys::guarded, so a failure
    // does not stop the dialog from finishing.
    sys::guarded(this, [] { markCompanyTypeChosen(); });
    QDialog::done(result);
}

} // namespace business
