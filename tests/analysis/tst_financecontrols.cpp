// Every control the design names in the financial and current-customer pages: there, of its
// class, carrying its caption.
#include "DataModuleFixture.h"
#include "DesignedControls.h"
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "analysis/TfrmAllFinanical.h"
#include "analysis/TfrmCurCustDetail.h"
#include "analysis/TfrmCurCustValue.h"
#include "analysis/TfrmFinanicalC.h"
#include "datamodule/DMOrvane.h"

using namespace Qt::StringLiterals;
using designed::bound;
using designed::captioned;
using designed::named;

namespace {
// Class names shared by the rows below.
constexpr const char *Button = "QPushButton";
constexpr const char *Chart = "charts::Chart";
} // namespace

// One row per designed control on each page; the four page tests run once per row of their own
// data.
class TestFinanceControls : public QObject, private DataModuleFixture
{
    Q_OBJECT
private slots:
    // One data module for all rows: the windows only show it.
    void initTestCase() { setUpDataModule(); }
    void cleanupTestCase() { tearDownDataModule(); }

    void allFinanical_data()
    {
        designed::addColumns();
        named(u"Panel1"_s, "QWidget");
        captioned(u"Label1"_s, "QLabel", u"总财务分析"_s);
        captioned(u"Label2"_s, "QLabel", u"分析类型："_s);
        // The financial page uses the data-bound pick and spin widgets, not the plain combo and
        // spin boxes of the other analysis pages.
        named(u"dxPickEdit1"_s, "widgets::DBPickEdit");
        captioned(u"Label3"_s, "QLabel", u"年度："_s);
        named(u"dxSpinEdit1"_s, "widgets::DBSpinEdit");
        captioned(u"Label4"_s, "QLabel", u"比较年度："_s);
        named(u"dxSpinEdit2"_s, "widgets::DBSpinEdit");
        captioned(u"FlatButton1"_s, Button, u"刷新"_s);
        captioned(u"Label5"_s, "QLabel", u"统计时间："_s);
        named(u"Label6"_s, "QLabel");
        named(u"Panel3"_s, "QWidget");
        // The financial page has five charts, DBChart1 to DBChart5.
        for (const char *chart : {"DBChart1", "DBChart2", "DBChart3", "DBChart4", "DBChart5"})
            named(QString::fromLatin1(chart), Chart);
    }
    void allFinanical() { designed::verifyRow(built<analysis::TfrmAllFinanical>()); }

    void finanicalC_data()
    {
        designed::addColumns();
        named(u"Panel1"_s, "QWidget");
        captioned(u"Label1"_s, "QLabel", u"自定义财务分析"_s);
        captioned(u"Label2"_s, "QLabel", u"从"_s);
        // The custom analysis picks its span with two data-bound date edits.
        named(u"dxDateEdit1"_s, "widgets::DBDateEdit");
        captioned(u"Label3"_s, "QLabel", u"到"_s);
        named(u"dxDateEdit2"_s, "widgets::DBDateEdit");
        captioned(u"FlatRadioButton1"_s, "QRadioButton", u"季度"_s);
        captioned(u"FlatRadioButton2"_s, "QRadioButton", u"月份"_s);
        captioned(u"FlatButton1"_s, Button, u"刷新"_s);
        captioned(u"Label5"_s, "QLabel", u"统计时间："_s);
        named(u"Label6"_s, "QLabel");
        // The custom page has a single chart, named DBChart5.
        named(u"DBChart5"_s, Chart);
    }
    void finanicalC() { designed::verifyRow(built<analysis::TfrmFinanicalC>()); }

    void curCustDetail_data()
    {
        designed::addColumns();
        named(u"Panel1"_s, "QWidget");
        named(u"Label2"_s, "QLabel");
        captioned(u"Label1"_s, "QLabel", u"当前客户："_s);
        // bound also checks that the grid is bound to Query1.
        bound(u"dxDBGridOperateList"_s, "widgets::GroupedGrid", u"Query1"_s);
    }
    void curCustDetail() { designed::verifyRow(built<analysis::TfrmCurCustDetail>()); }

    void curCustValue_data()
    {
        designed::addColumns();
        named(u"Panel1"_s, "QWidget");
        named(u"Label1"_s, "QLabel");
        captioned(u"Label2"_s, "QLabel", u"客户名称："_s);
        captioned(u"Label3"_s, "QLabel", u"创建日期："_s);
        captioned(u"Label5"_s, "QLabel", u"统计时间："_s);
        named(u"Label6"_s, "QLabel");
        named(u"DBChart1"_s, Chart);
        // The fourteen figure labels are checked by name and class only, with no caption.
        for (const char *label : {"lblOperateNum", "lblEndOperateNum", "lblGoalAmountSum", "lblPaymentAmountSum",
                                  "lblInAmount", "lblOutAmount", "lblProfileAmount", "lblProfileRatio", "lblSSInAmount",
                                  "lblSSRatio", "lblFSInAmount", "lblFSRatio", "lblZCInAmount", "lblZCRatio"})
            named(QString::fromLatin1(label), "QLabel");
    }
    void curCustValue() { designed::verifyRow(built<analysis::TfrmCurCustValue>()); }
};

QTEST_MAIN(TestFinanceControls)
#include "tst_financecontrols.moc"
