/*
 * A chart widget that keeps every series' points and drawing options in its own fields and redraws
 * from them through QtCharts. Each setter that changes what is drawn stores its value and calls
 * rebuild(), which removes every series, axis and mark and makes them again from m_series, the
 * current page and the option fields; placeMarks() then lays the value marks over the plot area
 * and runs again whenever the plot area or widget size changes. The ChartView is made only once
 * there is something to draw, so setters that touch the view directly check m_view first. Pressing
 * the mouse can swap in a second kind of mark until release.
 */
#include "platform/charts/Chart.h"
#include "platform/charts/ChartView.h"

#include "platform/db/Dataset.h"
#include "platform/report/ReportFonts.h"
#include "platform/system/TextFormat.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <algorithm>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QSet>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace charts {

namespace {

// Installs the font substitutes before each font is made, so the named font resolves even where it
// is missing.
QFont songFont(int pointSize, bool bold = false)
{
    report::installChineseFontSubstitutes();
    QFont f(u"宋体"_s, pointSize);
    f.setBold(bold);
    return f;
}

// Soft colours that stay readable under dark text, for series and bars without their own.
const QList<QColor> &seriesPalette()
{
    // Ten colours; series and pie slices beyond the tenth start again from the first.
    static const QList<QColor> colours{QColor(0x5B, 0x9B, 0xD5), QColor(0xED, 0x7D, 0x31), QColor(0x70, 0xAD, 0x47),
                                       QColor(0xFF, 0xC0, 0x00), QColor(0x9E, 0x6E, 0xC8), QColor(0x4B, 0xAC, 0xC6),
                                       QColor(0xE0, 0x6C, 0x8C), QColor(0x8C, 0x9C, 0x5A), QColor(0xC0, 0x8E, 0x5C),
                                       QColor(0x7F, 0x8C, 0x99)};
    return colours;
}

// A draggable mark: a pale rounded box with the point's text, kept inside the chart.
class MarkItem : public QGraphicsItem {
public:
    MarkItem(const QString &text, const QColor &background, QGraphicsItem *parent) :
        QGraphicsItem(parent), m_text(text), m_background(background), m_font(songFont(8))
    {
        // Qt moves the item on drag by itself; a later placeMarks() deletes it and puts a new one
        // at the computed spot.
        setFlag(ItemIsMovable);
        setCursor(Qt::OpenHandCursor);
        // Drawn above the series so that a mark is never hidden by a bar.
        setZValue(10);
        const QFontMetricsF fm(m_font);
        // Four pixels of padding on each side and two above and below the text.
        m_rect = QRectF(0, 0, fm.horizontalAdvance(m_text) + 8, fm.height() + 4);
    }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(150, 150, 150), 0.8));
        painter->setBrush(m_background);
        // Inset by half a pixel so that the antialiased border is not clipped at the bounding
        // rectangle.
        painter->drawRoundedRect(m_rect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter->setPen(QColor(40, 40, 40));
        painter->setFont(m_font);
        painter->drawText(m_rect, Qt::AlignCenter, m_text);
    }
    QString text() const { return m_text; }

private:
    QString m_text;
    QColor m_background;
    QFont m_font;
    QRectF m_rect;
};

// The category axis of the points shown. It keeps one of equal labels only: a repeated label
// ("12月" of two years) is told apart by invisible characters. A bar axis gives each label its
// category's width, so a line of many points (months over years) gets an axis with a label at
// every n-th point instead.
QAbstractAxis *categoryAxis(const QList<Point> &shown, bool line)
{
    // A line of 40 points gets step (40 + 15) / 16 = 3 and labels at points 0, 3, ... 39, which
    // makes 14 labels.
    constexpr int MostLabels = 16;
    auto unique = [](QString label, QSet<QString> &seen) {
        // Each extra copy of a label gets one more zero-width space, so three "12月" become "12月",
        // "12月" plus one and "12月" plus two, all looking the same.
        while (seen.contains(label))
            label += QChar(0x200B); // zero-width space
        seen.insert(label);
        return label;
    };
    QSet<QString> seen;
    // Bars always get a bar category axis, and so does a line of 16 points or fewer.
    if (!line || shown.size() <= MostLabels) {
        auto *axis = new QBarCategoryAxis;
        QStringList labels;
        for (const Point &p : shown)
            labels << unique(p.label, seen);
        axis->append(labels);
        return axis;
    }
    auto *axis = new QCategoryAxis;
    // Labels stand on the points themselves, and the range reaches half a step beyond the first
    // and last point so that they are not drawn on the edges.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(-0.5, double(shown.size()) - 0.5);
    const qsizetype step = (shown.size() + MostLabels - 1) / MostLabels;
    for (qsizetype i = 0; i < shown.size(); i += step)
        axis->append(unique(shown.at(i).label, seen), double(i));
    return axis;
}

} // namespace

// Reads "$BBGGRR", blue first: "$0000FF" gives red 255 and "$FF0000" gives blue 255. Any other
// length, a missing '$' or a non-hex digit gives an invalid colour, which means no colour of its
// own.
QColor colourFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 7 || !t.startsWith(u'$'))
        return {};
    bool ok = false;
    const uint bgr = t.mid(1).toUInt(&ok, 16);
    if (!ok)
        return {};
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

Chart::Chart(QWidget *parent) : QWidget(parent)
{
    // Without margins the view fills the widget once it is added to this layout.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

ChartView *Chart::view()
{
    // Made when the chart first has something to draw: a program holds dozens of charts that
    // most runs never show, and each view costs start-up time and memory.
    if (m_view)
        return m_view;
    // The options set before the view existed are applied here from the stored fields.
    m_view = new ChartView(this);
    layout()->addWidget(m_view);
    QChart *chart = m_view->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setTitleFont(songFont(11, true));
    chart->setTitle(m_title);
    chart->legend()->setFont(songFont(9));
    chart->legend()->setVisible(m_legendVisible);
    chart->legend()->setAlignment(m_legendAlignment);
    chart->setMargins(QMargins(6, 6, 6, 6));
    chart->setBackgroundBrush(m_background);
    m_view->setBackgroundBrush(m_background);
    m_view->setRenderHint(QPainter::Antialiasing);
    // Marks are placed in scene coordinates, so they must follow every change of the plot area.
    connect(chart, &QChart::plotAreaChanged, this, [this] { placeMarks(); });
    return m_view;
}

Chart::~Chart() = default;

int Chart::addSeries(SeriesKind kind, const QString &name)
{
    // Each new series takes the next palette colour by its position in the list.
    SeriesData s{kind, name, {}, seriesPalette().at(m_series.size() % seriesPalette().size())};
    m_series.append(s);
    rebuild();
    return int(m_series.size()) - 1;
}

void Chart::clearSeries(int series)
{
    // The page is kept, so a new set of points added afterwards is still shown at the same page.
    m_series[series].points.clear();
    rebuild();
}

void Chart::clearAll()
{
    for (SeriesData &s : m_series)
        s.points.clear();
    rebuild();
}

void Chart::addPoint(int series, const QString &label, double value, const QColor &colour)
{
    // Each point redraws the whole chart; for many points setPoints() draws only once.
    m_series[series].points.append({label, value, colour});
    rebuild();
}

void Chart::setPoints(int series, const QList<Point> &points)
{
    m_series[series].points = points;
    // New points always start at the first page.
    m_page = 0;
    rebuild();
}

void Chart::loadFromDataset(int series, db::Dataset &dataset, const QString &valueField, const QString &labelField,
                            const QString &colourField)
{
    QList<Point> points;
    const int value = dataset.fieldIndex(valueField);
    const int label = dataset.fieldIndex(labelField);
    const int colour = colourField.isEmpty() ? -1 : dataset.fieldIndex(colourField);
    // Missing value or label fields throw before the series is touched, so its old points stay.
    if (value < 0)
        throw db::Error(u"字段“%1”不存在"_s.arg(valueField));
    if (label < 0)
        throw db::Error(u"字段“%1”不存在"_s.arg(labelField));
    // Only the dataset's visible rows are read, in view order.
    const int rows = dataset.viewRowCount();
    for (int row = 0; row < rows; ++row) {
        Point p;
        p.value = dataset.rowValue(row, value).toDouble();
        p.label = dataset.rowValue(row, label).toString();
        // A colour index below zero leaves every point with an invalid colour, so the palette or
        // series colour applies.
        if (colour >= 0)
            p.colour = colourFromText(dataset.rowValue(row, colour).toString());
        points.append(p);
    }
    m_series[series].points = points;
    m_page = 0;
    rebuild();
}

QList<Point> Chart::points(int series) const { return m_series.at(series).points; }

QList<Point> Chart::shownPoints(int series) const
{
    const QList<Point> &all = m_series.at(series).points;
    // A page size of zero or less shows every point; otherwise page 2 of 10 shows points 20 to 29,
    // and a page past the end shows none.
    if (m_perPage <= 0)
        return all;
    return all.mid(m_page * m_perPage, m_perPage);
}

QList<Point> Chart::drawnPoints(int series) const
{
    QList<Point> shown = shownPoints(series);
    // The chart counts horizontal bars from the bottom: the first point goes last to stand on top.
    if (fromTop(m_series.at(series)))
        std::reverse(shown.begin(), shown.end());
    return shown;
}

bool Chart::fromTop(const SeriesData &s) const { return m_fromTop && s.kind == SeriesKind::HorizontalBars; }

void Chart::setPointsPerPage(int count)
{
    // Returns early only when nothing would change; a new size, or the same size while on a later
    // page, goes back to page 0 and redraws.
    if (count == m_perPage && m_page == 0)
        return;
    m_perPage = count;
    m_page = 0;
    rebuild();
}

void Chart::setPage(int page)
{
    // Negative pages count as page 0, so setting -3 while on page 0 does nothing.
    if (qMax(0, page) == m_page)
        return;
    m_page = qMax(0, page);
    rebuild();
}

void Chart::setTitle(const QString &title)
{
    m_title = title;
    // Title, legend and background go straight to the view, since they need no rebuild.
    if (m_view)
        m_view->chart()->setTitle(title);
}

void Chart::setAxisTitles(const QString &categoryTitle, const QString &valueTitle)
{
    m_categoryTitle = categoryTitle;
    m_valueTitle = valueTitle;
    rebuild();
}

void Chart::setLegendVisible(bool on)
{
    m_legendVisible = on;
    if (m_view)
        m_view->chart()->legend()->setVisible(on);
}

void Chart::setLegendCheckable(bool on)
{
    m_legendCheckable = on;
    rebuild();
}

void Chart::setSeriesVisible(int series, bool on)
{
    m_series[series].visible = on;
    rebuild();
}

bool Chart::seriesVisible(int series) const { return m_series.at(series).visible; }

void Chart::setSeriesColour(int series, const QColor &colour, bool gradient)
{
    m_series[series].colour = colour;
    m_series[series].gradient = gradient;
    rebuild();
}

void Chart::setVaryColours(int series, bool on)
{
    m_series[series].vary = on;
    rebuild();
}

void Chart::setCategoriesFromTop(bool on)
{
    m_fromTop = on;
    rebuild();
}

void Chart::setBackground(const QColor &colour)
{
    m_background = colour;
    if (m_view) {
        m_view->chart()->setBackgroundBrush(colour);
        m_view->setBackgroundBrush(colour);
    }
}

void Chart::setMarkBackground(const QColor &colour)
{
    m_markBackground = colour;
    rebuild();
}

void Chart::setValueDecimals(int maxDecimals)
{
    m_decimals = maxDecimals;
    rebuild();
}

void Chart::setLineStyle(int series, int width, Qt::PenStyle style, bool pointsVisible)
{
    m_series[series].lineWidth = width;
    m_series[series].penStyle = style;
    m_series[series].lineDots = pointsVisible;
    rebuild();
}

void Chart::setBarsSideBySide(bool on)
{
    m_sideBySide = on;
    rebuild();
}

void Chart::setValueAxisVisible(bool axisVisible, bool labelsVisible)
{
    m_valueAxisVisible = axisVisible;
    m_valueLabelsVisible = labelsVisible;
    rebuild();
}

void Chart::setValueSpan(double low, double high)
{
    // The bounds are sorted, so the order of the arguments does not matter.
    m_spanLow = qMin(low, high);
    m_spanHigh = qMax(low, high);
    rebuild();
}

void Chart::setLegendAlignment(Qt::Alignment alignment)
{
    m_legendAlignment = alignment;
    if (m_view)
        m_view->chart()->legend()->setAlignment(alignment);
}

void Chart::setMarks(Marks marks)
{
    m_marks = marks;
    rebuild();
}

// Takes effect at the next press; no redraw happens here.
void Chart::setHeldMarks(Marks marks) { m_heldMarks = marks; }

QString Chart::markText(const SeriesData &s, const Point &p, double total, Marks kind) const
{
    Q_UNUSED(s);
    // Percentages are of the shown points' total; with a zero total every percentage is 0.
    const QString value = sys::groupedNumber(p.value, m_decimals);
    const QString percent = sys::percentText(total == 0 ? 0.0 : p.value * 100.0 / total);
    switch (kind) {
    case Marks::None: return {};
    case Marks::Value: return value;
    case Marks::Label: return p.label;
    case Marks::Percent: return percent;
    case Marks::LabelValue: return p.label + u' ' + value;
    case Marks::LabelPercent: return p.label + u' ' + percent;
    }
    return {};
}

QStringList Chart::markTexts(int series) const
{
    const SeriesData &s = m_series.at(series);
    const QList<Point> shown = shownPoints(series);
    double total = 0;
    for (const Point &p : shown)
        total += p.value;
    // While the mouse is held and held marks are set, they replace the usual marks.
    const Marks kind = m_held && m_heldMarks != Marks::None ? m_heldMarks : m_marks;
    QStringList texts;
    for (const Point &p : shown)
        texts << markText(s, p, total, kind);
    return texts;
}

QColor Chart::pointColour(const SeriesData &s, int index) const
{
    // pts is the whole series, so first turns the index within the shown page into an index into
    // all points.
    const QList<Point> pts = s.points;
    const int first = m_perPage > 0 ? m_page * m_perPage : 0;
    if (fromTop(s)) {
        // For top-down horizontal bars the index counts from the bottom: with 7 points, 5 per
        // page, page 1, count is 2, so drawn index 0 maps to 1 and reads point 6.
        const int count = m_perPage > 0 ? std::clamp(int(pts.size()) - first, 0, m_perPage) : int(pts.size());
        index = count - 1 - index;
    }
    const int at = first + index;
    if (at < pts.size() && pts.at(at).colour.isValid())
        return pts.at(at).colour;
    // Without a colour of its own, a point of a varied series or a pie slice takes a palette
    // colour by its place on the page; others take the series colour.
    if (s.vary || s.kind == SeriesKind::Pie)
        return seriesPalette().at(index % seriesPalette().size());
    return s.colour;
}

void Chart::rebuild()
{
    const bool anything = std::any_of(m_series.cbegin(), m_series.cend(),
                                      [](const SeriesData &series) { return !series.points.isEmpty(); });
    // With no view and no points there is nothing to tear down, which keeps charts that never get
    // data from making a view.
    if (!m_view && !anything)
        return; // nothing drawn yet: no view to make
    QChart *chart = view()->chart();
    for (QGraphicsItem *mark : m_view->marks)
        delete mark;
    m_view->marks.clear();
    for (QAbstractAxis *axis : chart->axes()) {
        // Hidden before removal so that a removed axis cannot draw once more before it is deleted.
        axis->setVisible(false);
        chart->removeAxis(axis);
        delete axis;
    }
    chart->removeAllSeries();

    // Both lists run parallel to m_series: the QtCharts series each entry became (null when not
    // drawn) and, for side-by-side bars, its set's place within the group.
    m_drawn = QList<QAbstractSeries *>(m_series.size(), nullptr);
    m_setIndex = QList<int>(m_series.size(), 0);
    m_groupSize = 0;
    // Only plain vertical bars join the shared group; varied bars need stacked series of their
    // own.
    auto inGroup = [this](const SeriesData &s) { return m_sideBySide && s.kind == SeriesKind::Bars && !s.vary; };
    QBarSeries *group = nullptr; // the side-by-side bars, made with the first of them

    QAbstractAxis *categories = nullptr;
    QValueAxis *values = nullptr;
    bool horizontal = false;
    // Starting both at zero keeps zero inside the value axis even when every value is positive or
    // every value is negative.
    double lo = 0, hi = 0;
    auto axesFor = [&](QAbstractSeries *series, bool isHorizontal, const QList<Point> &shown) {
        // The first series to get axes decides their kind and orientation; later series attach to
        // the same two axes.
        if (!categories) {
            horizontal = isHorizontal;
            // Line series get a thinned category axis when they have many points.
            categories = categoryAxis(shown, series->type() == QAbstractSeries::SeriesTypeLine);
            categories->setLabelsFont(songFont(9));
            categories->setTitleFont(songFont(9));
            categories->setTitleText(m_categoryTitle);
            categories->setGridLineVisible(false);
            categories->setLinePenColor(QColor(160, 160, 160));
            values = new QValueAxis;
            values->setLabelsFont(songFont(8));
            values->setTitleFont(songFont(9));
            values->setTitleText(m_valueTitle);
            values->setLabelFormat(u"%.0f"_s);
            values->setLinePenColor(QColor(160, 160, 160));
            values->setGridLineColor(QColor(225, 225, 225));
            values->setVisible(m_valueAxisVisible);
            values->setLabelsVisible(m_valueLabelsVisible);
            chart->addAxis(categories, isHorizontal ? Qt::AlignLeft : Qt::AlignBottom);
            chart->addAxis(values, isHorizontal ? Qt::AlignBottom : Qt::AlignLeft);
        }
        series->attachAxis(categories);
        series->attachAxis(values);
    };
    auto tip = [this](const QString &label, double value) {
        QToolTip::showText(QCursor::pos(), label + u": "_s + sys::groupedNumber(value, m_decimals), m_view);
    };

    for (int si = 0; si < m_series.size(); ++si) {
        const SeriesData &s = m_series.at(si);
        const QList<Point> shown = drawnPoints(si);
        for (const Point &p : shown) {
            lo = qMin(lo, p.value);
            hi = qMax(hi, p.value);
        }
        switch (s.kind) {
        case SeriesKind::Bars:
        case SeriesKind::HorizontalBars: {
            if (inGroup(s)) {
                // A hidden series keeps its (empty) set, so its legend entry stays to tick again.
                const bool first = !group;
                if (first)
                    group = new QBarSeries;
                auto *set = new QBarSet(s.name);
                for (const Point &p : shown)
                    *set << (s.visible ? p.value : 0.0);
                set->setBrush(s.colour);
                set->setPen(Qt::NoPen);
                connect(set, &QBarSet::hovered, this, [tip, shown](bool on, int index) {
                    if (on && index >= 0 && index < shown.size())
                        tip(shown.at(index).label, shown.at(index).value);
                });
                group->append(set);
                m_drawn[si] = group;
                // The set's position in the group, used to find both its legend marker and its
                // bar's offset.
                m_setIndex[si] = m_groupSize++;
                if (first) {
                    group->setBarWidth(0.7);
                    chart->addSeries(group);
                    // The group's axes come from the first grouped series' points, so its labels
                    // name every category.
                    axesFor(group, false, shown);
                }
                break;
            }
            const bool isHorizontal = s.kind == SeriesKind::HorizontalBars;
            QAbstractBarSeries *series = nullptr;
            auto brushFor = [&](const QColor &c) {
                if (!s.gradient)
                    return QBrush(c);
                // A gradient in object bounding mode runs across the bar's own rectangle: along
                // its length for horizontal bars, top to bottom for vertical ones.
                QLinearGradient g(0, 0, isHorizontal ? 1 : 0, isHorizontal ? 0 : 1);
                g.setCoordinateMode(QGradient::ObjectBoundingMode);
                g.setColorAt(0, c.lighter(125));
                g.setColorAt(1, c.darker(108));
                return QBrush(g);
            };
            if (s.vary) {
                // One set per bar, stacked, so each bar has a colour of its own.
                series = isHorizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                                      : new QStackedBarSeries;
                for (int i = 0; i < shown.size(); ++i) {
                    auto *set = new QBarSet(shown.at(i).label);
                    // A diagonal of n sets of n values: set i holds its value only at category i,
                    // so a stacked series shows one bar per category, each in its own colour.
                    for (int j = 0; j < shown.size(); ++j)
                        *set << (i == j ? shown.at(i).value : 0.0);
                    set->setBrush(brushFor(pointColour(s, i)));
                    set->setPen(Qt::NoPen);
                    connect(set, &QBarSet::hovered, this, [tip, p = shown.at(i)](bool on, int) {
                        if (on)
                            tip(p.label, p.value);
                    });
                    series->append(set);
                }
            } else {
                series = isHorizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries) : new QBarSeries;
                auto *set = new QBarSet(s.name);
                for (const Point &p : shown)
                    *set << p.value;
                set->setBrush(brushFor(s.colour));
                set->setPen(Qt::NoPen);
                connect(set, &QBarSet::hovered, this, [tip, shown](bool on, int index) {
                    if (on && index >= 0 && index < shown.size())
                        tip(shown.at(index).label, shown.at(index).value);
                });
                series->append(set);
            }
            // Narrower than the grouped bars' 0.7; placeMarks() assumes 0.7 for its group offsets.
            series->setBarWidth(0.6);
            series->setName(s.name);
            chart->addSeries(series);
            m_drawn[si] = series;
            axesFor(series, isHorizontal, shown);
            series->setVisible(s.visible);
            break;
        }
        case SeriesKind::Line: {
            auto *series = new QLineSeries;
            series->setName(s.name);
            // Points are placed at x = 0, 1, 2 ..., the same indices the category axis uses.
            for (int i = 0; i < shown.size(); ++i)
                series->append(i, shown.at(i).value);
            QPen pen(s.colour, s.lineWidth);
            pen.setStyle(s.penStyle);
            series->setPen(pen);
            series->setPointsVisible(s.lineDots);
            connect(series, &QLineSeries::hovered, this, [tip, shown](const QPointF &point, bool on) {
                // The hovered position is rounded to the nearest point index to find its label.
                const int i = qRound(point.x());
                if (on && i >= 0 && i < shown.size())
                    tip(shown.at(i).label, shown.at(i).value);
            });
            chart->addSeries(series);
            m_drawn[si] = series;
            axesFor(series, false, shown);
            series->setVisible(s.visible);
            break;
        }
        case SeriesKind::Pie: {
            auto *series = new QPieSeries;
            series->setName(s.name);
            series->setPieSize(0.62);
            double total = 0;
            for (const Point &p : shown)
                total += p.value;
            // Pie marks are slice labels rather than MarkItems, so the held marks are applied
            // here.
            const Marks kind = m_held && m_heldMarks != Marks::None ? m_heldMarks : m_marks;
            for (int i = 0; i < shown.size(); ++i) {
                auto *slice = series->append(shown.at(i).label, shown.at(i).value);
                slice->setColor(pointColour(s, i));
                slice->setBorderColor(QColor(128, 128, 128));
                slice->setLabelFont(songFont(8));
                slice->setLabel(markText(s, shown.at(i), total, kind));
                slice->setLabelVisible(kind != Marks::None);
                slice->setLabelPosition(QPieSlice::LabelOutside);
                slice->setLabelArmLengthFactor(0.12);
            }
            connect(series, &QPieSeries::hovered, this, [tip, shown](QPieSlice *slice, bool on) {
                const int i = slice->series()->slices().indexOf(slice);
                if (on && i >= 0 && i < shown.size())
                    tip(shown.at(i).label, shown.at(i).value);
            });
            chart->addSeries(series);
            m_drawn[si] = series;
            series->setVisible(s.visible);
            break;
        }
        }
    }
    // An explicit span only widens the range; data outside it still shows.
    if (m_spanLow != m_spanHigh) {
        lo = qMin(lo, m_spanLow);
        hi = qMax(hi, m_spanHigh);
    }
    if (values) {
        // Room beyond the longest bar for its mark.
        const double span = hi - lo;
        // For 0 to 100 the axis runs from 0 to 122, leaving room for marks; for -20 to 100 the
        // span is 120, giving -26 to 126.4. With no positive value the top is 1. Nice numbers may
        // widen both ends further.
        values->setRange(lo < 0 ? lo - span * 0.05 : 0, hi <= 0 ? 1 : hi + span * 0.22);
        values->applyNiceNumbers();
    }
    Q_UNUSED(horizontal);

    chart->legend()->setVisible(m_legendVisible);
    if (m_legendCheckable) {
        for (int index = 0; index < m_series.size(); ++index) {
            if (!m_drawn.at(index))
                continue;
            QList<QLegendMarker *> markers = chart->legend()->markers(m_drawn.at(index));
            // All grouped series share one bar series, so only the marker of this series' own set
            // is relabelled.
            if (inGroup(m_series.at(index)))
                markers = markers.mid(m_setIndex.at(index), 1);
            for (QLegendMarker *marker : markers) {
                // The box in the label shows whether the series is currently visible.
                marker->setLabel((m_series.at(index).visible ? u"☑ "_s : u"☐ "_s) + m_series.at(index).name);
                marker->setVisible(true);
                // Rebuilding deletes the marker: not while it is still sending.
                connect(marker, &QLegendMarker::clicked, this, [this, index] {
                    QMetaObject::invokeMethod(this, [this, index] { setSeriesVisible(index, !m_series.at(index).visible); },
                                              Qt::QueuedConnection);
                });
            }
        }
    }
    placeMarks();
}

void Chart::placeMarks()
{
    if (!m_view)
        return;
    QChart *chart = m_view->chart();
    for (QGraphicsItem *mark : m_view->marks)
        delete mark;
    m_view->marks.clear();
    const QRectF plot = chart->plotArea();
    if (plot.isEmpty())
        return;
    // m_drawn is made by rebuild(); before the first rebuild it is empty and no mark is placed.
    for (int si = 0; si < m_series.size() && si < m_drawn.size(); ++si) {
        const SeriesData &s = m_series.at(si);
        // Pies label their slices themselves, and hidden or undrawn series get no marks.
        if (s.kind == SeriesKind::Pie || !s.visible || !m_drawn.at(si))
            continue;
        // Side by side, each set's bar sits in its own slice of the category.
        const bool grouped = m_sideBySide && s.kind == SeriesKind::Bars && !s.vary && m_groupSize > 0;
        // With three grouped sets, set 0 sits 0.233 of a category left of centre and set 2 the
        // same to the right.
        const double offset = grouped ? 0.7 * ((m_setIndex.at(si) + 0.5) / m_groupSize - 0.5) : 0.0;
        QStringList texts = markTexts(si);
        const QList<Point> shown = drawnPoints(si);
        // markTexts() follows the shown order and drawnPoints() the drawn order, so the texts are
        // reversed to line up with the bars.
        if (fromTop(s))
            std::reverse(texts.begin(), texts.end());
        for (int i = 0; i < texts.size(); ++i) {
            if (texts.at(i).isEmpty())
                continue;
            auto *mark = new MarkItem(texts.at(i), m_markBackground, chart);
            const QRectF box = mark->boundingRect();
            QPointF pos;
            if (s.kind == SeriesKind::HorizontalBars) {
                // Horizontal bars swap the axes: the value is x and the bar's index is y.
                const QPointF end = chart->mapToPosition(QPointF(shown.at(i).value, i), m_drawn.at(si));
                pos = QPointF(end.x() + 4, end.y() - box.height() / 2);
                // A mark past the plot's right edge is pulled back inside.
                if (pos.x() + box.width() > plot.right())
                    pos.setX(plot.right() - box.width());
            } else {
                const QPointF end = chart->mapToPosition(QPointF(i + offset, shown.at(i).value), m_drawn.at(si));
                pos = QPointF(end.x() - box.width() / 2, end.y() - box.height() - 4);
                // Side by side, a mark wider than its bar would cover its neighbour's: lift it.
                for (bool moved = true; grouped && moved;) {
                    moved = false;
                    for (const QGraphicsItem *other : std::as_const(m_view->marks)) {
                        if (QRectF(pos, box.size()).intersects(QRectF(other->pos(), other->boundingRect().size()))) {
                            pos.setY(other->pos().y() - box.height() - 1);
                            moved = true;
                        }
                    }
                }
                // Marks are kept below the plot's top edge, even if that puts them over the bar.
                if (pos.y() < plot.top())
                    pos.setY(plot.top());
            }
            mark->setPos(pos);
            m_view->marks.append(mark);
        }
    }
}

void Chart::mousePressed()
{
    emit pressed();
    // Without held marks a press only signals; nothing is redrawn.
    if (m_heldMarks == Marks::None)
        return;
    m_held = true;
    rebuild();
}

void Chart::mouseReleased(bool wasClick)
{
    // Redraws only when a press switched the marks.
    if (m_held) {
        m_held = false;
        rebuild();
    }
    emit released();
    if (wasClick)
        emit clicked();
}

void Chart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The plot area may not change on every resize, so marks are placed again here as well.
    placeMarks();
}

QImage Chart::grabImage()
{
    ensurePolished();
    // A chart never shown has no laid-out view; it is laid out off screen at the widget's size so
    // that the image is not empty.
    if (!testAttribute(Qt::WA_WState_Created) || !isVisible()) {
        // Lays the chart out at its current size without showing it.
        setAttribute(Qt::WA_DontShowOnScreen);
        view()->resize(size());
    }
    // Sizing the chart and activating its layout now sets the plot area before the marks are
    // placed and the view is grabbed.
    view()->chart()->resize(m_view->size());
    if (QGraphicsLayout *layout = m_view->chart()->layout())
        layout->activate();
    placeMarks();
    return m_view->grab().toImage();
}

} // namespace charts
