// Every control the design names on the two analysis pages: there, of its class, with its caption.
#include "DataModuleFixture.h"
#include "DesignedControls.h"
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "analysis/TfrmAllCRM.h"
#include "analysis/TfrmCustTotalValue.h"
#include "datamodule/DMOrvane.h"

using namespace Qt::StringLiterals;
using designed::captioned;
using designed::named;

namespace {

// Adds the rows for the period controls that both pages share: the kind picker, year and
// comparison year, refresh button, stamp and panels.
void periodControls()
{
    captioned(u"Label2"_s, "QLabel", u"分析类型："_s);
    named(u"dxPickEdit1"_s, "QComboBox");
    captioned(u"Label3"_s, "QLabel", u"年度："_s);
    named(u"dxSpinEdit1"_s, "QSpinBox");
    captioned(u"Label4"_s, "QLabel", u"比较年度："_s);
    named(u"dxSpinEdit2"_s, "QSpinBox");
    captioned(u"FlatButton1"_s, "QPushButton", u"刷新"_s);
    captioned(u"Label5"_s, "QLabel", u"统计时间："_s);
    named(u"Label6"_s, "QLabel");
    named(u"Panel1"_s, "QWidget");
    named(u"Panel3"_s, "QWidget");
    named(u"Panel4"_s, "QWidget");
}

} // namespace

// The fixture supplies setUpDataModule, tearDownDataModule and built<>, which builds a page on the
// shared data module.
class TestAnalysisControls : public QObject, private DataModuleFixture {
    Q_OBJECT
private slots:
    // One data module for all rows: the windows only show it.
    void initTestCase() { setUpDataModule(); }
    void cleanupTestCase() { tearDownDataModule(); }

    // Each captioned or named call adds one data row, so custTotalValue runs once per designed
    // control.
    void custTotalValue_data()
    {
        designed::addColumns();
        captioned(u"Label1"_s, "QLabel", u"总客户价值分析"_s);
        periodControls();
        // The value page has charts DBChart1 to DBChart4.
        for (int n = 1; n <= 4; ++n)
            named(u"DBChart%1"_s.arg(n), "charts::Chart");
        // The value page has statistics labels Label7 to Label14, checked only by name and class.
        for (int n = 7; n <= 14; ++n)
            named(u"Label%1"_s.arg(n), "QLabel");
    }
    // built<> makes the page and verifyRow checks the current row's control on it.
    void custTotalValue() { designed::verifyRow(built<analysis::TfrmCustTotalValue>()); }

    void allCRM_data()
    {
        designed::addColumns();
        captioned(u"Label1"_s, "QLabel", u"总客户关系分析"_s);
        periodControls();
        // The relation page adds dxSpinEdit3 to dxSpinEdit6, with the from and to captions below.
        for (int n = 3; n <= 6; ++n)
            named(u"dxSpinEdit%1"_s.arg(n), "QSpinBox");
        captioned(u"Label7"_s, "QLabel", u"从"_s);
        captioned(u"Label8"_s, "QLabel", u"年"_s);
        captioned(u"Label9"_s, "QLabel", u"月"_s);
        captioned(u"Label11"_s, "QLabel", u"到"_s);
        captioned(u"Label12"_s, "QLabel", u"年"_s);
        captioned(u"Label13"_s, "QLabel", u"月"_s);
        named(u"FlatButton2"_s, "QPushButton");
        named(u"FlatButton3"_s, "QPushButton");
        // The relation page has ten charts and labels Label14 to Label23.
        for (int n = 1; n <= 10; ++n)
            named(u"DBChart%1"_s.arg(n), "charts::Chart");
        for (int n = 14; n <= 23; ++n)
            named(u"Label%1"_s.arg(n), "QLabel");
    }
    void allCRM() { designed::verifyRow(built<analysis::TfrmAllCRM>()); }
};

QTEST_MAIN(TestAnalysisControls)
#include "tst_controls.moc"
