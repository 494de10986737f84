/*
 * Turns a ReportTemplate, a ReportData view of the dataset and the variable texts into output with
 * the kainjow Mustache library. html renders the whole source once with every row in the context.
 * For templates with a data band, prepare renders the skeleton and layout against a context
 * holding only the first row, then fills the band cell by cell through bandTexts. Parse and render
 * errors become ReportError with a Chinese explanation of where the template breaks.
 */
#include "platform/report/ReportRenderer.h"

#include "platform/report/ReportError.h"

#include <QRegularExpression>
#include <memory>

using namespace Qt::StringLiterals;

namespace report {

namespace {

using Mustache = kainjow::mustache::mustache;

// Mustache's own words ("Unclosed tag at 27") said in Chinese; the position counts bytes.
QString templateFault(const std::string &error)
{
    const QString text = QString::fromStdString(error);
    // Parses the library's English error text, such as Unclosed section "rows" at 27, where the
    // position is a byte offset into the UTF-8 source. Any other text is wrapped as it is.
    static const QRegularExpression named(uR"re(^(Unclosed|Unopened) section "(.*)" at (\d+)$)re"_s);
    static const QRegularExpression plain(uR"re(^(Unclosed tag|Invalid set delimiter tag) at (\d+)$)re"_s);
    if (const auto m = named.match(text); m.hasMatch())
        return (m.captured(1) == u"Unclosed"_s ? u"段“%1”没有结束标签“{{/%1}}”（模板第 %2 个字节处）"_s
                                                 : u"结束标签“{{/%1}}”前面没有对应的开始标签（模板第 %2 个字节处）"_s)
            .arg(m.captured(2), m.captured(3));
    if (const auto m = plain.match(text); m.hasMatch())
        return (m.captured(1) == u"Unclosed tag"_s ? u"标签没有用“}}”结束（模板第 %1 个字节处）"_s
                                                     : u"分隔符标签无效（模板第 %1 个字节处）"_s)
            .arg(m.captured(2));
    return u"模板无法解析（%1）"_s.arg(text);
}

[[noreturn]] void throwTemplateFault(const Mustache &tmpl)
{
    throw ReportError(u"报表模板有误：%1"_s.arg(templateFault(tmpl.error_message())));
}

std::unique_ptr<Mustache> compile(const QString &source)
{
    auto tmpl = std::make_unique<Mustache>(source.toStdString());
    if (!tmpl->is_valid())
        throwTemplateFault(*tmpl);
    return tmpl;
}

QSet<QString> namesWithGroups(const ReportTemplate &tmpl)
{
    // Group fields are added to the template's names so ReportData is given them too.
    QSet<QString> names = tmpl.names();
    for (const QString &f : tmpl.groupFields())
        names.insert(f);
    return names;
}

} // namespace

ReportRenderer::ReportRenderer(const ReportTemplate &tmpl, db::Dataset *dataset,
                               const QHash<QString, QString> &variables, const QVector<int> &rowOrder)
    : m_template(tmpl), m_data(dataset, namesWithGroups(tmpl), rowOrder), m_variables(variables)
{
}

ReportRenderer::Data ReportRenderer::rootContext(bool allRows) const
{
    Data root{Data::type::object};
    const int n = m_data.rowCount();
    root.set("recordcount", Data(std::to_string(n)));
    root.set("sum", m_data.sums(0, n));
    if (m_data.currentRow() >= 0)
        root.set("record", m_data.row(m_data.currentRow()));
    if (!m_template.groupFields().isEmpty())
        root.set("groups", m_data.groups(m_template.groupFields()));
    if (allRows) {
        root.set("rows", m_data.rows());
    } else {
        // The band is laid out apart; the list only answers {{^rows}}.
        Data first{Data::type::list};
        // Only the first row is kept, so {{#rows}} or {{^rows}} still sees whether rows exist
        // without every row being built.
        if (n > 0)
            first.push_back(m_data.row(0));
        root.set("rows", first);
    }
    // Variables are set after the built-in entries, so one named sum, rows or record replaces
    // them.
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it)
        root.set(it.key().toStdString(), ReportData::value(it.value()));
    if (const auto user = m_variables.constFind(u"user"_s); user != m_variables.cend())
        root.set("user", ReportData::value(user.value()));
    return root;
}

QString ReportRenderer::render(const QString &source, const Data &context) const
{
    auto tmpl = compile(source);
    const std::string out = tmpl->render(context);
    // Rendering can leave the template invalid as well, so validity is checked again before the
    // output is used.
    if (!tmpl->is_valid())
        throwTemplateFault(*tmpl);
    return QString::fromStdString(out);
}

QString ReportRenderer::html() const
{
    if (m_template.isEmpty())
        return QString();
    return render(m_template.source(), rootContext(true));
}

QVector<QString> ReportRenderer::bandTexts(const Data &root) const
{
    // Most cells are one field: its display text is taken as it is. Other cells are rendered
    // per row and read as text.
    struct Cell {
        enum Kind { Field, RowNo, Fixed, Rendered } kind = Rendered;
        QString name;
        QString fixed;
        std::unique_ptr<Mustache> tmpl;
    };
    // Matches one bare tag such as {{Name}}, {{{Name}}} or {{&Name}}; names with dots or spaces,
    // and section, partial or comment tags, fall through.
    static const QRegularExpression single(u"^\\{\\{\\{?&?([^#^/!>{}\\s.][^{}\\s.]*)\\}?\\}\\}$"_s);
    static const QRegularExpression anyTag(u"\\{\\{"_s);
    const QStringList &sources = m_template.bandCells();
    std::vector<Cell> cells(size_t(sources.size()));
    bool perRowContext = false;
    QString probe;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        Cell &cell = cells[size_t(i)];
        const QString source = sources[i].trimmed();
        const auto m = single.match(source);
        if (m.hasMatch() && m.captured(1) == u"rowno"_s) {
            cell.kind = Cell::RowNo;
        } else if (m.hasMatch() && m_data.text(0, m.captured(1), &probe)) {
            cell.kind = Cell::Field;
            cell.name = m.captured(1);
        } else if (!source.contains(anyTag)) {
            cell.kind = Cell::Fixed;
            cell.fixed = ReportTemplate::plainText(source);
        } else {
            cell.tmpl = compile(source);
            perRowContext = true;
        }
    }

    const int n = m_data.rowCount();
    const qsizetype width = sources.size();
    // Row-major: with 3 cells per row, row 2, cell 1 is texts[7].
    QVector<QString> texts(qsizetype(n) * width);
    for (int r = 0; r < n; ++r) {
        Data row;
        std::unique_ptr<kainjow::mustache::context<std::string>> context;
        // The per-row context is built only when some cell needs rendering. The row is pushed over
        // the root, so its fields shadow root names spelled the same.
        if (perRowContext) {
            row = m_data.row(r);
            context = std::make_unique<kainjow::mustache::context<std::string>>(&root);
            context->push(&row);
        }
        for (qsizetype c = 0; c < width; ++c) {
            Cell &cell = cells[size_t(c)];
            QString &text = texts[r * width + c];
            switch (cell.kind) {
            case Cell::Field:
                m_data.text(r, cell.name, &text);
                break;
            case Cell::RowNo:
                text = QString::number(r + 1);
                break;
            case Cell::Fixed:
                text = cell.fixed;
                break;
            case Cell::Rendered:
                // Rendered HTML is reduced to plain text, like the fixed cells.
                text = ReportTemplate::plainText(QString::fromStdString(cell.tmpl->render(*context)));
                break;
            }
        }
    }
    return texts;
}

PreparedReport ReportRenderer::prepare() const
{
    // No template gives an empty PreparedReport; a template without a band is paged as one HTML
    // document.
    if (m_template.isEmpty())
        return PreparedReport();
    const QString printDate = m_variables.value(u"printdate"_s);
    if (!m_template.hasBand())
        return PreparedReport(html(), m_template.orientation(), printDate);

    Data root = rootContext(false);
    // The anchor section gets the first row, or an empty row when there are none, so the band
    // renders exactly once in the skeleton and layout.
    root.set(ReportTemplate::anchorSection().toStdString(),
             m_data.rowCount() > 0 ? m_data.row(0) : m_data.emptyRow());
    const QString formats = render(m_template.skeletonSource(), root);
    const QString layout = render(m_template.layoutSource(), root);
    return PreparedReport(formats, layout, bandTexts(root), m_data.rowCount(), int(m_template.bandCells().size()),
                          m_template.orientation(), printDate, [this] { return html(); });
}

} // namespace report
