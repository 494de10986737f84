/*
 * Turns an envelope layout and its texts into positioned, styled texts and prints them, either one
 * envelope or a batch of selected recipients. placeItems converts each enabled item's millimetre
 * position to device pixels and picks its font, drawItems paints the list, and PrinterOutput hands
 * out a painter either as a separate job per envelope or as one job with a page per envelope.
 * printBatch gathers the rows marked Selected, fills the recipient texts row by row, reports
 * progress, stops on cancel and wraps a print failure with the recipient's name and place in the
 * batch.
 */
#include "envelopes/EnvelopePrinting.h"

#include "platform/db/Dataset.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace envelopes {

void EnvelopeContent::setRecipient(const QString &postCode, int spacing, const QString &address,
                                   const QString &organisation, const QString &name)
{
    // Only these four recipient texts change; the other texts and the on flags stay as given.
    text(Item::RePostCode) = spreadPostCode(postCode, spacing);
    text(Item::ReAddress) = address;
    text(Item::ReCustName) = organisation;
    text(Item::ReName) = name;
}

QVector<PlacedText> placeItems(const EnvelopeLayout &layout, const EnvelopeContent &content, QSize dpi,
                               bool batchSizes)
{
    QVector<PlacedText> out;
    for (Item item : printOrder) {
        const size_t i = size_t(item);
        // Items switched off are left out entirely, so the list can hold fewer than twelve
        // entries.
        if (!content.on[i])
            continue;
        QFont font = content.fonts[i];
        if (batchSizes)
            font.setPointSize(batchPointSize(item));
        const QPoint mm = layout.position(item);
        // x and y use the horizontal and vertical resolutions separately.
        out.append({item, content.texts[i], font, QPoint(devicePixels(mm.x(), dpi.width()), devicePixels(mm.y(), dpi.height()))});
    }
    return out;
}

void drawItems(QPainter &painter, const QVector<PlacedText> &texts)
{
    for (const PlacedText &t : texts) {
        painter.setFont(t.font);
        painter.setPen(Qt::black);
        const QFontMetrics metrics(t.font, painter.device());
        // Positions mark the text's top edge, and adding the ascent moves to the baseline that
        // drawText expects; metrics are taken for the painter's device so they follow the
        // printer's resolution.
        painter.drawText(t.at + QPoint(0, metrics.ascent()), t.text);
    }
}

PrintError::PrintError(const QString &message) : std::runtime_error(message.toStdString()) {}

PrinterOutput::PrinterOutput(QPrinter &printer, Mode mode) : m_printer(printer), m_mode(mode) {}

PrinterOutput::~PrinterOutput()
{
    // Ends a job still open when finish was never called, for example after an exception.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

QSize PrinterOutput::dpi() const { return {m_printer.resolution(), m_printer.resolution()}; }

QPainter &PrinterOutput::begin()
{
    // In page mode a live painter is reused: the first envelope draws on the page opened by begin,
    // and each later one asks for a new page.
    if (m_mode == PagePerEnvelope && m_painter && m_painter->isActive()) {
        if (m_pageUsed && !m_printer.newPage())
            throw PrintError(u"打印机无法开始新的一页。"_s);
        m_pageUsed = true;
        return *m_painter;
    }
    // In job mode, or before the first envelope, a fresh painter starts a new job and replaces the
    // earlier one.
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer))
        throw PrintError(u"打印机无法开始打印。"_s);
    m_pageUsed = true;
    return *m_painter;
}

void PrinterOutput::print(const QVector<PlacedText> &texts)
{
    QPainter &painter = begin();
    try {
        drawItems(painter, texts);
    } catch (...) {
        discard();
        throw;
    }
    // In job mode each envelope closes its own job; page mode keeps the painter open until finish.
    if (m_mode == JobPerEnvelope)
        m_painter->end();
}

void PrinterOutput::discard()
{
    if (!m_painter || !m_painter->isActive())
        return;
    if (m_mode == JobPerEnvelope) {
        m_printer.abort();
        m_painter->end();
    } else {
        // A page cannot be taken back: blank it.
        m_painter->eraseRect(m_painter->window());
    }
}

void PrinterOutput::finish()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void setUpPrinter(QPrinter &printer, const EnvelopeLayout &layout, bool verticalFeed)
{
    printer.setFullPage(true);
    // A zero or negative size keeps the printer's current page size.
    if (layout.size.width() > 0 && layout.size.height() > 0)
        printer.setPageSize(QPageSize(QSizeF(layout.size), QPageSize::Millimeter, u"Envelope"_s));
    // "水平" feeds the envelope as it lies on the screen, "垂直" turned by a quarter.
    printer.setPageOrientation(verticalFeed ? QPageLayout::Landscape : QPageLayout::Portrait);
    // With a full page and zero margins, millimetre positions count from the paper's edge.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void printEnvelope(EnvelopeOutput &output, const EnvelopeLayout &layout, const EnvelopeContent &content)
{
    // A single envelope keeps each item's own font size, unlike a batch.
    output.print(placeItems(layout, content, output.dpi(), false));
    output.finish();
}

BatchResult printBatch(EnvelopeOutput &output, const EnvelopeLayout &layout, EnvelopeContent content,
                       db::Dataset &recipients, int spacing, const std::function<bool(int, int)> &progress)
{
    BatchResult result;
    // An inactive dataset gives a zero result, and nothing is printed or finished.
    if (!recipients.isActive())
        return result;
    const int selected = recipients.fieldIndex(u"Selected"_s);
    const int postCode = recipients.fieldIndex(u"PostCode"_s);
    const int address = recipients.fieldIndex(u"OfficeAddress"_s);
    const int organisation = recipients.fieldIndex(u"CustName_A"_s);
    const int name = recipients.fieldIndex(u"Name"_s);
    // A missing column reads as empty text, so a dataset without, for example, Name still prints.
    auto value = [&recipients](int row, int field) {
        return field < 0 ? QString() : recipients.rowValue(row, field).toString();
    };
    std::vector<int> rows;
    // Selected rows are gathered first, so the total is known before the first progress call.
    for (int row = 0; row < recipients.recordCount(); ++row) {
        if (recipients.rowValue(row, selected).toBool())
            rows.push_back(row);
    }
    result.total = int(rows.size());
    for (int row : rows) {
        // progress receives the count printed so far and the total before each envelope; returning
        // false stops the batch, and printed keeps the count already done.
        if (progress && !progress(result.printed, result.total)) {
            result.cancelled = true;
            break;
        }
        content.setRecipient(value(row, postCode), spacing, value(row, address), value(row, organisation), value(row, name));
        try {
            output.print(placeItems(layout, content, output.dpi(), true));
        } catch (const PrintError &e) {
            // The output is closed before the wrapped error propagates.
            output.finish();
            // Example: a failure on the third of ten envelopes reads "（第 3/10 个）".
            throw PrintError(u"打印“%1”的信封时出错（第 %2/%3 个）：%4"_s.arg(value(row, name))
                                 .arg(result.printed + 1)
                                 .arg(result.total)
                                 .arg(QString::fromUtf8(e.what())));
        }
        ++result.printed;
    }
    // Also reached after a cancel, which closes an open page-mode job.
    output.finish();
    return result;
}

} // namespace envelopes
