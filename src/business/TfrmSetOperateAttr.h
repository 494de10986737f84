#pragma once
#include <QDialog>

class QPushButton;
class QTabWidget;
class QWidget;

namespace datamodule { class TDMOrvane; }
namespace widgets {
class DBEdit;
class DBGrid;
class DBPickEdit;
} // namespace widgets

namespace business {

class ColourSwatch;

// "业务类型和来源设置": the business types (tab "业务类型") and the business origins (tab
// "业务来源"), each with its entry panel under the tabs. The commands show it without waiting
// (WA_DeleteOnClose, on top); the company-type wizard shows it modally.
class TfrmSetOperateAttr : public QDialog
{
    Q_OBJECT
public:
    enum class Tab { Types, Origins };

    explicit TfrmSetOperateAttr(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);
    ~TfrmSetOperateAttr() override;

    // Makes a tab current with its entry panel shown and the other hidden, focus in its grid.
    void showTab(Tab tab);
    // The group box's choice list again, from the groups in table order.
    void fillGroupChoices();

    QTabWidget *dxPageControl1;
    QWidget *dxTabSheet1;
    QWidget *dxTabSheet2;
    widgets::DBGrid *dxDBGrid1;
    widgets::DBGrid *dxDBGrid2;
    // Type entry panel.
    QWidget *Panel6;
    widgets::DBPickEdit *dxDBPickEdtFristType;
    widgets::DBEdit *dxDBEdtTypeName_S;
    widgets::DBEdit *dxDBEdtTypeName;
    QPushButton *FlatButtonNewStyle;
    QPushButton *btnTypeImport;
    QPushButton *btnTypeAdd;
    QPushButton *btnTypeSave;
    QPushButton *btnTypeDelete;
    // Origin entry panel.
    QWidget *Panel7;
    widgets::DBEdit *dxDBEdtOriginName;
    widgets::DBPickEdit *dxDBPickEdtOriginColor;
    ColourSwatch *shpOriginColor;
    QPushButton *btnOriginAdd;
    QPushButton *btnOriginSave;
    QPushButton *btnOriginDelete;
    QPushButton *btnClose;

    void btnTypeAddClick();
    void btnTypeSaveClick();
    void btnTypeDeleteClick();
    void FlatButtonNewStyleClick();
    void importCompanyTypes();
    void btnOriginAddClick();
    void btnOriginSaveClick();
    void btnOriginDeleteClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTypePanel();
    QWidget *buildOriginPanel();
    void tabChanged(int index);
    // Short name + "-" + group while the type is being edited.
    void keepFullName();

    datamodule::TDMOrvane &m_dm;
};

} // namespace business
