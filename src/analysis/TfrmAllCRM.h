#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace charts { class Chart; }
namespace datamodule { class PrintDispatch; }
namespace db { class Query; }
namespace datamodule { class TDMOrvane; }

namespace analysis {

class ChartArea;
struct MonthSpan;

// "总客户关系分析": business by origin (two years, or the quarters of a year) and by type with a
// drill-down into two neighbouring main types, customers and business by level and by district
// over a span of months. Never shown as a window: the main window shows Panel1 in "dxTSCRM".
class TfrmAllCRM : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAllCRM(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);
    ~TfrmAllCRM() override;

    static const QString OriginKind, QuarterOriginKind, TypeKind, LevelKind, DistrictKind;

    void InitPeriod();
    void LoadRelationCharts();
    void ShowTypeDetail(int side);

    void FlatButton1Click();
    void dxPickEdit1Change();
    void DBChart1Click();
    void DBChart2Click();
    void FlatButton2Click();
    void FlatButton3Click();

    // "打印" on the page prints the business types of the year, in the type kind only.
    void registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName);

    // Drill-down state, kept for the life of the window.
    int drillPosition() const { return m_position; }
    QString firstTypeName() const { return m_firstName; }
    QString secondTypeName() const { return m_secondName; }
    int chartSide() const { return m_side; }

    QWidget *Panel1, *Panel4;
    ChartArea *Panel3;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label11, *Label12, *Label13;
    QList<QLabel *> summaryLabels; // Label14 ... Label23
    QComboBox *dxPickEdit1;
    QSpinBox *dxSpinEdit1, *dxSpinEdit2, *dxSpinEdit3, *dxSpinEdit4, *dxSpinEdit5, *dxSpinEdit6;
    QPushButton *FlatButton1, *FlatButton2, *FlatButton3;
    QList<charts::Chart *> DBCharts; // DBChart1 ... DBChart10

private:
    enum class Pass { Positive, NonZero };
    void loadSeries(int chart, db::Query &query, const QString &labelField, bool coloured, Pass pass,
                    const QString &title);
    void loadQueryFileSeries(int chart, db::Query &query, const QString &file, int year, const QString &labelField,
                             const QString &title);
    void placeStepButtons(int side);
    void arrangeCharts(const QSize &area);
    void showCharts(std::initializer_list<int> numbers);
    MonthSpan span() const;
    QString kind() const;

    datamodule::TDMOrvane &m_dm;
    db::Query *m_query[4];
    int m_position = 1;
    int m_typeRows = 0;
    QString m_firstName, m_secondName;
    int m_side = 0;
};

} // namespace analysis
