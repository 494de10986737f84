#pragma once
#include <QDialog>

class QPushButton;

namespace datamodule { class TDMOrvane; }
namespace widgets {
class DBEdit;
class DBGrid;
} // namespace widgets

namespace business {

// "业务进展设置": the progress stages of the data module's tlbEvolveType. Construct and exec().
class TfrmEvolveTypeSet : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEvolveTypeSet(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);

    widgets::DBGrid *dxDBGrid1;
    widgets::DBEdit *dxDBEdtEvolveName;
    QPushButton *btnAdd;
    QPushButton *btnSave;
    QPushButton *btnDelete;
    QPushButton *btnClose;

    void btnAddClick();
    void btnSaveClick();
    void btnDeleteClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    datamodule::TDMOrvane &m_dm;
};

} // namespace business
