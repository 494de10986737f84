#pragma once
#include "envelopes/RecipientSearch.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace widgets { class DBGrid; }

namespace envelopes {

class TdmMailer;

// "数据显示": the recipient list with its conditions and the selection marks. The window is
// never shown; its panel pnLinkman is the envelope frame's "客户数据" page.
class TfrmDataDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmDataDisplay(TdmMailer &dm, QWidget *parent = nullptr);

    QWidget *pnLinkman;

    // "确 定": checks the conditions and shows the list; false when a message refused it.
    bool BitBtn1Click();
    // Flips the mark of a dataset row of the shown list and shows the list again.
    void toggleRow(int row);
    // "邮件群发" (Orvane).
    void BitBtn2Click();

private:
    void fillChoices();
    SearchInput input() const;
    void showList();

    TdmMailer &m_dm;
    LevelChoice m_levels;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox3;
    QComboBox *FComboBox1;
    QComboBox *FComboBox2;
    QLineEdit *FEdit2;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2 = nullptr;
    widgets::DBGrid *dxDGAddressBook;
};

} // namespace envelopes
