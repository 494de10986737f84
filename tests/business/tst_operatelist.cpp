// The business list: the statement's range and choices, the counts and sums, printing, and
// opening a record from the list.
#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "WindowFixture.h"

#include "business/OperateListRules.h"
#include "business/TfrmOperateList.h"
#include "datamodule/General.h"
#include "datamodule/PrintDispatch.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/ReportEngine.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBPickEdit.h"
#include "platform/widgets/GroupedGrid.h"
#include "platform/widgets/GroupedGridModel.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTreeView>

using namespace Qt::StringLiterals;
using business::TfrmOperateList;

namespace {
enum Column { ColCustomer, ColTitle, ColType, ColEnded, ColGoal, ColPayment, ColCreated, ColNo };
}

class TestOperateList : public QObject, private WindowFixture<TfrmOperateList>
{
    Q_OBJECT

    void open()
    {
        m_window = std::make_unique<TfrmOperateList>(*m_dm);
        // A fixed size keeps the grid's layout the same on every run; doubleClickTitle clicks at
        // on-screen cell positions.
        m_window->resize(900, 500);
        m_window->show();
        // Waits until the window is exposed so the mouse clicks and key input that follow reach a
        // mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Sets the range and the choice as a user would and presses "刷新".
    void refresh(const QString &from, const QString &to, const QString &choice = u"全部业务"_s)
    {
        m_window->dxDateEdit1->setText(from);
        m_window->dxDateEdit2->setText(to);
        m_window->dxPickEdit1->setText(choice);
        // Presses the refresh button by its object name, so the window runs its own query with the
        // texts set above.
        click("FlatButton1");
    }
    // Titles of the listed records, sorted.
    QStringList listedTitles() const
    {
        // Reads the titles from the query's rows rather than from the grid's cells, then sorts
        // them so the checks do not depend on the listing order.
        QStringList titles;
        const db::Query &q = *m_dm->QryOperateList;
        for (int r = 0; r < q.viewRowCount(); ++r)
            titles << q.rowValue(r, q.fieldIndex(u"OperateTitle"_s)).toString();
        titles.sort();
        return titles;
    }
    widgets::GroupedGrid *grid() const { return m_window->dxDBGridOperateList; }
    // Double-clicks the row of a title in the grid.
    void doubleClickTitle(const QString &title)
    {
        const db::Query &q = *m_dm->QryOperateList;
        // Scans every row; the last row with the title wins, and the seeded titles are all
        // different.
        int row = -1;
        for (int r = 0; r < q.viewRowCount(); ++r)
            if (q.rowValue(r, q.fieldIndex(u"OperateTitle"_s)).toString() == title)
                row = r;
        // Fails the test with the missing title as its message when the title is not listed.
        QVERIFY2(row >= 0, qPrintable(title));
        // Turns the query row into the grid's index for the title cell, so the click lands on the
        // record that was looked up.
        const QModelIndex index = grid()->viewIndex(row, ColTitle);
        // A row below the visible area has no on-screen rectangle, so it is scrolled into view
        // before its centre is taken.
        grid()->view()->scrollTo(index);
        const QPoint at = grid()->view()->visualRect(index).center();
        // The single click makes the row current before the double click opens it.
        QTest::mouseClick(grid()->view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid()->view()->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void init()
    {
        // The fake services make today 2024-05-15, which becomes the default end date checked in
        // startsOnTheFirstRunDateAndToday.
        m_services = std::make_unique<fake::Services>(); // today is 2024-05-15
        m_folder = std::make_unique<testing::TempProgramFolder>();
        // These globals are set before the data module is made at the end of init, which reads
        // them; FirstRunDate becomes the default start date.
        datamodule::AppPath = m_folder->appPath();
        datamodule::AccessoryRoot = datamodule::AppPath + u"Accessory/"_s;
        datamodule::FirstRunDate = u"2024/1/2"_s;
        // Clears the seeded types so that exactly the two types below exist.
        m_folder->exec(u"DELETE FROM OperateType"_s);
        m_folder->exec(u"INSERT INTO OperateType (TypeID, FristTypeName, OperateTypeName_S, OperateTypeName) VALUES "
                       "(1, '户外广告', '立柱广告', '立柱广告-户外广告'), (2, '媒体广告', '电视广告', '电视广告-媒体广告')"_s);
        // Two customers of one short name.
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S, CreateTime, AccessoryPath) VALUES "
                       "(1, '华信', '2023-01-05', '华信'), (2, '华信', '2023-02-06', '华信2'), (3, '东方', '2023-03-07', '东方')"_s);
        // Creation dates 5/2 to 5/11 test the range bounds. OperateNO 13 has no type, and 14 has a
        // type that does not exist. 15 has a NULL completion flag. 11 belongs to the second "华信".
        // The '\\' in the C++ literal stores one backslash in AccessoryPath.
        m_folder->exec(u"INSERT INTO Operates (OperateNO, CustNo, OperateTitle, TypeID, GoalAmount, PaymentAmount, CreateTime, EndOperate, AccessoryPath) VALUES "
                       "(10, 1, '站台灯箱', 1, 1000, 200, '2024-05-10', 0, '华信\\站台灯箱'),"
                       "(11, 2, '年度画册', 2, 500, 100, '2024-05-02', 1, '华信2\\年度画册'),"
                       "(12, 3, '开业庆典', 1, 300, 50, '2024-05-11', 0, NULL),"
                       "(13, 3, '没有类型', NULL, 700, 70, '2024-05-03', 0, NULL),"
                       "(14, 3, '类型已删', 99, 800, 80, '2024-05-04', 0, NULL),"
                       "(15, 3, '未填结案', 2, 900, 90, '2024-05-05', NULL, NULL)"_s);
        // Created last so it opens against the data prepared above.
        m_dm = std::make_unique<datamodule::TDMOrvane>();
    }
    void cleanup()
    {
        // Released in reverse order of creation: the window refers to the data module, and the
        // data module uses the folder and the services.
        m_window.reset();
        m_dm.reset();
        m_folder.reset();
        m_services.reset();
    }

    void startsOnTheFirstRunDateAndToday()
    {
        open();
        QCOMPARE(m_window->dxDateEdit1->date(), QDate(2024, 1, 2));
        QCOMPARE(m_window->dxDateEdit2->date(), QDate(2024, 5, 15));
        QCOMPARE(m_window->dxPickEdit1->currentText(), u"全部业务"_s);
    }

    // Inclusive bounds on the creation date; a record without a (living) type is listed all the
    // same; an empty completion flag is listed under "全部业务" only.
    void rangeAndChoice_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("titles");
        // 5/1 to 5/10 takes 11, 13, 14, 15 and 10 (created on 5/10, so the upper bound is
        // inclusive) and leaves out 12 (created on 5/11).
        QTest::newRow("all, ends on a record's day") << u"2024/5/1"_s << u"2024/5/10"_s << u"全部业务"_s
                                                     << QStringList{u"年度画册"_s, u"未填结案"_s, u"没有类型"_s,
                                                                    u"类型已删"_s, u"站台灯箱"_s};
        // From 5/10 the list holds only 10 and 12 (5/10 and 5/11), so the lower bound is inclusive
        // too.
        QTest::newRow("all, starts on a record's day") << u"2024/5/10"_s << u"2024/5/15"_s << u"全部业务"_s
                                                       << QStringList{u"开业庆典"_s, u"站台灯箱"_s};
        // 11 is left out because its flag is 1, and 15 because its flag is NULL. 13 and 14 stay
        // although they have no living type.
        QTest::newRow("unfinished") << u"2024/5/1"_s << u"2024/5/15"_s << u"未完成业务"_s
                                    << QStringList{u"开业庆典"_s, u"站台灯箱"_s, u"没有类型"_s, u"类型已删"_s};
        QTest::newRow("finished") << u"2024/5/1"_s << u"2024/5/15"_s << u"已完成业务"_s << QStringList{u"年度画册"_s};
        // A start later than the end gives an empty list and no message, as checked just below.
        QTest::newRow("start after end") << u"2024/5/15"_s << u"2024/5/1"_s << u"全部业务"_s << QStringList{};
    }
    void rangeAndChoice()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, choice);
        QFETCH(QStringList, titles);
        titles.sort();
        open();
        refresh(from, to, choice);
        // No message box may appear. On failure the first message's text is printed.
        QVERIFY2(shown().isEmpty(), qPrintable(shown().value(0).text));
        QCOMPARE(listedTitles(), titles);
        // The count label follows the number of listed records, for example "业务总数:5" for the first
        // row.
        QCOMPARE(m_window->bnum->text(), u"业务总数:%1"_s.arg(titles.size()));
        // After a refresh the data module's scroll sync must not be left paused.
        QVERIFY(!m_dm->scrollSyncPaused());
        // Sorted by customer.
        QStringList customers;
        const db::Query &q = *m_dm->QryOperateList;
        for (int r = 0; r < q.viewRowCount(); ++r)
            customers << q.rowValue(r, q.fieldIndex(u"CustName_S"_s)).toString();
        QStringList sorted = customers;
        sorted.sort();
        QCOMPARE(customers, sorted);
    }

    // "刷新" opens the list at its top row as shown, wherever the cursor stood before.
    void refreshOpensAtTheFirstRow()
    {
        open();
        refresh(u"2024/5/1"_s, u"2024/5/15"_s);
        // Moves the grid's cursor to its last row. The check below confirms that the query then
        // stands on a row other than the first one shown.
        const QModelIndex last = grid()->view()->model()->index(grid()->view()->model()->rowCount() - 1, ColTitle);
        grid()->view()->setCurrentIndex(last);
        QVERIFY(m_dm->QryOperateList->recNo() != grid()->datasetRowsInViewOrder().first());
        refresh(u"2024/5/1"_s, u"2024/5/15"_s);
        // After the second refresh both the view cursor and the query's record stand on the first
        // shown row.
        QCOMPARE(grid()->view()->currentIndex().row(), 0);
        QCOMPARE(m_dm->QryOperateList->recNo(), grid()->datasetRowsInViewOrder().first());
    }

    void completedRecordMovesToTheFinishedList()
    {
        open();
        refresh(u"2024/5/1"_s, u"2024/5/15"_s, u"已完成业务"_s);
        QVERIFY(!listedTitles().contains(u"站台灯箱"_s));
        // Completed on the business page.
        m_dm->tlbCust->open();
        QVERIFY(m_dm->tlbCust->locate(u"CustNo"_s, 1));
        m_dm->tlbOperates->open();
        QVERIFY(m_dm->tlbOperates->locate(u"OperateNO"_s, 10));
        m_dm->tlbOperates->edit();
        m_dm->tlbOperates->field(u"EndOperate"_s).setValue(true);
        m_dm->tlbOperates->post();

        // A second press reuses the range and choice already in the boxes, and the edited record
        // now qualifies as finished.
        click("FlatButton1");
        QVERIFY(listedTitles().contains(u"站台灯箱"_s));
        refresh(u"2024/5/1"_s, u"2024/5/15"_s, u"未完成业务"_s);
        // 站台灯箱 has now left the unfinished list too.
        QCOMPARE(listedTitles(), (QStringList{u"开业庆典"_s, u"没有类型"_s, u"类型已删"_s}));
    }

    // Grouped by type, each group sums the contract amounts and the expected gross profits; the
    // records without a type have a group of their own.
    void groupedByTypeShowsBothSums()
    {
        open();
        refresh(u"2024/5/1"_s, u"2024/5/15"_s);
        // Grouping by the type column makes the grouped model give one header text per type,
        // including the sums.
        grid()->groupBy(ColType);
        widgets::GroupedGridModel *model = grid()->groupModel();
        QStringList groups;
        for (const QModelIndex &g : model->groupIndexes())
            groups << model->groupText(g);
        // Sorting by code unit puts "电视…" before "立柱…" before "（未分类）", which fixes the indexes
        // used below.
        groups.sort();
        QCOMPARE(groups.size(), 3);
        // Records 11 and 15: 500 + 900 = 1,400 goal, and 100 + 90 = 190 from PaymentAmount.
        QVERIFY2(groups[0].startsWith(u"业务类型：电视广告-媒体广告"_s) && groups[0].contains(u"(合同金额合计=￥1,400)"_s)
                     && groups[0].contains(u"(预计毛利合计=￥190)"_s),
                 qPrintable(groups[0]));
        // Records 10 and 12: 1000 + 300 = 1,300, and 200 + 50 = 250.
        QVERIFY2(groups[1].startsWith(u"业务类型：立柱广告-户外广告"_s) && groups[1].contains(u"(合同金额合计=￥1,300)"_s)
                     && groups[1].contains(u"(预计毛利合计=￥250)"_s),
                 qPrintable(groups[1]));
        // Records 13 (NULL type) and 14 (type 99) share one group: 700 + 800 = 1,500, and 70 + 80
        // = 150.
        QVERIFY2(groups[2].startsWith(u"业务类型：（未分类）"_s) && groups[2].contains(u"(合同金额合计=￥1,500)"_s)
                     && groups[2].contains(u"(预计毛利合计=￥150)"_s),
                 qPrintable(groups[2]));
    }

    // The grid shows the row's folder in the attachment panel; the double click opens the row's own
    // record, also when another customer has the same short name.
    void doubleClickOpensTheRowsRecord()
    {
        QStringList panel;
        // Collects every folder handed to the attachment panel instead of showing it. Returning
        // true reports the panel as pointed.
        m_dm->hooks.pointAttachmentPanel = [&panel](const QString &folder) {
            panel << folder;
            return true;
        };
        open();
        refresh(u"2024/5/1"_s, u"2024/5/15"_s);
        // businessOpened carries the customer's short name and creation date, checked below.
        QSignalSpy opened(m_window.get(), &TfrmOperateList::businessOpened);
        doubleClickTitle(u"年度画册"_s);
        QVERIFY2(shown().isEmpty(), qPrintable(shown().value(0).text));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toString(), u"华信"_s);
        // Customer 2 was created on 2023-02-06; customer 1, with the same short name, on
        // 2023-01-05. The date shows which customer was opened.
        QCOMPARE(opened[0][1].toString(), u"2023/2/6"_s);
        QCOMPARE(m_dm->tlbCust->field(u"CustNo"_s).asInteger(), 2);
        QCOMPARE(m_dm->tlbOperates->field(u"OperateNO"_s).asInteger(), 11);
        // Opening a record also leaves the item and linkman tables active.
        QVERIFY(m_dm->tlbOperateItems->isActive() && m_dm->tlbLinkman->isActive());
        // The stored path "华信2\年度画册" reaches the panel under AccessoryRoot with a forward slash.
        QCOMPARE(panel.last(), datamodule::AccessoryRoot + u"华信2/年度画册"_s);
        QVERIFY(!m_dm->scrollSyncPaused());

        // The second double click must switch to customer 1, even though the short name stays
        // "华信".
        doubleClickTitle(u"站台灯箱"_s);
        QCOMPARE(m_dm->tlbCust->field(u"CustNo"_s).asInteger(), 1);
        QCOMPARE(m_dm->tlbOperates->field(u"OperateNO"_s).asInteger(), 10);
    }

    void recordDeletedSinceTheRefresh()
    {
        open();
        refresh(u"2024/5/1"_s, u"2024/5/15"_s);
        // Deletes behind the list's back, so the grid still shows the row but the record is gone.
        m_folder->exec(u"DELETE FROM Operates WHERE OperateNO = 12"_s);
        QSignalSpy opened(m_window.get(), &TfrmOperateList::businessOpened);
        doubleClickTitle(u"开业庆典"_s);
        // Exactly one warning box is shown, with this text and title.
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown()[0].text, u"对不起，当前没有业务内容！"_s);
        QCOMPARE(shown()[0].title, u"系统提示"_s);
        QCOMPARE(shown()[0].icon, sys::Icon::Warning);
        QCOMPARE(opened.size(), 1); // the pages are shown all the same, on the customer
        QCOMPARE(m_dm->tlbCust->field(u"CustNo"_s).asInteger(), 3);
    }

    // "打印" refreshes, then prints with the choice's template and the two dates.
    void printLoadsTheChoicesTemplate_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("listed");
        QTest::newRow("all") << u"全部业务"_s << u"<h1>业务列表（全部业务）</h1>"_s << u"年度画册"_s;
        QTest::newRow("unfinished") << u"未完成业务"_s << u"<h1>未完成业务列表</h1>"_s << u"站台灯箱"_s;
        QTest::newRow("finished") << u"已完成业务"_s << u"<h1>已完成业务列表</h1>"_s << u"年度画册"_s;
    }
    void printLoadsTheChoicesTemplate()
    {
        QFETCH(QString, choice);
        QFETCH(QString, heading);
        QFETCH(QString, listed);
        // Copies the three report templates from the source tree, found through CRM_SOURCE_DIR,
        // into the program folder's data/Report.
        QVERIFY(QDir().mkpath(m_folder->path(u"data/Report"_s)));
        for (const QString name : {u"OperateListAll.frf"_s, u"OperateListIsEndOn.frf"_s, u"OperateListIsEndOff.frf"_s})
            QVERIFY(QFile::copy(qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data/Report/"_s + name,
                                m_folder->path(u"data/Report/"_s + name)));
        QStringList previews;
        // Collects the rendered HTML instead of opening a preview. The static hook is cleared
        // after printing because it refers to the local previews list.
        report::ReportEngine::setPreviewHook(
            [&previews](report::ReportEngine &e, report::PreparedReport &) { previews << e.renderHtml(); });
        report::ReportEngine engine;
        datamodule::PrintDispatch dispatch(engine);
        open();
        // Registers the window's print step under the tab name that dispatch.print is called with.
        m_window->registerPrintStep(dispatch, u"dxTSOperateList"_s);
        // Only the start date is set; the end date stays at today, so the heading reads "2024/5/1
        // 至 2024/5/15".
        m_window->dxDateEdit1->setText(u"2024/5/1"_s);
        m_window->dxPickEdit1->setText(choice);
        dispatch.print(u"dxTSOperateList"_s, *m_dm);
        report::ReportEngine::setPreviewHook({});

        QCOMPARE(previews.size(), 1);
        QVERIFY2(previews[0].contains(heading), qPrintable(previews[0]));
        QVERIFY2(previews[0].contains(u"2024/5/1 至 2024/5/15"_s), qPrintable(previews[0]));
        // The listed title shows the report ran on refreshed data: 站台灯箱 is unfinished, and 年度画册 is
        // finished and so also appears under all.
        QVERIFY2(previews[0].contains(listed), qPrintable(previews[0]));
    }
};

QTEST_MAIN(TestOperateList)
#include "tst_operatelist.moc"
