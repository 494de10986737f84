// The customer list: building the work table, the grouped grid over it, and opening a customer.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "customers/CustListBuilder.h"
#include "platform/widgets/GroupedGrid.h"
#include "platform/widgets/GroupedGridModel.h"
#include "platform/widgets/GroupedGridPanel.h"
#include "customers/TfrmCustList.h"
#include "platform/db/Query.h"
#include "platform/widgets/DatasetModel.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "datamodule/PrintDispatch.h"
#include "PrintCapture.h"

#include <QHeaderView>
#include <QLockFile>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

using namespace Qt::StringLiterals;
using widgets::GroupedGrid;
using widgets::GroupedGridModel;
using customers::TfrmCustList;

namespace {

// One customer row for addCustomer, filled by brace initializers in field order; consult defaults
// to false, so most initializers leave it out and the row is stored with IsConsult 0.
struct Customer
{
    int no;
    QString name;
    // listRowOf turns this text into a QDate with Qt::ISODate to compare it with the work table's
    // dates, so a value in any other form never matches there.
    QString created; // ISO date
    QString level;
    QString district;
    bool consult = false;
};

// Columns of the list's grid.
enum Column { ColNo, ColName, ColCount, ColSum, ColLevel, ColCreated, ColDistrict, ColConsult };

} // namespace

// Each private slot gets fresh fake services, a fresh temporary program folder and a fresh data
// module from init(), and loses them again in cleanup(), so no test sees another's rows or hooks.
class TestCustList : public QObject
{
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    // The temporary program folder holding the database; exec() and scalar() run SQL on it
    // directly, past the data module, to set up rows or to read the work table back.
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<datamodule::TDMOrvane> m_dm;
    // Created only by open(), so a slot that never calls open() or build() has no window.
    std::unique_ptr<TfrmCustList> m_window;
    // build() clears this after its own build, so a test's assertions see only the moves that
    // follow; the last entry counts as the panel's current folder.
    QStringList m_panelMoves; // every folder the attachment panel was pointed at
    // The last caption the data module passed to the setMainCaption hook installed in init().
    QString m_caption;

    // Both the short name and AccessoryPath take %2, so each customer's accessory path is its own
    // name.
    void addCustomer(const Customer &c)
    {
        // QString::arg fills the lowest remaining marker: arg(c.no) fills %1, the four-string arg
        // fills %2 to %5 (both %2 get the name), and the last arg fills %6 with 1 or 0.
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S, CreateTime, CustLevel, CustDistdb, IsConsult, AccessoryPath) "
                       "VALUES (%1, '%2', '%3', '%4', '%5', %6, '%2')"_s
                           .arg(c.no)
                           .arg(c.name, c.created, c.level, c.district)
                           .arg(c.consult ? 1 : 0));
    }
    // The amount goes into the SQL unquoted, so passing "NULL" stores a missing amount rather than
    // text; every business gets the same CreateTime.
    void addBusiness(int custNo, const QString &title, const QString &amount)
    {
        m_folder->exec(u"INSERT INTO Operates (CustNo, OperateTitle, GoalAmount, CreateTime) VALUES (%1, '%2', %3, '2024-04-01')"_s
                           .arg(custNo)
                           .arg(title, amount));
    }
    // Builds the window on the shared data module, shows it and waits until it is active, since
    // later clicks, key presses and the focus check need an active window. A failing QVERIFY here
    // returns from this helper only; the slot is already marked failed.
    void open()
    {
        m_window = std::make_unique<TfrmCustList>(*m_dm);
        // A fixed size keeps the view's layout, and so the visual rectangles used for clicks, the
        // same on every run.
        m_window->resize(900, 560);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // Opens and builds, then forgets the panel moves the build itself made, so later checks of
    // m_panelMoves see only what the test does.
    void build()
    {
        open();
        QVERIFY(m_window->buildList());
        m_panelMoves.clear();
    }
    // The grouped grid is the window's member frm; view() and groupModel() are read through it.
    GroupedGrid *grid() const { return m_window->frm; }
    QTreeView *view() const { return grid()->view(); }
    GroupedGridModel *model() const { return grid()->groupModel(); }
    // The work table the grid shows; valid only while m_dm lives, since it is dereferenced without
    // a check.
    db::Table &list() const { return *m_dm->tlbCustList; }
    // Texts of one column down the ungrouped grid, in view order.
    QStringList columnTexts(int column) const
    {
        QStringList texts;
        // Reads top-level rows only; once grouping is on, these would be group rows, so the helper
        // is meant for the ungrouped grid.
        for (int r = 0; r < model()->rowCount(); ++r)
            texts << model()->index(r, column).data().toString();
        return texts;
    }
    // Scans the work table in its view order and returns the first row with that name and, when
    // created is given, that date; -1 when nothing matches. With two rows named "张三律所" and no
    // date, the first one in view order wins.
    int listRowOf(const QString &name, const QString &created = {}) const
    {
        for (int r = 0; r < list().viewRowCount(); ++r) {
            // Column positions are looked up by field name so that row values can be read by
            // index.
            const int nameField = list().fieldIndex(u"CustName_S"_s), dateField = list().fieldIndex(u"CreateTime"_s);
            // The date is compared as a QDate, so "2024-02-01" matches a stored creation date
            // however it is held.
            if (list().rowValue(r, nameField).toString() == name
                && (created.isEmpty() || list().rowValue(r, dateField).toDate() == QDate::fromString(created, Qt::ISODate)))
                return r;
        }
        return -1;
    }
    // Takes a dataset row, not a view row: after sorting or grouping the two differ, so viewIndex
    // maps it into the name column before the row is scrolled into view and clicked at its centre.
    void clickRow(int datasetRow, bool twice = false)
    {
        const QModelIndex index = grid()->viewIndex(datasetRow, ColName);
        QVERIFY(index.isValid());
        view()->scrollTo(index);
        const QPoint at = view()->visualRect(index).center();
        if (twice) {
            // As the system delivers one: press, release, double click, release.
            QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, at);
        }
        else
            QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
    }
    // Simulates dragging a header onto the group panel: the mime data from columnMimeData goes to
    // the panel in a drag-enter and then a drop event, aimed at a point 10 px inside its right
    // edge and halfway down.
    void dropHeaderOnPanel(int column)
    {
        widgets::GroupedGridPanel *panel = grid()->groupPanel();
        // No QDrag takes ownership here, so the unique_ptr keeps the mime data alive until both
        // events have been sent and frees it on return.
        std::unique_ptr<QMimeData> data(widgets::GroupedGridPanel::columnMimeData(column));
        const QPoint at(panel->width() - 10, panel->height() / 2);
        // The drop goes to the widget that accepted the drag's entry.
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &drop);
        QVERIFY(drop.isAccepted());
    }
    // Builds the header's context menu for a column (-1 for the menu's column-free actions), finds
    // the action by object name, requires it to be enabled and triggers it without showing the
    // menu; the menu is deleted on return.
    void triggerHeaderMenu(int column, const QString &actionName)
    {
        std::unique_ptr<QMenu> menu(grid()->createHeaderMenu(column));
        auto *action = menu->findChild<QAction *>(actionName);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
    }
    // Saves a screenshot under the given file name in the folder named by CRM_GRAB_DIR, and does
    // nothing when that variable is empty or unset.
    void grab(const QString &name)
    {
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
            QVERIFY(m_window->grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(name)));
    }

private slots:
    // Runs before every test slot. AppPath and AccessoryRoot are global to the data module and are
    // set before TDMOrvane is built, so the module is created with the temporary folder in place.
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        datamodule::AppPath = m_folder->appPath();
        // Joined as plain strings: the accessory root is the app path followed directly by
        // "Accessory/".
        datamodule::AccessoryRoot = datamodule::AppPath + u"Accessory/"_s;
        m_dm = std::make_unique<datamodule::TDMOrvane>();
        m_panelMoves.clear();
        // Replaces the real attachment panel: each folder the data module points it at is
        // recorded, and the move always reports success.
        m_dm->hooks.pointAttachmentPanel = [this](const QString &folder) {
            m_panelMoves << folder;
            return true;
        };
        // The panel's current path is the last recorded move; with no moves, value(-1) gives an
        // empty string.
        m_dm->hooks.attachmentPanelPath = [this] { return m_panelMoves.value(m_panelMoves.size() - 1); };
        m_dm->hooks.setMainCaption = [this](const QString &caption) { m_caption = caption; };
    }
    // Torn down in reverse of dependence: the window uses the data module, the module uses the
    // folder's database, and the fake services go last.
    void cleanup()
    {
        m_window.reset();
        m_dm.reset();
        m_folder.reset();
        m_services.reset();
    }

    // Numbers follow the creation date (newest first), the grid starts sorted by short name,
    // and customers without business show 0 and ￥0.
    void buildsCountsAndSums()
    {
        addCustomer({1, u"华信广告"_s, u"2024-03-01"_s, u"VIP客户"_s, u"北京"_s, true});
        addCustomer({2, u"新月翻译"_s, u"2024-05-10"_s, u"普通客户"_s, u"上海"_s});
        addCustomer({3, u"蓝海网络"_s, u"2023-12-20"_s, u"潜在客户"_s, u"广州"_s});
        addBusiness(1, u"年度画册"_s, u"120000"_s);
        addBusiness(1, u"展会搭建"_s, u"80000.5"_s);
        // Passed as the SQL keyword, so this business has no goal amount at all.
        addBusiness(3, u"官网改版"_s, u"NULL"_s); // no amount yet
        open();
        QVERIFY(m_window->buildList());

        // Reads the work table back ordered by No. Numbers go by creation date, newest first: 新月翻译
        // (2024-05-10) is 1, 华信广告 (2024-03-01) is 2, 蓝海网络 (2023-12-20) is 3. Sums: 120000 +
        // 80000.5 = 200000.5; a lone NULL amount and no business at all both give 0.
        QCOMPARE(m_folder->scalar(u"SELECT group_concat(CAST(No AS INTEGER) || ':' || CustName_S || ':' || CAST(OperateCount AS INTEGER) || ':' || SumGoalAmount, ' | ') "
                                  "FROM (SELECT * FROM TempCustList ORDER BY No)"_s)
                     .toString(),
                 u"1:新月翻译:0:0 | 2:华信广告:2:200000.5 | 3:蓝海网络:1:0"_s);
        QCOMPARE(columnTexts(ColName), (QStringList{u"华信广告"_s, u"蓝海网络"_s, u"新月翻译"_s}));
        QCOMPARE(columnTexts(ColNo), (QStringList{u"2"_s, u"3"_s, u"1"_s}));
        QCOMPARE(columnTexts(ColCount), (QStringList{u"2"_s, u"1"_s, u"0"_s}));
        // The sum is shown in whole yuan with grouping, so 200000.5 appears as ￥200,001.
        QCOMPARE(columnTexts(ColSum), (QStringList{u"￥200,001"_s, u"￥0"_s, u"￥0"_s}));
        // Dates are shown as year/month/day without leading zeros.
        QCOMPARE(columnTexts(ColCreated), (QStringList{u"2024/3/1"_s, u"2023/12/20"_s, u"2024/5/10"_s}));
        QStringList headers;
        for (int c = 0; c < model()->columnCount(); ++c)
            headers << model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{u"序号"_s, u"客户简称"_s, u"业务数量"_s, u"合同总额"_s, u"客户级别"_s, u"建档日期"_s,
                                       u"客户区域"_s, u"顾问单位"_s}));

        // The list stands on its top row as shown (华信广告, number 2), and the panel shows that
        // customer's folder.
        QCOMPARE(list().field(u"No"_s).asInteger(), 2);
        // The view's current cell is the work table's current record, mapped into the number
        // column.
        QCOMPARE(view()->currentIndex(), grid()->viewIndex(list().recNo(), ColNo));
        QCOMPARE(m_panelMoves.value(m_panelMoves.size() - 1), datamodule::AccessoryRoot + u"华信广告"_s);
        QCOMPARE(m_caption, u"Kelvor中小企业客户管理－附件夹路径："_s + datamodule::AccessoryRoot + u"华信广告"_s);
        // Scroll syncing is paused while the build runs and must be running again after it.
        QVERIFY(!m_dm->scrollSyncPaused());
        QVERIFY(grid()->view()->hasFocus());
        // The list query is closed once its figures are in the work table, which the report uses.
        QVERIFY(!m_dm->QryCustList->isActive());
        QCOMPARE(m_window->reportDataset(), m_dm->tlbCustList);

        // A click on "序号" restores the creation order; a second click reverses it.
        QHeaderView *header = view()->header();
        // The centre of the number column's header section, in the header viewport's coordinates.
        const QPoint noHeader(header->sectionViewportPosition(ColNo) + header->sectionSize(ColNo) / 2, header->height() / 2);
        // The first click sorts by No ascending (新月翻译 1, 华信广告 2, 蓝海网络 3); the second click below
        // turns it to 3, 2, 1.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, noHeader);
        QCOMPARE(columnTexts(ColName), (QStringList{u"新月翻译"_s, u"华信广告"_s, u"蓝海网络"_s}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, noHeader);
        QCOMPARE(columnTexts(ColNo), (QStringList{u"3"_s, u"2"_s, u"1"_s}));

        // A snapshot: a customer added afterwards appears with the next build only.
        addCustomer({4, u"远航物流"_s, u"2024-05-12"_s, u"普通客户"_s, u"天津"_s});
        // The grid still has three rows after the insert, because it shows the work table built
        // earlier.
        QCOMPARE(model()->rowCount(), 3);
        QVERIFY(m_window->buildList());
        QCOMPARE(model()->rowCount(), 4);
        QVERIFY(columnTexts(ColName).contains(u"远航物流"_s));
        // After a rebuild the current record is again the top row as sorted.
        QCOMPARE(list().field(u"CustName_S"_s).asString(), columnTexts(ColName).first()); // the top row as sorted
    }

    // The work table holds the figures of the data module's QryCustList, row for row: customers
    // agreeing in all six grouped fields fall into one row, others stay apart.
    void listHoldsTheListQuerysFigures()
    {
        addCustomer({1, u"华信广告"_s, u"2024-03-01"_s, u"VIP客户"_s, u"北京"_s, true});
        // Customers 1 and 2 agree in all six grouped fields, so they make one row; customer 3
        // differs only in its date and stays apart.
        addCustomer({2, u"华信广告"_s, u"2024-03-01"_s, u"VIP客户"_s, u"北京"_s, true}); // the same in all six
        addCustomer({3, u"华信广告"_s, u"2022-08-08"_s, u"VIP客户"_s, u"北京"_s, true});
        addCustomer({4, u"新月翻译"_s, u"2024-05-10"_s, u"普通客户"_s, u"上海"_s});
        addCustomer({5, u"蓝海网络"_s, u"2023-12-20"_s, u"潜在客户"_s, u"广州"_s});
        // Customer 5 gets NULL level and district to check that empty grouped fields still come
        // out the same as in the query.
        m_folder->exec(u"UPDATE Customers SET CustDistdb = NULL, CustLevel = NULL WHERE CustNo = 5"_s);
        addBusiness(1, u"年度画册"_s, u"120000"_s);
        addBusiness(2, u"展会搭建"_s, u"80000"_s);
        addBusiness(2, u"户外广告"_s, u"1500.25"_s);
        addBusiness(3, u"宣传单"_s, u"900"_s);
        addBusiness(5, u"官网改版"_s, u"NULL"_s);
        build();

        db::Query &query = *m_dm->QryCustList;
        // The query is opened here only to compare against; the build left it closed.
        query.open();
        QCOMPARE(list().recordCount(), query.recordCount());
        // Five customers give four rows, because 1 and 2 merge.
        QCOMPARE(list().recordCount(), 4);
        for (query.first(); !query.eof(); query.next()) {
            // Numbers are the query's positions counted from 1, so the query's first row is No 1.
            const int no = query.recNo() + 1;
            QVERIFY(list().locate(u"No"_s, no));
            for (const QString &f : {u"CustName_S"_s, u"CreateTime"_s, u"CustLevel"_s, u"IsConsult"_s, u"custdistdb"_s, u"AccessoryPath"_s})
                QCOMPARE(list().field(f).asString(), query.field(f).asString());
            QCOMPARE(list().field(u"OperateCount"_s).asInteger(), query.field(u"OperateCount"_s).asInteger());
            // A sum of nothing known is shown as 0 (the query leaves it empty).
            QCOMPARE(list().field(u"SumGoalAmount"_s).asFloat(), query.field(u"SumGoalAmount"_s).asFloat());
        }
        // The merged row is No 2 (the second newest date): one business from customer 1 and two
        // from customer 2 give 3, and 120000 + 80000 + 1500.25 gives 201500.25.
        QVERIFY(list().locate(u"No"_s, 2));
        QCOMPARE(list().field(u"OperateCount"_s).asInteger(), 3);
        QCOMPARE(list().field(u"SumGoalAmount"_s).asFloat(), 201500.25);
    }

    // With no customers the build still succeeds, the panel is pointed once at the accessory root
    // itself, and no message is shown.
    void emptyDatabaseGivesAnEmptyList()
    {
        open();
        QVERIFY(m_window->buildList());
        QCOMPARE(list().recordCount(), 0);
        QCOMPARE(model()->rowCount(), 0);
        QCOMPARE(m_panelMoves, QStringList{datamodule::AccessoryRoot});
        QVERIFY(m_services->messages.shown.isEmpty());
    }

    // The marker is clear again however the build ends, and a failed build keeps the last list.
    void failedBuildClearsTheMarker_data()
    {
        // Names the way the build is made to fail; the second half of the test checks both alike.
        QTest::addColumn<QString>("failure");
        QTest::newRow("work table held by another program") << u"lock"_s;
        QTest::newRow("filling fails") << u"insert"_s;
    }
    void failedBuildClearsTheMarker()
    {
        QFETCH(QString, failure);
        addCustomer({1, u"华信广告"_s, u"2024-03-01"_s, u"VIP客户"_s, u"北京"_s});
        // A first good build leaves only 华信广告 in the work table; the customer added next would
        // appear only if a rebuild succeeded.
        build();
        addCustomer({2, u"新月翻译"_s, u"2024-05-10"_s, u"普通客户"_s, u"上海"_s});
        std::unique_ptr<QLockFile> otherProgram;
        if (failure == u"lock"_s) {
            // The work table is closed and its lock file taken by a separate QLockFile, as another
            // program holding it would; tryLock(0) does not wait.
            list().close();
            otherProgram = std::make_unique<QLockFile>(m_folder->path(u"data/TempCustList.lck"_s));
            QVERIFY(otherProgram->tryLock(0));
        } else {
            // Every insert into the work table now aborts with the trigger's message, so the build
            // fails while filling.
            m_folder->exec(u"CREATE TRIGGER full BEFORE INSERT ON TempCustList BEGIN SELECT RAISE(ABORT, '磁盘已满'); END"_s);
        }

        QVERIFY(!m_window->buildList());
        QVERIFY(!m_dm->scrollSyncPaused());
        // Exactly one critical message, whose text names the cause: "独占" for the lock, or the
        // trigger's own message for the insert.
        QCOMPARE(m_services->messages.shown.size(), 1);
        QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Critical);
        QVERIFY2(m_services->messages.shown[0].text.contains(failure == u"lock"_s ? u"独占"_s : u"磁盘已满"_s),
                 qPrintable(m_services->messages.shown[0].text));
        // The failed build leaves the earlier list as it was: only 华信广告.
        QCOMPARE(m_folder->scalar(u"SELECT group_concat(CustName_S) FROM TempCustList"_s).toString(), u"华信广告"_s);

        // Scrolling the list moves the panel again.
        otherProgram.reset();
        // Once the lock is gone, reopening and moving in the work table must point the panel
        // again, showing that scroll sync was resumed after the failure.
        list().open();
        list().last();
        QCOMPARE(m_panelMoves.value(m_panelMoves.size() - 1), datamodule::AccessoryRoot + u"华信广告"_s);
    }

    // A click, or a move with the keyboard, points the attachment panel at the row's folder.
    void rowMovesFollowTheAttachmentPanel()
    {
        addCustomer({1, u"华信广告"_s, u"2024-03-01"_s, u"VIP客户"_s, u"北京"_s});
        addCustomer({2, u"新月翻译"_s, u"2024-05-10"_s, u"普通客户"_s, u"上海"_s});
        addCustomer({3, u"蓝海网络"_s, u"2023-12-20"_s, u"潜在客户"_s, u"广州"_s});
        build();

        // A click moves the work table's cursor and the panel to that row.
        clickRow(listRowOf(u"华信广告"_s));
        QCOMPARE(list().field(u"CustName_S"_s).asString(), u"华信广告"_s);
        QCOMPARE(m_panelMoves.value(m_panelMoves.size() - 1), datamodule::AccessoryRoot + u"华信广告"_s);

        // The grid starts sorted by short name (华信广告, 蓝海网络, 新月翻译), so Down goes from 华信广告 to 蓝海网络.
        QTest::keyClick(view(), Qt::Key_Down); // next by short name
        QCOMPARE(list().field(u"CustName_S"_s).asString(), u"蓝海网络"_s);
        QCOMPARE(m_panelMoves.value(m_panelMoves.size() - 1), datamodule::AccessoryRoot + u"蓝海网络"_s);

        // A click on the row already current brings the panel back from wherever it went.
        m_panelMoves << u"/elsewhere"_s;
        clickRow(list().recNo());
        QCOMPARE(m_panelMoves.value(m_panelMoves.size() - 1), datamodule::AccessoryRoot + u"蓝海网络"_s);
    }

    // A built list opens at its top row as shown (by short name), not at the newest customer
    // the query put first, and the panel follows that row.
    void listOpensAtItsFirstRow()
    {
        addCustomer({1, u"华信广告"_s, u"2024-03-01"_s, u"VIP客户"_s, u"北京"_s});
        addCustomer({2, u"新月翻译"_s, u"2024-05-10"_s, u"普通客户"_s, u"上海"_s});
        addCustomer({3, u"蓝海网络"_s, u"2023-12-20"_s, u"潜在客户"_s, u"广州"_s});
        open();
        QVERIFY(m_window->buildList());
        // The query puts the newest customer 新月翻译 first, but the view's row 0 under the name sort
        // is 华信广告.
        QCOMPARE(view()->currentIndex().row(), 0);
        QCOMPARE(list().field(u"CustName_S"_s).asString(), u"华信广告"_s);
        QCOMPARE(m_panelMoves.value(m_panelMoves.size() - 1), datamodule::AccessoryRoot + u"华信广告"_s);
    }

    // The print lists the customers in the order the grid shows them, whichever column the
    // user sorted by.
    void printFollowsTheOrderShown()
    {
        addCustomer({1, u"华信广告"_s, u"2024-03-01"_s, u"VIP客户"_s, u"北京"_s});
        addCustomer({2, u"新月翻译"_s, u"2024-05-10"_s, u"普通客户"_s, u"上海"_s});
        addCustomer({3, u"蓝海网络"_s, u"2023-12-20"_s, u"潜在客户"_s, u"广州"_s});
        build();
        // Installs the report template into the program folder; capture collects the HTML the
        // print produces.
        customers_test::installTemplate(u"CustList.frf"_s, u"CustList.frf"_s);
        customers_test::PrintCapture capture;
        report::ReportEngine engine;
        datamodule::PrintDispatch dispatch(engine);
        // The window's print step is registered under a name, and dispatch.print runs it by that
        // same name.
        m_window->registerPrintStep(dispatch, u"dxTSCustList"_s);
        // Prints, then orders the three names by where each first appears in the captured HTML; a
        // name that never appears gets index -1 and sorts first.
        const auto printedOrder = [&] {
            dispatch.print(u"dxTSCustList"_s, *m_dm);
            QStringList names;
            for (const QString &name : {u"华信广告"_s, u"新月翻译"_s, u"蓝海网络"_s})
                names << name;
            std::sort(names.begin(), names.end(),
                      [&](const QString &a, const QString &b) { return capture.html.indexOf(a) < capture.html.indexOf(b); });
            return names;
        };
        QCOMPARE(printedOrder(), columnTexts(ColName));
        QCOMPARE(printedOrder(), (QStringList{u"华信广告"_s, u"蓝海网络"_s, u"新月翻译"_s}));
        // Newest first: 新月翻译 (2024-05-10), 华信广告 (2024-03-01), 蓝海网络 (2023-12-20).
        grid()->sortBy(ColCreated, Qt::DescendingOrder);
        QCOMPARE(columnTexts(ColName), (QStringList{u"新月翻译"_s, u"华信广告"_s, u"蓝海网络"_s}));
        QCOMPARE(printedOrder(), columnTexts(ColName));
    }

    // Several customers of one name stay separate rows and group together with their sums.
    void groupsWithCountsAndSums()
    {
        addCustomer({1, u"张三律所"_s, u"2023-01-05"_s, u"VIP客户"_s, u"北京"_s});
        addCustomer({2, u"张三律所"_s, u"2024-02-01"_s, u"普通客户"_s, u"上海"_s});
        addCustomer({3, u"华信广告"_s, u"2024-03-01"_s, u"VIP客户"_s, u"北京"_s});
        addBusiness(1, u"合同审查"_s, u"3000"_s);
        addBusiness(2, u"法律顾问"_s, u"12000"_s);
        addBusiness(2, u"诉讼代理"_s, u"50000"_s);
        addBusiness(3, u"年度画册"_s, u"120000"_s);
        build();
        QCOMPARE(model()->rowCount(), 3);
        // Kept to check that the number column's width comes back after ungrouping.
        const int noWidth = view()->columnWidth(ColNo);
        view()->setColumnWidth(ColSum, 150); // widths the user sets stay through grouping

        dropHeaderOnPanel(ColName);
        QCOMPARE(model()->groupColumns(), QList<int>{ColName});
        // Grouping by name leaves two top-level rows, with the 张三律所 group second.
        QCOMPARE(model()->rowCount(), 2);
        const QModelIndex zhang = model()->index(1, 0);
        QVERIFY(model()->isGroup(zhang));
        // Two records; businesses 1 + 2 = 3; sums 3000 + 12000 + 50000 = 65000.
        QCOMPARE(model()->groupText(zhang), u"客户简称：张三律所（2 条记录，业务数量合计：3，合同总额合计：￥65,000）"_s);
        QCOMPARE(model()->rowCount(zhang), 2);
        QVERIFY(view()->isExpanded(zhang));
        QVERIFY(view()->isColumnHidden(ColName)); // the group row carries the name
        QCOMPARE(grid()->groupPanel()->chips().size(), 1);

        // A second level from the header's menu; the level groups sort and sum on their own.
        triggerHeaderMenu(ColLevel, u"actGroupBy"_s);
        QCOMPARE(model()->groupColumns(), (QList<int>{ColName, ColLevel}));
        const QModelIndex zhangByLevel = model()->index(1, 0);
        QCOMPARE(model()->rowCount(zhangByLevel), 2);
        // Inside 张三律所, the 普通客户 group is customer 2 alone: two businesses, 12000 + 50000 = 62000.
        QCOMPARE(model()->groupText(model()->index(0, 0, zhangByLevel)),
                 u"客户级别：普通客户（1 条记录，业务数量合计：2，合同总额合计：￥62,000）"_s);

        // Regrouped by level alone (Chinese collation puts Han before Latin); a click on the
        // chip flips the order of the groups.
        triggerHeaderMenu(-1, u"actUngroupAll"_s);
        // After ungrouping all, grouping is started again in code, by level only.
        grid()->groupBy(ColLevel);
        auto groupValues = [this] {
            QStringList values;
            for (int r = 0; r < model()->rowCount(); ++r)
                values << model()->groupValueText(model()->index(r, 0));
            return values;
        };
        QCOMPARE(groupValues(), (QStringList{u"普通客户"_s, u"VIP客户"_s}));
        // 普通客户 holds customer 2 only; VIP客户 holds customers 1 and 3, so its sum is 3000 + 120000 =
        // 123000.
        QCOMPARE(model()->groupRowCount(model()->index(0, 0)), 1);
        QCOMPARE(model()->groupSum(model()->index(1, 0), ColSum).toDouble(), 123000.0);
        auto *chipOrder = grid()->groupPanel()->findChild<QToolButton *>(u"groupChipOrder"_s);
        QVERIFY(chipOrder);
        QTest::mouseClick(chipOrder, Qt::LeftButton);
        QCOMPARE(groupValues(), (QStringList{u"VIP客户"_s, u"普通客户"_s}));

        // Collapsing stays through a re-sort; the current row follows the dataset cursor.
        view()->collapse(model()->index(0, 0));
        grid()->sortBy(ColSum, Qt::DescendingOrder);
        QVERIFY(!view()->isExpanded(model()->index(0, 0)));
        QVERIFY(view()->isExpanded(model()->index(1, 0)));
        QCOMPARE(model()->datasetRow(model()->index(0, 0, model()->index(0, 0))), listRowOf(u"华信广告"_s));
        // Moving the work table's cursor moves the view's current index to the same dataset row,
        // even inside a group.
        list().moveTo(listRowOf(u"张三律所"_s, u"2024-02-01"_s));
        QCOMPARE(model()->datasetRow(view()->currentIndex()), list().recNo());

        auto *remove = grid()->groupPanel()->findChild<QToolButton *>(u"groupChipRemove"_s);
        QVERIFY(remove);
        // Removing the last chip ends grouping: three rows again, the name column shown, and both
        // the default and the user-set widths kept.
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(model()->groupColumns().isEmpty());
        QCOMPARE(model()->rowCount(), 3);
        QVERIFY(!view()->isColumnHidden(ColName));
        QCOMPARE(view()->columnWidth(ColNo), noWidth);
        QCOMPARE(view()->columnWidth(ColSum), 150);
    }

    // The hidden check column "顾问单位" is shown from the header's menu.
    void hiddenConsultColumnCanBeShown()
    {
        addCustomer({1, u"华信广告"_s, u"2024-03-01"_s, u"VIP客户"_s, u"北京"_s, true});
        addCustomer({2, u"新月翻译"_s, u"2024-05-10"_s, u"普通客户"_s, u"上海"_s});
        build();
        // The consult column starts hidden; the header menu's action for it is named after its
        // field.
        QVERIFY(view()->isColumnHidden(ColConsult));
        triggerHeaderMenu(ColName, u"actShow_IsConsult"_s);
        QVERIFY(!view()->isColumnHidden(ColConsult));
        const QModelIndex cell = grid()->viewIndex(listRowOf(u"华信广告"_s), ColConsult);
        QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Grouped by the consult flag, the group shown first reads 否.
        grid()->groupBy(ColConsult);
        QCOMPARE(model()->groupValueText(model()->index(0, 0)), u"否"_s);
    }

    // A double click opens the customer of the row by its number, also the second of two of one
    // short name; a name changed in letter case only since the build still finds it.
    void doubleClickOpensTheCustomer_data()
    {
        QTest::addColumn<QString>("rowName");
        QTest::addColumn<QString>("rowCreated");
        // Empty means no rename; the row is then found and reported by its build-time name.
        QTest::addColumn<QString>("renameTo"); // the customer's name changed after the list was built
        QTest::addColumn<int>("openedNo");
        QTest::addColumn<QString>("openedCreated");
        // When false, the row is double-clicked instead.
        QTest::addColumn<bool>("byEnter"); // a click on the row, then Enter, instead of a double click
        QTest::newRow("only one of that name") << u"蓝海网络"_s << QString() << QString() << 3 << u"2023/12/20"_s << false;
        QTest::newRow("older of two of one name") << u"张三律所"_s << u"2023-01-05"_s << QString() << 1 << u"2023/1/5"_s << false;
        QTest::newRow("newer of two of one name") << u"张三律所"_s << u"2024-02-01"_s << QString() << 2 << u"2024/2/1"_s << false;
        // Built as "Delta设计" and renamed afterwards to "DELTA设计"; the signal must carry the new
        // name and the customer must still be found by number 4.
        QTest::newRow("letter case differs") << u"Delta设计"_s << QString() << u"DELTA设计"_s << 4 << u"2024/4/4"_s << false;
        QTest::newRow("Enter on the row") << u"蓝海网络"_s << QString() << QString() << 3 << u"2023/12/20"_s << true;
    }
    void doubleClickOpensTheCustomer()
    {
        QFETCH(QString, rowName);
        QFETCH(QString, rowCreated);
        QFETCH(QString, renameTo);
        QFETCH(int, openedNo);
        QFETCH(QString, openedCreated);
        QFETCH(bool, byEnter);
        addCustomer({1, u"张三律所"_s, u"2023-01-05"_s, u"VIP客户"_s, u"北京"_s});
        addCustomer({2, u"张三律所"_s, u"2024-02-01"_s, u"普通客户"_s, u"上海"_s});
        addCustomer({3, u"蓝海网络"_s, u"2023-12-20"_s, u"潜在客户"_s, u"广州"_s});
        addCustomer({4, u"Delta设计"_s, u"2024-04-04"_s, u"普通客户"_s, u"深圳"_s});
        // Only the customer expected to open gets a business, so the operates table showing "首单"
        // proves its details were loaded.
        addBusiness(openedNo, u"首单"_s, u"1000"_s);
        build();
        // Renames through the customer table and then moves its cursor to the first record, so
        // opening must locate customer 4 itself.
        if (!renameTo.isEmpty()) { // as the customer detail window does
            QVERIFY(m_dm->tlbCust->locate(u"CustNo"_s, 4));
            m_dm->tlbCust->edit();
            m_dm->tlbCust->field(u"CustName_S"_s).setValue(renameTo);
            m_dm->tlbCust->post();
            m_dm->tlbCust->first();
        }
        // The signal's first argument is the customer's current name, the second its creation date
        // as shown.
        QSignalSpy opened(m_window.get(), &TfrmCustList::customerOpened);

        // A double click, or for the Enter case a single click followed by Return.
        clickRow(listRowOf(rowName, rowCreated), !byEnter);
        if (byEnter)
            QTest::keyClick(view(), Qt::Key_Return);

        QCOMPARE(opened.size(), 1);
        const QString shown = renameTo.isEmpty() ? rowName : renameTo;
        QCOMPARE(opened[0][0].toString(), shown);
        QCOMPARE(opened[0][1].toString(), openedCreated);
        QCOMPARE(m_dm->tlbCust->field(u"CustNo"_s).asInteger(), openedNo);
        // Opening a customer activates all these detail tables; a failure names the table.
        for (db::Table *t : {m_dm->tlbLinkman, m_dm->tlbOperates, m_dm->tlbType, m_dm->tlbOrigin, m_dm->tlbEvolveType,
                             m_dm->tlbOperateItems, m_dm->tlbAlarm})
            QVERIFY2(t->isActive(), qPrintable(t->objectName()));
        QCOMPARE(m_dm->tlbOperates->field(u"OperateTitle"_s).asString(), u"首单"_s); // the details follow
        // The panel follows the row's name from the build, also when the customer was renamed
        // since.
        QCOMPARE(m_panelMoves.value(m_panelMoves.size() - 1), datamodule::AccessoryRoot + rowName);
        QVERIFY(m_services->messages.shown.isEmpty());
    }

    // A customer deleted after the list was built is not replaced by whichever one was current.
    void doubleClickOnAVanishedCustomerSaysSo()
    {
        addCustomer({1, u"华信广告"_s, u"2024-03-01"_s, u"VIP客户"_s, u"北京"_s});
        addCustomer({2, u"新月翻译"_s, u"2024-05-10"_s, u"普通客户"_s, u"上海"_s});
        build();
        // The customer table stands on customer 1 when customer 2 is deleted beneath it and
        // refreshed; the double click must leave it there and warn with the name.
        m_dm->tlbCust->open();
        m_dm->tlbCust->locate(u"CustNo"_s, 1);
        m_folder->exec(u"DELETE FROM Customers WHERE CustNo = 2"_s);
        m_dm->tlbCust->refresh();
        QSignalSpy opened(m_window.get(), &TfrmCustList::customerOpened);

        clickRow(listRowOf(u"新月翻译"_s), true);

        QCOMPARE(opened.size(), 0);
        QCOMPARE(m_dm->tlbCust->field(u"CustNo"_s).asInteger(), 1);
        QCOMPARE(m_services->messages.shown.size(), 1);
        QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Warning);
        QVERIFY(m_services->messages.shown[0].text.contains(u"新月翻译"_s));
    }

    // For a look at the list as users see it (CRM_GRAB_DIR=<folder>).
    void screenshotWithGrouping()
    {
        // Screenshots are taken only on request; otherwise the slot is skipped, not failed.
        if (qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
            QSKIP("set CRM_GRAB_DIR to save screenshots");
        const QList<Customer> office{
            {1, u"华信广告"_s, u"2023-03-01"_s, u"VIP客户"_s, u"北京"_s, true},
            {2, u"新月翻译"_s, u"2024-05-10"_s, u"普通客户"_s, u"上海"_s},
            {3, u"蓝海网络"_s, u"2023-12-20"_s, u"潜在客户"_s, u"广州"_s},
            {4, u"远航物流"_s, u"2022-07-18"_s, u"VIP客户"_s, u"天津"_s, true},
            {5, u"博文咨询"_s, u"2024-01-09"_s, u"普通客户"_s, u"北京"_s},
            {6, u"金桥会展"_s, u"2023-06-30"_s, u"VIP客户"_s, u"上海"_s},
            {7, u"万家装饰"_s, u"2024-02-14"_s, u"普通客户"_s, u"深圳"_s},
            {8, u"正信会计"_s, u"2022-11-02"_s, u"VIP客户"_s, u"北京"_s, true},
            {9, u"东方律所"_s, u"2023-09-12"_s, u"黑名单"_s, u"杭州"_s},
            {10, u"星河传媒"_s, u"2024-04-21"_s, u"潜在客户"_s, u"成都"_s},
            {11, u"张三律所"_s, u"2023-01-05"_s, u"普通客户"_s, u"北京"_s},
            {12, u"张三律所"_s, u"2024-03-11"_s, u"普通客户"_s, u"南京"_s},
        };
        for (const Customer &c : office)
            addCustomer(c);
        // Each entry is a customer number, business title and goal amount, passed to addBusiness.
        const QList<std::tuple<int, QString, QString>> deals{
            {1, u"年度画册"_s, u"120000"_s}, {1, u"展会搭建"_s, u"86000"_s},  {1, u"户外广告"_s, u"45500"_s},
            {2, u"合同翻译"_s, u"8800"_s},   {4, u"华东专线"_s, u"260000"_s}, {4, u"仓储外包"_s, u"98000"_s},
            {5, u"管理咨询"_s, u"30000"_s},  {6, u"春季展会"_s, u"150000"_s}, {7, u"办公室装修"_s, u"76000"_s},
            {8, u"年度审计"_s, u"42000"_s},  {8, u"税务筹划"_s, u"18000"_s},  {11, u"合同审查"_s, u"3000"_s},
            {12, u"法律顾问"_s, u"12000"_s}, {12, u"诉讼代理"_s, u"50000"_s},
        };
        for (const auto &[no, title, amount] : deals)
            addBusiness(no, title, amount);
        build();
        grab(u"frmCustList.png"_s);
        grid()->groupBy(ColLevel);
        // Groups by level and sorts by sum, descending, before the first group is collapsed for
        // the second screenshot.
        grid()->sortBy(ColSum, Qt::DescendingOrder);
        view()->collapse(model()->index(0, 0)); // 潜在客户
        grab(u"frmCustList-grouped.png"_s);
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn, with init() and cleanup()
// around each, and runs each slot once per row of its _data slot.
QTEST_MAIN(TestCustList)
#include "tst_custlist.moc"
