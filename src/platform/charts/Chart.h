#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class QAbstractSeries;

namespace db { class Dataset; }

// Our one chart component. Only this folder includes the chart library, so a change of chart
// library touches this folder alone.
//
// A Chart holds series of points (label, value, optional colour). Each series is drawn as
// bars (vertical or horizontal), a pie or a line; bar and line series share the category axis
// of the first one. Points are loaded from a dataset or added one by one; with points per page
// set, only that page is drawn. Every point can carry a mark (value, label, percentage ...)
// that the user can drag; a tip shows label and value on hover; the marks can switch to
// another kind while a mouse button is held. Chinese text uses the Song face, there are no
// animations, and grabImage() renders offscreen.
//
//   charts::Chart chart;
//   const int s = chart.addSeries(charts::SeriesKind::HorizontalBars);
//   chart.loadFromDataset(s, *query, u"SumOfGoal"_s, u"CustName_S"_s);
//   chart.setPointsPerPage(20);
//   chart.setTitle(u"2002年度客户业务量排行榜"_s);
namespace charts {

enum class SeriesKind { Bars, HorizontalBars, Pie, Line };
enum class Marks { None, Value, Label, Percent, LabelValue, LabelPercent };

struct Point {
    QString label;
    double value = 0;
    QColor colour; // invalid: the series' colour
};

// "$BBGGRR" (blue, green, red from left to right) as a colour; invalid for anything else.
QColor colourFromText(const QString &text);

class ChartView;

class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget *parent = nullptr);
    ~Chart() override;

    // Series, numbered from 0 in the order added.
    int addSeries(SeriesKind kind, const QString &name = {});
    int seriesCount() const { return int(m_series.size()); }
    void clearSeries(int series);
    void clearAll(); // every series loses its points
    void addPoint(int series, const QString &label, double value, const QColor &colour = {});
    // Replaces a series' points at once (one redraw instead of one per point).
    void setPoints(int series, const QList<Point> &points);
    // Replaces the points with one per row: value and label fields, and a "$BBGGRR" colour
    // field when named. A null value counts as 0.
    void loadFromDataset(int series, db::Dataset &dataset, const QString &valueField, const QString &labelField,
                         const QString &colourField = {});
    QList<Point> points(int series) const;
    QList<Point> shownPoints(int series) const; // the current page's

    // Paging: 0 shows every point.
    void setPointsPerPage(int count);
    void setPage(int page); // from 0
    int page() const { return m_page; }

    // Looks.
    void setTitle(const QString &title);
    QString title() const { return m_title; }
    void setAxisTitles(const QString &categoryTitle, const QString &valueTitle);
    void setLegendVisible(bool on);
    bool legendVisible() const { return m_legendVisible; }
    // A check box per series in the legend: unticking hides the series.
    void setLegendCheckable(bool on);
    void setSeriesVisible(int series, bool on);
    bool seriesVisible(int series) const;
    void setSeriesColour(int series, const QColor &colour, bool gradient = false);
    // Bars: one colour per point from a palette (points without a colour of their own).
    void setVaryColours(int series, bool on);
    // Categories of horizontal bars from the top down (the first point at the top).
    void setCategoriesFromTop(bool on);
    void setBackground(const QColor &colour);
    void setMarkBackground(const QColor &colour);
    void setValueDecimals(int maxDecimals); // marks and tips, "#,##0.###" style
    // Lines: pen width in pixels, pen style, and whether each point gets a dot (2, solid, dots).
    void setLineStyle(int series, int width, Qt::PenStyle style = Qt::SolidLine, bool pointsVisible = false);
    // Plain bar series (not varying colours) side by side in each category instead of drawn over
    // one another; their legend entries and marks follow their own bars.
    void setBarsSideBySide(bool on);
    // The value axis: hidden entirely, or its line kept and its labels hidden.
    void setValueAxisVisible(bool axisVisible, bool labelsVisible = true);
    void setLegendAlignment(Qt::Alignment alignment); // bottom unless set
    // Values the value axis covers whatever the points are, so charts side by side can share
    // one scale; equal values: the points alone decide.
    void setValueSpan(double low, double high);

    // Marks on every point, and the kind shown while a mouse button is held (None: no switch).
    void setMarks(Marks marks);
    Marks marks() const { return m_marks; }
    void setHeldMarks(Marks marks);
    // What each mark of a series reads now (shown points, in order).
    QStringList markTexts(int series) const;

    QImage grabImage();

signals:
    void clicked();
    void pressed();
    void released();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ChartView;
    struct SeriesData {
        SeriesKind kind;
        QString name;
        QList<Point> points;
        QColor colour;
        bool gradient = false;
        bool vary = false;
        bool visible = true;
        int lineWidth = 2;
        Qt::PenStyle penStyle = Qt::SolidLine;
        bool lineDots = true;
    };
    void rebuild();
    void placeMarks();
    QString markText(const SeriesData &s, const Point &p, double total, Marks kind) const;
    void mousePressed();
    void mouseReleased(bool wasClick);
    // Horizontal bars listed from the top (the first point drawn highest): the points in the
    // order they are drawn, bottom first.
    bool fromTop(const SeriesData &s) const;
    QList<Point> drawnPoints(int series) const;
    QColor pointColour(const SeriesData &s, int index) const;

    ChartView *view();
    ChartView *m_view = nullptr;
    QColor m_background = QColor(249, 249, 249);
    Qt::Alignment m_legendAlignment = Qt::AlignBottom;
    QList<SeriesData> m_series;
    QString m_title, m_categoryTitle, m_valueTitle;
    int m_perPage = 0;
    int m_page = 0;
    bool m_legendVisible = false;
    bool m_legendCheckable = false;
    bool m_fromTop = false;
    bool m_sideBySide = false;
    bool m_valueAxisVisible = true;
    bool m_valueLabelsVisible = true;
    double m_spanLow = 0, m_spanHigh = 0;
    // Per series: what draws it (nullptr: nothing), and its set within a side-by-side group.
    QList<QAbstractSeries *> m_drawn;
    QList<int> m_setIndex;
    int m_groupSize = 0;
    int m_decimals = 2;
    Marks m_marks = Marks::Value;
    Marks m_heldMarks = Marks::None;
    bool m_held = false;
    QColor m_markBackground = QColor(255, 255, 221);
};

} // namespace charts
