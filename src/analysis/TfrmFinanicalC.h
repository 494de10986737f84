#pragma once
#include <QDate>
#include <QWidget>
#include <memory>
#include <utility>

class QLabel;
class QPushButton;
class QRadioButton;

namespace charts { class Chart; }
namespace db { class Query; }
namespace widgets { class DBDateEdit; }

namespace analysis {

// "自定义财务分析": income, expense (below the zero line) and profit as lines over any span of
// quarters or months. Never shown as a window: the main window puts Panel1 into its page
// "dxTSFinancialC". The span is set once, when the window is made; the user's choice stays.
class TfrmFinanicalC : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmFinanicalC(QWidget *parent = nullptr);
    ~TfrmFinanicalC() override;

    void LoadQuarterLines();
    void LoadMonthLines();
    static int QuarterOf(int month);
    double QuarterTotal(int year, int quarter, const QString &direction);
    double MonthTotal(int year, int month, const QString &direction, const QString &queryFile);

    void FlatButton1Click();

    QWidget *Panel1;
    QLabel *Label1, *Label2, *Label3, *Label5, *Label6;
    widgets::DBDateEdit *dxDateEdit1, *dxDateEdit2;
    QRadioButton *FlatRadioButton1, *FlatRadioButton2;
    QPushButton *FlatButton1;
    charts::Chart *DBChart5;

private:
    struct Line {
        QString label;
        double in, out;
    };
    void drawLines(const QList<Line> &lines, const QString &title);
    // The two ends as typed; an empty or unreadable box counts as today.
    std::pair<QDate, QDate> span() const;

    std::unique_ptr<db::Query> m_query;
};

} // namespace analysis
