#pragma once
#include <QDialog>

class QPushButton;

namespace datamodule { class TDMOrvane; }
namespace widgets {
class DBEdit;
class DBGrid;
class DBPickEdit;
} // namespace widgets

namespace business {

class ColourSwatch;

// "业务类型": the type groups (业务大类) with their chart colours, over the data module's live
// query QryTypeColor. Construct and exec().
class TfrmOperateNewStyle : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmOperateNewStyle(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);
    ~TfrmOperateNewStyle() override;

    widgets::DBGrid *dxDBGrid1;
    widgets::DBEdit *dxDBEdtFristTypeName;
    widgets::DBPickEdit *dxDBPickEdtPointColor;
    ColourSwatch *shpColor;
    QPushButton *btnAdd;
    QPushButton *btnSave;
    QPushButton *btnDelete;
    QPushButton *btnClose;

    void btnAddClick();
    void btnSaveClick();
    void btnDeleteClick();

signals:
    // A group was saved: the type settings refill their group list.
    void groupSaved();

protected:
    void showEvent(QShowEvent *event) override;

private:
    datamodule::TDMOrvane &m_dm;
};

} // namespace business
