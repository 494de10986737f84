#pragma once
#include "business/CompanyPresets.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace datamodule { class TDMOrvane; }

namespace business {

// "选择公司类型": the first step of the company-type wizard, shown once at the first start.
// The user picks a trade and sees its preset types; "下一步" goes on to the confirmation,
// "自定义公司类型" skips the presets. Leaving it in any way marks the choice as made. Offered again
// from the type settings, it adds a preset beside the user's types (no "自定义公司类型" there).
class TfrmTypeSelect : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTypeSelect(datamodule::TDMOrvane &dm, QWidget *parent = nullptr, PresetUse use = PresetUse::Replace);

    int chosenIndex() const { return m_index; }
    QString chosenName() const { return m_name; }

    QList<QLabel *> instructionLines;
    QGroupBox *RadioGroup1;
    QList<QRadioButton *> companyButtons;
    QPlainTextEdit *Memo1;
    QPushButton *btnNext;
    QPushButton *btnCustom;

    void RadioGroup1Click(int index);
    void btnNextClick();
    void btnCustomClick();

    // Also when the program ends with the window open.
    ~TfrmTypeSelect() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    datamodule::TDMOrvane &m_dm;
    PresetUse m_use;
    QButtonGroup *m_buttons;
    int m_index = 0;
    QString m_name;
};

} // namespace business
