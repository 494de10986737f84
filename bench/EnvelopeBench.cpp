/*
 * Compares envelope work done through TdmMailer with the same work run raw on the open connection,
 * then times a PDF batch. The search plan is built once, and its SQL is translated for the raw
 * side. The toggle step picks a contact from the list that the first step left in QryLinkman, so
 * the list step has to run first.
 */
#include "EnvelopeBench.h"

#include "Measure.h"
#include "RawStatement.h"

#include "envelopes/EnvelopeFiles.h"
#include "envelopes/EnvelopePrinting.h"
#include "envelopes/RecipientSearch.h"
#include "envelopes/TdmMailer.h"
#include "platform/db/Connection.h"
#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/system/IniFile.h"

#include <QElapsedTimer>
#include <QPrinter>

using namespace Qt::StringLiterals;

void envelopeSteps(const QString &folder, int runs)
{
    using namespace envelopes;
    db::Connection &conn = db::Connection::get();
    TdmMailer dm(Program::Orvane);
    // One plan, filtered by level with index 1, serves both sides. The raw side runs its
    // translated SQL.
    const SearchPlan all = planSearch(Program::Orvane, levelChoice(Program::Orvane, {}), {.byLevel = true, .levelIndex = 1});
    const QString rawSql = db::translateSql(all.sql).sql;

    // The list as the page opens it: the rows' keys, then a screenful read.
    const Measure::Result list = Measure::compare(
        runs,
        [&] {
            return Measure::time([&] {
                dm.runSearch(all);
                // Column 0 of up to 40 rows is fetched after the search, which is the screenful
                // that gets read.
                for (int row = 0; row < 40 && row < dm.QryLinkman->recordCount(); ++row)
                    dm.QryLinkman->rowValue(row, 0);
            });
        },
        [&] {
            // The raw statement is prepared outside the timing. The other side runs the whole
            // search inside it.
            RawStatement raw(db::sqlite::handle(conn), rawSql.toStdString());
            return Measure::time([&] { raw.readAll(); });
        });
    std::printf("envelopes_recipient_list rows=%d ours_ms=%.2f raw_ms=%.2f ratio=%.2f\n", dm.QryLinkman->recordCount(),
                list.oursMs, list.rawMs, list.ratio());

    // One click: the mark written and the list read again. Each timed flip is undone untimed, so
    // the cached database keeps its marks.
    const int row = dm.QryLinkman->recordCount() / 2;
    const int linkmanNo = dm.QryLinkman->rowValue(row, dm.QryLinkman->fieldIndex(u"LinkmanNO"_s)).toInt();
    auto isSelected = [&] { return dm.QryLinkman->rowValue(row, dm.QryLinkman->fieldIndex(u"Selected"_s)).toBool(); };
    std::printf("# toggled contact person: LinkmanNO %d\n", linkmanNo);
    const Measure::Result toggle = Measure::compare(
        runs,
        [&] {
            const double ms = Measure::time([&] {
                // isSelected() is read from the list before each call, so the untimed second call
                // is handed the state that the timed one left.
                dm.toggleSelected(linkmanNo, isSelected());
                dm.refreshShown();
            });
            dm.toggleSelected(linkmanNo, isSelected());
            dm.refreshShown();
            return ms;
        },
        [&] {
            // NOT coalesce(selected, 0) turns NULL into 1 as well as swapping 0 and 1. Two runs
            // therefore take a NULL mark to 1 and then to 0.
            RawStatement raw(db::sqlite::handle(conn), "UPDATE Linkmans SET selected = NOT coalesce(selected, 0) WHERE LinkmanNO = ?");
            raw.bindInt(1, linkmanNo);
            // Only the first step is timed. The statement is then reset and bound again to undo
            // the change.
            const double ms = Measure::time([&] { raw.step(); });
            raw.reset();
            raw.bindInt(1, linkmanNo);
            raw.step();
            return ms;
        });
    std::printf("envelopes_toggle ours_ms=%.2f raw_ms=%.2f ratio=%.2f\n", toggle.oursMs, toggle.rawMs, toggle.ratio());

    // 1,000 envelopes of the fifth standard type to one PDF, one page each.
    sys::IniFile ini;
    ini.load(QStringLiteral(CRM_SOURCE_DIR) + u"/resources/data/EnvStd.ini"_s);
    const EnvelopeLayout layout = EnvelopeLayout::read(ini, u"五号信封"_s);
    // Up to 1,000 contacts joined to their customers, each with Selected forced to 1.
    db::Query batch;
    batch.setSql(u"SELECT Linkmans.LinkmanNO, Linkmans.Name, Linkmans.OfficeAddress, Linkmans.PostCode, "
                 "Customers.CustName_A, 1 AS Selected FROM Customers INNER JOIN Linkmans "
                 "ON (Customers.CustNo = Linkmans.CustNo) LIMIT 1000"_s);
    batch.open();
    EnvelopeContent content;
    // Every envelope item is switched on before the sender texts are filled in.
    content.on.fill(true);
    content.text(Item::ReShou) = u"（收）"_s;
    content.text(Item::SeName) = u"星河广告有限公司"_s;
    content.text(Item::SeAddress) = u"地址：北京市朝阳区建国路88号"_s;
    content.text(Item::SePhone) = u"电话：010-65001234"_s;
    content.text(Item::SeFax) = u"传真：010-65001235"_s;
    content.text(Item::SeHomePage) = u"网址：www.xinghe.cn"_s;
    content.text(Item::SeEmail) = u"Email：info@xinghe.cn"_s;
    content.text(Item::SePostCode) = u"100022"_s;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder + u"/envelopes.pdf"_s);
    setUpPrinter(printer, layout, false);
    QElapsedTimer t;
    // The wall time covers building the page-per-envelope output and printing the whole batch.
    t.start();
    PrinterOutput output(printer, PrinterOutput::PagePerEnvelope);
    const BatchResult result = printBatch(output, layout, content, batch, 2);
    std::printf("envelopes_batch_pdf envelopes=%d wall_ms=%lld\n", result.printed, (long long)t.elapsed());
}
