#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace datamodule { class TDMOrvane; }
namespace widgets { class DBGrid; }

namespace customers {

// "冲突查询": the customers whose short name contains a keyword, so names (and with them
// attachment folders) that clash are found. Changes nothing. Construct and exec().
class TfrmFindRepeat : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFindRepeat(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);

    QLineEdit *fdtText;
    QPushButton *BitBtn5;
    widgets::DBGrid *dxDGCust;

    void BitBtn5Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    datamodule::TDMOrvane &m_dm;
};

} // namespace customers
