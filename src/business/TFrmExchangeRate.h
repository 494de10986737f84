#pragma once
#include <QDialog>
#include <QString>
#include <optional>
#include <utility>

class QLineEdit;
class QPushButton;

namespace db { class Table; }
namespace datamodule { class TDMOrvane; }
namespace widgets {
class DBEdit;
class DBGrid;
class DBNumericEdit;
} // namespace widgets

namespace business {

// "汇率设置": the currencies of the data module's tlbExchangeRate and their rates in yuan.
// Construct and exec().
class TFrmExchangeRate : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmExchangeRate(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnAddClick();
    void btnSaveClick();
    void btnDeleteClick();
    // The first of the three boxes a row needs that is empty, with its message.
    std::optional<std::pair<QLineEdit *, QString>> firstMissingBox() const;
    // The three checks, then the post; false when a check or the post refused.
    bool saveRow();

    db::Table *m_rates;
    widgets::DBGrid *dxDBGrid1;
    widgets::DBEdit *dxDBEdtCurrID;
    widgets::DBEdit *dxDBEdtCurrName;
    widgets::DBNumericEdit *dxDBEdtRate;
    QPushButton *btnAdd;
    QPushButton *btnSave;
    QPushButton *btnDelete;
    QPushButton *btnClose;
};

} // namespace business
