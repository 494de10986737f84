/*
 * Keeps one template, a dataset with an optional row order, and a table of typed variables, and
 * turns them into HTML or prepared pages through a new ReportRenderer on each call. A load records
 * either the resolved path or a problem text. Every output goes through checked, so a failed load
 * surfaces as a ReportError at print time, and template errors get the file name appended.
 * Variables are stored by lower-case name and flattened to display texts, with the print date,
 * time and user, each time a report is prepared.
 */
#include "platform/report/ReportEngine.h"

#include "platform/db/Dataset.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/report/ReportRenderer.h"
#include "platform/services/Services.h"
#include "platform/system/ProgramFiles.h"
#include "platform/system/TextFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// A function-local static, created on first use and shared by every engine, including the
// temporary one renderPdf builds.
ReportEngine::PreviewHook &previewHook()
{
    static ReportEngine::PreviewHook hook;
    return hook;
}

} // namespace

ReportEngine::ReportEngine() { installChineseFontSubstitutes(); }

ReportEngine::~ReportEngine() = default;

ReportEngine &ReportEngine::instance()
{
    static ReportEngine engine;
    return engine;
}

void ReportEngine::setDataset(db::Dataset *dataset, const QVector<int> &rowOrder)
{
    m_dataset = dataset;
    m_rowOrder = rowOrder;
}

db::Dataset *ReportEngine::dataset() const { return m_dataset; }

void ReportEngine::clear()
{
    m_template = ReportTemplate();
    m_templatePath.clear();
    m_templateProblem.clear();
}

bool ReportEngine::loadFromFile(const QString &path)
{
    // Reset first, so a good load clears an earlier failure and a failed one leaves its own
    // problem for checked to throw.
    m_templateProblem.clear();
    const QString matched = sys::matchedPath(path);
    const QString resolved = QFileInfo(matched).isFile() ? matched : QString();
    // Used only in messages: with no match, the input has backslashes turned to slashes and is
    // cleaned, so C:\Rep\..\a.rpt becomes C:/a.rpt, and is then shown with native separators.
    const QString shown = QDir::toNativeSeparators(resolved.isEmpty() ? QDir::cleanPath(QString(path).replace(u'\\', u'/')) : resolved);
    if (resolved.isEmpty()) {
        m_templateProblem = u"找不到报表模板文件：%1"_s.arg(shown);
        return false;
    }
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly)) {
        m_templateProblem = u"无法读取报表模板文件：%1\n%2"_s.arg(shown, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // Emptiness is tested before decoding errors, so a whitespace-only file is reported as empty
    // rather than damaged. On any failure the previous template stays in m_template, but prepare
    // and renderHtml throw before using it.
    if (bytes.trimmed().isEmpty()) {
        m_templateProblem = u"报表模板文件是空的：%1"_s.arg(shown);
        return false;
    }
    if (utf8.hasError() || bytes.contains('\0')) {
        m_templateProblem = u"报表模板文件已经损坏（不是 UTF-8 文本）：%1"_s.arg(shown);
        return false;
    }
    m_template = ReportTemplate(text);
    m_templatePath = resolved;
    return true;
}

template <typename F> auto ReportEngine::checked(F make) const
{
    // A stored load problem wins over any template: outputs fail with it until clear,
    // setTemplateText or a good load.
    if (!m_templateProblem.isEmpty())
        throw ReportError(m_templateProblem);
    try {
        return make();
    } catch (const ReportError &e) {
        // Template text set in memory has no path, so its error passes through unchanged; other
        // exception types are not caught here.
        if (m_templatePath.isEmpty())
            throw;
        throw ReportError(u"%1\n文件：%2"_s.arg(e.message(), QDir::toNativeSeparators(m_templatePath)));
    }
}

void ReportEngine::setTemplateText(const QString &text)
{
    m_template = ReportTemplate(text);
    m_templatePath.clear();
    m_templateProblem.clear();
}

void ReportEngine::setVariable(const QString &name, const QVariant &value, Variable::Kind kind)
{
    // The key is lower-cased while the name keeps its spelling: setting Total then TOTAL leaves
    // one entry, listed as TOTAL.
    m_variables.insert(name.toLower(), Variable{name, value, kind});
}

void ReportEngine::setText(const QString &name, const QString &text) { setVariable(name, text, Variable::Text); }

void ReportEngine::setInteger(const QString &name, qint64 value)
{
    setVariable(name, QVariant(value), Variable::Integer);
}

void ReportEngine::setCurrency(const QString &name, double amount)
{
    setVariable(name, QVariant(amount), Variable::Currency);
}

QVariant ReportEngine::variable(const QString &name) const
{
    const auto it = m_variables.constFind(name.toLower());
    return it == m_variables.cend() ? QVariant() : it->value;
}

QString ReportEngine::textOf(const Variable &v)
{
    switch (v.kind) {
    case Variable::Integer:
        return QString::number(v.value.toLongLong());
    case Variable::Currency:
        // Default locale with two decimals: 12345.5 becomes 12,345.50 under an English locale.
        return QLocale().toString(v.value.toDouble(), 'f', 2);
    case Variable::Text:
        break;
    }
    return v.value.toString();
}

QString ReportEngine::variableText(const QString &name) const
{
    // User always comes from the name source, even when a variable called user was set.
    if (name.compare(u"User"_s, Qt::CaseInsensitive) == 0)
        return currentUserName();
    const auto it = m_variables.constFind(name.toLower());
    return it == m_variables.cend() ? QString() : textOf(*it);
}

QStringList ReportEngine::variableNames() const
{
    QStringList names;
    for (const Variable &v : m_variables)
        names.append(v.name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

void ReportEngine::setCurrentUserName(const QString &name)
{
    m_userName = [name] { return name; };
}

void ReportEngine::setUserNameSource(std::function<QString()> source) { m_userName = std::move(source); }

QString ReportEngine::currentUserName() const { return m_userName ? m_userName() : QString(); }

QHash<QString, QString> ReportEngine::textVariables() const
{
    QHash<QString, QString> variables;
    // The built-ins go in before the stored variables, so one named printdate or printtime
    // replaces them; user goes in last and cannot be overridden.
    variables.insert(u"printdate"_s, sys::shortDate(sys::clock().today()));
    variables.insert(u"printtime"_s, QLocale().toString(sys::clock().now().time(), u"HH:mm"_s));
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it)
        variables.insert(it.key(), textOf(it.value()));
    variables.insert(u"user"_s, currentUserName());
    return variables;
}

PreparedReport ReportEngine::prepare() const
{
    return checked([this] { return ReportRenderer(m_template, m_dataset, textVariables(), m_rowOrder).prepare(); });
}

QString ReportEngine::renderHtml() const
{
    return checked([this] { return ReportRenderer(m_template, m_dataset, textVariables(), m_rowOrder).html(); });
}

bool ReportEngine::exportPdf(const QString &path) const
{
    PreparedReport report = prepare();
    QPdfWriter writer(path);
    writer.setPageLayout(report.pageLayout());
    writer.setTitle(report.title());
    writer.setCreator(u"Orvane"_s);
    return report.print(&writer);
}

bool ReportEngine::print(QPrinter *printer) const
{
    PreparedReport report = prepare();
    printer->setFullPage(true);
    return report.print(printer);
}

void ReportEngine::showReport(QWidget *parent)
{
    PreparedReport report = prepare();
    // With a hook installed no dialog opens: the hook gets the engine and the pages, and
    // showReport returns right after it.
    if (previewHook()) {
        previewHook()(*this, report);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.pageLayout());
    printer.setFullPage(true);
    printer.setDocName(report.title());
    ReportPreviewDialog preview(report, &printer, parent);
    preview.exec();
}

void ReportEngine::setPreviewHook(PreviewHook hook) { previewHook() = std::move(hook); }

int ReportEngine::renderPdf(const QString &templatePath, db::Dataset *dataset, const QString &pdfPath)
{
    ReportEngine engine;
    engine.setDataset(dataset);
    engine.clear();
    // Returns 0 for a missing or unreadable template; template errors from prepare still propagate
    // as ReportError.
    if (!engine.loadFromFile(templatePath))
        return 0;
    PreparedReport report = engine.prepare();
    QPdfWriter writer(pdfPath);
    writer.setPageLayout(report.pageLayout());
    if (!report.print(&writer))
        return 0;
    // The count comes from PreparedReport for the layout's full page size in points.
    return report.pageCount(report.pageLayout().fullRectPoints().size());
}

} // namespace report
