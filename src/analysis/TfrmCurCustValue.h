#pragma once
#include "analysis/CurCustRules.h"

#include <QWidget>
#include <memory>

class QLabel;

namespace charts { class Chart; }
namespace datamodule { class PrintDispatch; }
namespace db { class Query; }
namespace datamodule { class TDMOrvane; }

namespace analysis {

// "当前客户客户价值分析": the current customer's income month by month from the first item on,
// its business counts and money figures. Never shown as a window: the main window puts Panel1
// into its page "dxTSCurCustValue". It shows the customer that was current when ShowCustValue
// last ran.
class TfrmCurCustValue : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCurCustValue(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);
    ~TfrmCurCustValue() override;

    void ShowCustValue();
    double CustMonthTotal(int year, int month, const QString &direction, const QString &queryFile, int custNo);

    // "打印" on the page: "CurCustValue.frf" with the texts of the labels.
    void registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName);

    QWidget *Panel1;
    QLabel *Label1, *Label2, *Label3, *Label5, *Label6;
    charts::Chart *DBChart1;
    QLabel *lblOperateNum, *lblEndOperateNum, *lblGoalAmountSum, *lblPaymentAmountSum, *lblInAmount, *lblOutAmount,
        *lblProfileAmount, *lblProfileRatio;
    // Income by main business type: printed only.
    QLabel *lblSSInAmount, *lblSSRatio, *lblFSInAmount, *lblFSRatio, *lblZCInAmount, *lblZCRatio;

private:
    datamodule::TDMOrvane &m_dm;
    std::unique_ptr<db::Query> m_query;
};

} // namespace analysis
