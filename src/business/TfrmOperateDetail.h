#pragma once
#include "attachments/RecordDetailDialog.h"

class QLabel;

namespace datamodule { class TDMOrvane; }
namespace widgets {
class DBDateEdit;
class DBEdit;
class DBLookupCombo;
class DBMemo;
class DBNumericEdit;
} // namespace widgets

namespace business {

// "编辑业务详情": every field of the current business record (tlbOperates), edited in place.
// Saving checks origin, title, type, stage and creation date, posts (a refused post is reported
// and the window stays open on the unsaved record), plays the save sound and points the
// attachment panel at the record's folder. Construct and exec().
class TfrmOperateDetail : public attachments::RecordDetailDialog
{
    Q_OBJECT
public:
    // operateFolder: the business page's OperateFolder, for a record that has no folder stored.
    explicit TfrmOperateDetail(datamodule::TDMOrvane &dm, const QString &operateFolder = {}, QWidget *parent = nullptr);

    widgets::DBLookupCombo *dxLKEdtCustN_S;
    widgets::DBDateEdit *dxDBEdtCreateTime, *dxDBviaDate, *dxDBStartDate, *dxDBEndDate;
    widgets::DBEdit *dxDBTitle, *dxDBOperateNO, *dxDBEdit4, *dxDBSpec, *dxDBEdit5, *dxDBEdit6;
    widgets::DBLookupCombo *dxDBLookupType, *dxDBLookupOrigin, *dxDBLookupEdit1;
    widgets::DBNumericEdit *dxDBPayMount, *dxDBEditGotmoney, *dxDBEditResidualMoney, *dxDBCalcEdit1;
    QLabel *lblRatio;
    widgets::DBMemo *dxMemoCust;
    QPushButton *BitBtn1; // 保存(&S)

    void BitBtn1Click();
    void BitBtn2Click();
    // "毛利率" from the two amounts, as they are typed; warn (on leaving "预计毛利"): say so
    // when they give none (a contract of 0).
    void showGrossMargin(bool warn);

protected:
    void save() override { BitBtn1Click(); }
    void print() override { BitBtn2Click(); }
    void stampMemo(widgets::DBMemo *memo) override;
    void enlargeMemo() override;
    void showEvent(QShowEvent *event) override;

private:
    // The five required boxes in order; false (the user told which) at the first empty one.
    bool requiredFilled();

    datamodule::TDMOrvane &m_dm;
    QString m_operateFolder;
};

} // namespace business
