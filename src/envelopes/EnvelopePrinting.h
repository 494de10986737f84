#pragma once
#include "envelopes/EnvelopeLayout.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

class QPainter;
class QPrinter;
namespace db { class Dataset; }

namespace envelopes {

// What the designer page puts on an envelope: each item's text, switch and font.
struct EnvelopeContent
{
    std::array<QString, ItemCount> texts{};
    std::array<bool, ItemCount> on{};
    std::array<QFont, ItemCount> fonts{};

    QString &text(Item item) { return texts[size_t(item)]; }
    // The recipient items of one contact person.
    void setRecipient(const QString &postCode, int spacing, const QString &address, const QString &organisation,
                      const QString &name);
};

// One text at its place on the device, top-left corner, in device dots.
struct PlacedText
{
    Item item;
    QString text;
    QFont font;
    QPoint at;
};

// The switched-on items in print order at their device positions (dpi x mm / 25.4, rounded).
// batchSizes gives every item the batch's point size instead of its own.
QVector<PlacedText> placeItems(const EnvelopeLayout &layout, const EnvelopeContent &content, QSize dpi,
                               bool batchSizes);
void drawItems(QPainter &painter, const QVector<PlacedText> &texts);

// The printer could not start or finish an envelope. what() is UTF-8.
class PrintError : public std::runtime_error
{
public:
    explicit PrintError(const QString &message);
};

// Where envelopes go, one at a time.
class EnvelopeOutput
{
public:
    virtual ~EnvelopeOutput() = default;
    virtual QSize dpi() const = 0;
    // One envelope. Throws PrintError; a failed envelope is discarded and the output stays
    // ready for the next.
    virtual void print(const QVector<PlacedText> &texts) = 0;
    // After the last envelope.
    virtual void finish() {}
};

// A printer: each envelope its own job, or (a PDF file, a preview) one page each.
class PrinterOutput : public EnvelopeOutput
{
public:
    enum Mode { JobPerEnvelope, PagePerEnvelope };
    PrinterOutput(QPrinter &printer, Mode mode);
    ~PrinterOutput() override;
    QSize dpi() const override;
    void print(const QVector<PlacedText> &texts) override;
    void finish() override;

private:
    QPainter &begin();
    void discard();

    QPrinter &m_printer;
    Mode m_mode;
    std::unique_ptr<QPainter> m_painter;
    bool m_pageUsed = false;
};

// Prepares a printer for envelopes of a layout: its own resolution, the whole sheet, the
// envelope's size, the feed direction.
void setUpPrinter(QPrinter &printer, const EnvelopeLayout &layout, bool verticalFeed);

// One envelope with the items' own fonts.
void printEnvelope(EnvelopeOutput &output, const EnvelopeLayout &layout, const EnvelopeContent &content);

// One envelope per selected row of recipients, in row order, with the batch's font sizes.
// progress(done, total) is asked before each envelope; false cancels the rest. A failing
// envelope stops the batch with a PrintError naming its recipient.
struct BatchResult
{
    int printed = 0;
    int total = 0;
    bool cancelled = false;
};
BatchResult printBatch(EnvelopeOutput &output, const EnvelopeLayout &layout, EnvelopeContent content,
                       db::Dataset &recipients, int spacing, const std::function<bool(int, int)> &progress = {});

} // namespace envelopes
