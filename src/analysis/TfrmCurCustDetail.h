#pragma once
#include "analysis/CurCustRules.h"
#include "platform/system/TextFormat.h"

#include <QWidget>
#include <memory>

class QLabel;

namespace datamodule { class PrintDispatch; }
namespace db { class Query; }
namespace datamodule { class TDMOrvane; }
namespace widgets { class GroupedGrid; }

namespace analysis {

// "当前客户收支明细分析": every income and expense item of the current customer, grouped by
// business record and direction, with the customer's totals. Never shown as a window: the main
// window puts Panel1 into its page "dxTSCurCustDetail". It shows the customer that was current
// when ShowCustDetail last ran.
class TfrmCurCustDetail : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCurCustDetail(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);
    ~TfrmCurCustDetail() override;

    // Without a current customer nothing on the page changes.
    void ShowCustDetail();
    double CustDetailTotal(int custNo, const QString &direction);
    static QString FormatYuan(double amount) { return sys::groupedNumber(amount, 4); }
    CustDetailTotals custDetailTotals;

    // "打印" on the page: the items with the totals ("CurCustDetail.frf"); failures stay silent.
    void registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName);

    QWidget *Panel1;
    QLabel *Label2, *Label1;
    widgets::GroupedGrid *dxDBGridOperateList;
    db::Query *Query1;

private:
    datamodule::TDMOrvane &m_dm;
    std::unique_ptr<db::Query> m_query; // the sums
};

} // namespace analysis
