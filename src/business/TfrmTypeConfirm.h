#pragma once
#include "business/CompanyPresets.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace datamodule { class TDMOrvane; }

namespace business {

// "公司类型确认": the second step of the company-type wizard. "确定" replaces the business types
// and type groups with the chosen trade's preset and opens the type settings for review;
// "上一步" goes back to the selection. Leaving it in any way marks the choice as made. Offered
// again from the type settings, "确定" adds the preset beside the user's types instead.
class TfrmTypeConfirm : public QDialog
{
    Q_OBJECT
public:
    TfrmTypeConfirm(datamodule::TDMOrvane &dm, int companyIndex, const QString &companyName, QWidget *parent = nullptr,
                    PresetUse use = PresetUse::Replace);

    QLabel *lblCompanyType;
    QPlainTextEdit *Memo1;
    QPushButton *btnPrior;
    QPushButton *btnOK;

    void btnPriorClick();
    void btnOKClick();

    // Also when the program ends with the window open.
    ~TfrmTypeConfirm() override;

    void done(int result) override;

private:
    datamodule::TDMOrvane &m_dm;
    int m_index;
    PresetUse m_use;
};

} // namespace business
