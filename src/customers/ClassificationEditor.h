#pragma once
#include "platform/widgets/ColumnLayout.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace db { class Table; }
namespace datamodule { class TDMOrvane; }
namespace widgets {
class DBEdit;
class DBGrid;
} // namespace widgets

namespace customers {

// What sets one classification list's editor apart from the others.
struct ClassificationList
{
    QString objectName, caption, title;
    db::Table *datamodule::TDMOrvane::*table;
    struct Box
    {
        QString label, field, emptyMessage;
    };
    Box box1, box2;
    widgets::ColumnLayout columns;
    int addFocus = 1;          // the box "添加" puts the focus in
    bool enterChain = false;   // Enter: box 1 → box 2 → "保存"
    bool centred = true;       // else the window keeps its designed place
};

// The editor the four classification lists share (levels, districts, types, trades): a title,
// a grid over the list, two boxes on the current entry and "添加", "保存", "删除".
class ClassificationEditor : public QDialog
{
    Q_OBJECT
public:
    ClassificationEditor(const ClassificationList &list, datamodule::TDMOrvane &dm, QWidget *parent);

    QLabel *lblTitle;
    widgets::DBGrid *dxDBGrid1;
    widgets::DBEdit *dxDBEdit1, *dxDBEdit2;
    QPushButton *fbtnAddT, *fbtnSaveT, *fbtnDelT;

    void fbtnAddTClick();
    void fbtnSaveTClick();
    void fbtnDelTClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const ClassificationList &m_list;
    db::Table &m_table;
};

// The four lists, as their editors show them.
const ClassificationList &custLevelList();
const ClassificationList &custDistList();
const ClassificationList &custTypeList();
const ClassificationList &vocationList();

// "客户级别设置"
class TFrmCustLevel : public ClassificationEditor
{
    Q_OBJECT
public:
    explicit TFrmCustLevel(datamodule::TDMOrvane &dm, QWidget *parent = nullptr)
        : ClassificationEditor(custLevelList(), dm, parent) {}
};

// "客户区域设置"
class Tfrmcustdist : public ClassificationEditor
{
    Q_OBJECT
public:
    explicit Tfrmcustdist(datamodule::TDMOrvane &dm, QWidget *parent = nullptr)
        : ClassificationEditor(custDistList(), dm, parent) {}
};

// "客户类型设置"
class TfrmCustTypeSet : public ClassificationEditor
{
    Q_OBJECT
public:
    explicit TfrmCustTypeSet(datamodule::TDMOrvane &dm, QWidget *parent = nullptr)
        : ClassificationEditor(custTypeList(), dm, parent) {}
};

// "行业类型设置"
class TfrmVocationSet : public ClassificationEditor
{
    Q_OBJECT
public:
    explicit TfrmVocationSet(datamodule::TDMOrvane &dm, QWidget *parent = nullptr)
        : ClassificationEditor(vocationList(), dm, parent) {}
};

} // namespace customers
