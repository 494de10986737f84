#pragma once
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace datamodule { class TDMOrvane; }

namespace business {

// "业务完成情况": marks the current business record completed with one of four texts. Stays on
// top; construct and exec().
class TfrmEndOperate : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEndOperate(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);

    QGroupBox *RadioGroup1; // "完成情况"
    QButtonGroup *choices;  // ids 0..3 in the order of completionTexts()
    QPushButton *BitBtn1;   // 确定
    QPushButton *BitBtn2;   // 关闭

    void BitBtn1Click();

private:
    datamodule::TDMOrvane &m_dm;
};

} // namespace business
