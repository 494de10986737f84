/*
 * Qt Test cases that drive DBGrid and GroupedGrid over a small Customers table kept in a temporary
 * folder. Each test builds its own Fixture, which opens the CRM alias, creates and fills the table
 * and opens a db::Table on it, then builds a grid from that table and a column layout. The tests
 * check the shown texts, column widths, sort order, editing, deletion and speed on a large table.
 * They also check the two-way link in which the dataset cursor selects a view row and a selected
 * row moves the cursor. Because a sorted view orders rows differently from the dataset, rows are
 * compared through datasetRow() rather than by raw view row. initTestCase sets the zh_CN locale
 * once, so every test sees its date and number formats and its pinyin order of names.
 */
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DatasetModel.h"
#include "platform/widgets/DatasetSortProxy.h"
#include "platform/widgets/GroupedGrid.h"
#include "FakeServices.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QTreeView>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using widgets::ColumnSpec;
using widgets::DBGrid;
using widgets::Sort;

namespace {

// One database per test: the members are built in order (folder, services, table) before the
// constructor body runs, and destroyed in reverse, so the temporary folder outlives the table and
// the connection that use it.
struct Fixture
{
    Fixture()
    {
        // dir.path() already exists here because dir is declared first and is built before this
        // body runs.
        db::Connection::openAlias(u"CRM"_s, dir.path());
        auto &c = db::Connection::get();
        // The rows cover the empty cases the tests rely on: 阿里 has no GoalAmount, and 王五 has
        // neither CreateTime nor Visits.
        c.exec(u"CREATE TABLE Customers(CustNo INTEGER PRIMARY KEY AUTOINCREMENT, CustName_S VARCHAR(10), "
               "CreateTime DATE, GoalAmount CURRENCY, IsConsult BOOLEAN, Visits INTEGER)"_s);
        // Code-point order of the names is 张 < 李 < 王 < 阿; their pinyin order the reverse.
        c.exec(u"INSERT INTO Customers VALUES(1, '张三', '2024-05-15', 1234.56, 1, 3), "
               "(2, '阿里', '2023-01-02', NULL, 0, 10), (3, '李四', '2024-01-01', -50, 0, 2), "
               "(4, '王五', NULL, 99.5, 1, NULL)"_s);
        // The table name must be set before open(); the grids are built on this already open
        // dataset.
        customers.setTableName(u"Customers"_s);
        customers.open();
    }
    // The table is closed before its alias, so no open dataset is left on a closed connection.
    ~Fixture()
    {
        customers.close();
        db::Connection::closeAlias();
    }

    // Declared first on purpose: see the note on construction order above.
    QTemporaryDir dir;
    // The tests read what the widgets showed from services.messages.shown, and queue the replies
    // to questions in services.messages.answers.
    fake::Services services;
    db::Table customers;
};

// Six columns in table order, so view column numbers match field numbers: 1 is the name, 2 the
// date, 3 the amount, 4 the hidden check column and 5 the visits. In the amount format the part
// before ';' is for positive values and the part after it for negative ones: 1234.56 shows as
// "￥1,235" and -50 as "-￥50".
widgets::ColumnLayout layout()
{
    return {
        {.caption = u"序号"_s, .field = u"CustNo"_s},
        {.caption = u"客户简称"_s, .field = u"CustName_S"_s},
        {.caption = u"建档日期"_s, .field = u"CreateTime"_s},
        {.caption = u"合同金额"_s, .field = u"GoalAmount"_s, .displayFormat = u"￥,0;-￥,0"_s},
        {.caption = u"顾问单位"_s, .field = u"IsConsult"_s, .visible = false},
        {.caption = u"来访"_s, .field = u"Visits"_s},
    };
}

// The names down the grid as the user sees them.
QStringList namesShown(const DBGrid &grid)
{
    // The names are read from view column 1, so they come in the view's (possibly sorted) order,
    // not in the dataset's.
    QStringList names;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        names << grid.model()->index(r, 1).data().toString();
    return names;
}

// visualRect gives viewport coordinates, which is why the click goes to viewport(). The row must
// be laid out on screen, or the rectangle is empty and the click misses.
void clickRow(DBGrid &grid, int viewRow)
{
    const QRect cell = grid.visualRect(grid.model()->index(viewRow, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

class TestWidgetsGrid : public QObject
{
    Q_OBJECT

private slots:
    // Every test runs with this locale, which gives dates such as "2024/5/15", group separators in
    // amounts and the pinyin order of names.
    void initTestCase() { QLocale::setDefault(QLocale(u"zh_CN"_s)); }

    void textsFollowTheLayout()
    {
        Fixture f;
        // The layout gives Visits no format, so the field's own format applies: 3 shows as "3次".
        f.customers.field(u"Visits"_s).setDisplayFormat(u"0次"_s); // the field's own format
        DBGrid grid(&f.customers, layout());
        const QAbstractItemModel *m = grid.model();
        QCOMPARE(m->columnCount(), 6); // hidden columns keep their positions
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), u"合同金额"_s);
        QVERIFY(grid.isColumnHidden(4));
        QVERIFY(!grid.isColumnHidden(3));
        QCOMPARE(m->index(0, 1).data().toString(), u"张三"_s);
        // A DATE is shown in the locale's short form: 2024-05-15 becomes "2024/5/15".
        QCOMPARE(m->index(0, 2).data().toString(), u"2024/5/15"_s);
        // The ",0" section rounds to whole units and groups thousands: 1234.56 gives "￥1,235".
        QCOMPARE(m->index(0, 3).data().toString(), u"￥1,235"_s);
        QCOMPARE(m->index(2, 3).data().toString(), u"-￥50"_s);
        // A null amount shows no text at all, not a formatted zero.
        QCOMPARE(m->index(1, 3).data().toString(), QString()); // null
        QCOMPARE(m->index(0, 5).data().toString(), u"3次"_s);
        // A BOOLEAN column answers the check-state role, even while the column is hidden.
        QCOMPARE(m->index(0, 4).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(m->index(1, 4).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // Numeric columns are right-aligned; only that flag is tested, so the vertical alignment
        // may be anything.
        QCOMPARE(m->index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
        // cellValue(row, column) returns the stored value without formatting. cellText(3, 2) is
        // 王五's null date, so it is empty.
        QCOMPARE(grid.cellValue(0, 3), QVariant(1234.56));
        QCOMPARE(grid.cellText(3, 2), QString());

        // Without a layout every field is a column under its name.
        DBGrid all(&f.customers, {});
        // With an empty layout there is one column per field, in field order, headed by the
        // field's name.
        QCOMPARE(all.model()->columnCount(), f.customers.fieldCount());
        QCOMPARE(all.model()->headerData(1, Qt::Horizontal).toString(), u"CustName_S"_s);
    }

    // A maximised grid leaves no empty band on the right: the last shown column takes the rest.
    // A narrow one keeps the start widths and scrolls.
    void lastColumnFillsAWideGrid()
    {
        Fixture f;
        DBGrid grid(&f.customers, layout());
        widgets::GroupedGrid grouped;
        grouped.setDataset(&f.customers, layout());
        // Only shown sections are added up, so the hidden check column adds nothing to the sum.
        const auto shownWidth = [](const QHeaderView *h) {
            int sum = 0;
            for (int c = 0; c < h->count(); ++c)
                sum += h->isSectionHidden(c) ? 0 : h->sectionSize(c);
            return sum;
        };
        // Both widget kinds go through the same steps: the outer widget is resized and shown, and
        // its item view and header are measured.
        const QList<std::tuple<QWidget *, QAbstractItemView *, QHeaderView *>> grids{
            {&grid, &grid, grid.horizontalHeader()}, {&grouped, grouped.view(), grouped.view()->header()}};
        for (const auto &[outer, view, header] : grids) {
            outer->resize(1600, 300);
            outer->show();
            QVERIFY(QTest::qWaitForWindowExposed(outer));
            // Taken at full width, this lets the narrow case prove that only the last column
            // changed size.
            const int nameWidth = header->sectionSize(1);
            // At 1600 pixels the shown columns add up exactly to the viewport, so no empty band is
            // left on the right.
            QCOMPARE(shownWidth(header), view->viewport()->width());
            // All the spare width goes to 来访, the last shown column, which is why it is over 1000
            // pixels wide.
            QVERIFY(header->sectionSize(5) > 1000); // "来访", the last shown column

            outer->resize(240, 300);
            // The resize reaches the viewport through the event loop, so the test waits for the
            // viewport to shrink before measuring.
            QTRY_VERIFY(view->viewport()->width() < 240);
            QCOMPARE(header->sectionSize(1), nameWidth);
            // Even when narrow, the last column keeps at least 64 pixels. On failure the message
            // prints the width it actually had.
            QVERIFY2(header->sectionSize(5) >= 64, qPrintable(QString::number(header->sectionSize(5))));
            // The columns are now wider than the viewport, so the grid scrolls sideways instead of
            // squeezing them.
            QVERIFY(shownWidth(header) > view->viewport()->width());
        }
    }

    // Selecting a row moves the dataset's cursor, the cursor moving selects the row, also when
    // the view is sorted differently from the dataset.
    void cursorAndSelectionFollowEachOther()
    {
        Fixture f;
        DBGrid grid(&f.customers, layout());
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Right after showing, the cursor is on record 0 and the current index maps to it.
        QCOMPARE(grid.datasetRow(grid.currentIndex()), 0);

        // The view follows the cursor at once, with no event-loop turn, so plain checks are enough
        // here.
        f.customers.moveTo(2);
        QCOMPARE(grid.datasetRow(grid.currentIndex()), 2);
        QVERIFY(grid.selectionModel()->isRowSelected(grid.currentIndex().row(), {}));
        // The view is still unsorted, so view row 1 is record 1, 阿里.
        clickRow(grid, 1);
        QCOMPARE(f.customers.recNo(), 1);
        QCOMPARE(f.customers.field(u"CustName_S"_s).asString(), u"阿里"_s);

        // Sorted by name: pinyin order, the selection stays on the same record.
        grid.sortByColumn(1, Qt::AscendingOrder);
        // Pinyin order is a-li, li-si, wang-wu, zhang-san. The current index moved with 阿里 to view
        // row 0, while the cursor stays on record 1.
        QCOMPARE(namesShown(grid), (QStringList{u"阿里"_s, u"李四"_s, u"王五"_s, u"张三"_s}));
        QCOMPARE(grid.currentIndex().row(), 0);
        QCOMPARE(f.customers.recNo(), 1);

        // In the sorted view, row 3 is 张三, which is record 0.
        clickRow(grid, 3);
        QCOMPARE(f.customers.field(u"CustName_S"_s).asString(), u"张三"_s);
        // Up moves in view order, so it lands on 王五 (record 3) and not on the record before record
        // 0 in the dataset.
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(f.customers.field(u"CustName_S"_s).asString(), u"王五"_s);
        f.customers.first(); // 张三 again: the last row of the sorted view
        QCOMPARE(grid.currentIndex().row(), 3);
        f.customers.locate(u"CustName_S"_s, u"李四"_s);
        QCOMPARE(grid.currentIndex().row(), 1);
        QCOMPARE(grid.datasetRow(grid.currentIndex()), f.customers.recNo());
    }

    // A move the dataset refuses (its post fails) shows why, and the selection goes back to the
    // record the cursor stayed on instead of showing another one as current.
    void refusedMoveShowsWhyAndStays()
    {
        Fixture f;
        DBGrid grid(&f.customers, layout());
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Any post now throws. The grid is expected to show the exception's text as the message.
        f.customers.beforePost = [](db::Dataset &) -> bool { throw std::runtime_error("客户简称不能为空。"); };
        // The record is put in Edit with a change, so leaving it needs a post and that post fails.
        f.customers.edit();
        f.customers.field(u"CustName_S"_s).setValue(QString());

        clickRow(grid, 2);
        // The cursor stays on record 0 because the post was refused.
        QCOMPARE(f.customers.recNo(), 0);
        // Exactly one message: the refusal is reported once, not once by the dataset and again by
        // the grid.
        QCOMPARE(f.services.messages.shown.size(), 1);
        QCOMPARE(f.services.messages.shown[0].text, u"客户简称不能为空。"_s);
        // The selection is put back on a later event-loop turn, so the check waits for it.
        QTRY_COMPARE(grid.datasetRow(grid.currentIndex()), 0);
        QVERIFY(grid.selectionModel()->isRowSelected(grid.currentIndex().row(), {}));
    }

    // Sorting compares stored values: numbers and dates by value, empty values first.
    void sortsByValue_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("names");
        // Amounts are null, -50, 99.5 and 1234.56 for 阿里, 李四, 王五 and 张三, so the null comes first
        // when ascending.
        QTest::newRow("amount ascending") << 3 << int(Qt::AscendingOrder)
                                          << QStringList{u"阿里"_s, u"李四"_s, u"王五"_s, u"张三"_s};
        QTest::newRow("amount descending") << 3 << int(Qt::DescendingOrder)
                                           << QStringList{u"张三"_s, u"王五"_s, u"李四"_s, u"阿里"_s};
        // Dates are null (王五), 2023-01-02 (阿里), 2024-01-01 (李四) and 2024-05-15 (张三).
        QTest::newRow("date ascending") << 2 << int(Qt::AscendingOrder)
                                        << QStringList{u"王五"_s, u"阿里"_s, u"李四"_s, u"张三"_s};
        // Visits are null, 2, 3 and 10. Compared as numbers, 10 comes last; compared as text, "10"
        // would come before "2".
        QTest::newRow("whole numbers") << 5 << int(Qt::AscendingOrder)
                                       << QStringList{u"王五"_s, u"李四"_s, u"张三"_s, u"阿里"_s};
        // Name descending is the reverse of pinyin order, not of code-point order.
        QTest::newRow("name descending") << 1 << int(Qt::DescendingOrder)
                                         << QStringList{u"张三"_s, u"王五"_s, u"李四"_s, u"阿里"_s};
    }
    void sortsByValue()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, names);
        Fixture f;
        DBGrid grid(&f.customers, layout());
        // The grid is never shown, so sorting must work on a widget that has not been laid out.
        grid.sortByColumn(column, Qt::SortOrder(order));
        QCOMPARE(namesShown(grid), names);
    }

    void initialSortFromTheLayout()
    {
        Fixture f;
        auto columns = layout();
        // A sort set in the layout is applied when the grid is built; no sortByColumn call is
        // needed.
        columns[1].sort = Sort::Descending;
        DBGrid grid(&f.customers, columns);
        QCOMPARE(namesShown(grid), (QStringList{u"张三"_s, u"王五"_s, u"李四"_s, u"阿里"_s}));
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), 1);
        // The dataset keeps its own order.
        QCOMPARE(f.customers.field(u"CustName_S"_s).asString(), u"张三"_s);
        f.customers.next();
        QCOMPARE(f.customers.field(u"CustName_S"_s).asString(), u"阿里"_s);

        // Another layout in the same grid brings its own order (none: the dataset's).
        grid.setColumns({{.caption = u"金额"_s, .field = u"GoalAmount"_s}, {.caption = u"客户简称"_s, .field = u"CustName_S"_s}});
        QCOMPARE(grid.model()->index(0, 1).data().toString(), u"张三"_s);
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), -1);
    }

    // Inserts, removals, posts and re-reads of the dataset reach the grid.
    void rowsFollowTheDataset()
    {
        Fixture f;
        auto columns = layout();
        columns[1].sort = Sort::Ascending;
        DBGrid grid(&f.customers, columns);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        // The appended record shows as a fifth row, and the current index maps to its record
        // number, 4.
        f.customers.append();
        QCOMPARE(grid.model()->rowCount(), 5);
        QCOMPARE(grid.datasetRow(grid.currentIndex()), 4);
        // Cancel takes the row away again. The current index follows whatever record the cursor
        // lands on.
        f.customers.cancel();
        QCOMPARE(grid.model()->rowCount(), 4);
        QCOMPARE(grid.datasetRow(grid.currentIndex()), f.customers.recNo());

        // A posted record finds its place in the sorted view.
        f.customers.append();
        f.customers.field(u"CustName_S"_s).setValue(u"吴六"_s);
        f.customers.post();
        // 吴六 (wu) sorts between 王五 (wang) and 张三 (zhang), so the sorted view puts the new row in
        // its place and does not leave it at the end.
        QCOMPARE(namesShown(grid), (QStringList{u"阿里"_s, u"李四"_s, u"王五"_s, u"吴六"_s, u"张三"_s}));
        QCOMPARE(grid.model()->index(grid.currentIndex().row(), 1).data().toString(), u"吴六"_s);

        f.customers.locate(u"CustName_S"_s, u"李四"_s);
        f.customers.remove();
        QCOMPARE(namesShown(grid), (QStringList{u"阿里"_s, u"王五"_s, u"吴六"_s, u"张三"_s}));
        QCOMPARE(grid.datasetRow(grid.currentIndex()), f.customers.recNo());

        // An UPDATE made straight through the connection shows only after refresh(). 白七 (bai) then
        // moves up to second place.
        db::Connection::get().exec(u"UPDATE Customers SET CustName_S = '白七' WHERE CustNo = 1"_s);
        f.customers.refresh();
        QCOMPARE(namesShown(grid), (QStringList{u"阿里"_s, u"白七"_s, u"王五"_s, u"吴六"_s}));
        QCOMPARE(grid.datasetRow(grid.currentIndex()), f.customers.recNo());

        // Closing the dataset empties the view. Reopening fills it again and keeps the layout, so
        // the check column stays hidden.
        f.customers.close();
        QCOMPARE(grid.model()->rowCount(), 0);
        f.customers.open();
        QCOMPARE(grid.model()->rowCount(), 4);
        QVERIFY(grid.isColumnHidden(4));
        QCOMPARE(grid.datasetRow(grid.currentIndex()), 0);

        // Rows changed while controls are disabled arrive when they are enabled again.
        {
            // While the guard lives the grid is not told of changes, so its row count may lag
            // behind and may stay at 4.
            db::Dataset::ControlsGuard guard(f.customers);
            f.customers.append();
            f.customers.field(u"CustName_S"_s).setValue(u"赵八"_s);
            f.customers.post();
            QVERIFY(grid.model()->rowCount() <= 5);
            // Reading a row while the model is out of step must not crash, even though the data
            // shown may be stale.
            grid.model()->index(3, 1).data(); // reading an out-of-step model is safe
        }
        // Once the guard goes out of scope the grid catches up, and the new row shows.
        QCOMPARE(grid.model()->rowCount(), 5);
        QVERIFY(namesShown(grid).contains(u"赵八"_s));
    }

    // An editable grid: typing into a cell enters Edit, moving to another row posts.
    void editingInPlace()
    {
        Fixture f;
        DBGrid grid(&f.customers, layout());
        grid.setEditable(true);
        grid.resize(600, 300);
        grid.show();
        // The window must be active for the editor to get focus, which the focusWidget() lookup
        // below relies on.
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));

        grid.setCurrentIndex(grid.model()->index(0, 1));
        // F2 opens the cell editor, which is expected to be a DBEdit.
        QTest::keyClick(&grid, Qt::Key_F2);
        auto *editor = qobject_cast<widgets::DBEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        // Each character is sent as text with an unknown key code, so it reaches the editor as
        // typed text and not as a shortcut.
        for (const QString &c : {u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s})
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, c, Qt::NoModifier);
        QCOMPARE(editor->text(), u"一二三四五"_s); // the cell keeps the field's width too
        QTest::keyClick(editor, Qt::Key_Return); // the view commits on its next turn
        // Committing the cell puts the dataset in Edit but does not post; the post comes when the
        // row changes.
        QTRY_COMPARE(f.customers.state(), db::State::Edit);
        QCOMPARE(f.customers.field(u"CustName_S"_s).asString(), u"一二三四五"_s);

        // Moving down a row posts the change and moves the cursor to record 1.
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(f.customers.state(), db::State::Browse);
        QCOMPARE(f.customers.recNo(), 1);
        // A second table reads the database itself, which proves the change was written and not
        // only buffered.
        db::Table check(u"Customers"_s);
        check.open();
        QVERIFY(check.locate(u"CustNo"_s, 1));
        QCOMPARE(check.field(u"CustName_S"_s).asString(), u"一二三四五"_s);

        // A check column toggles the field.
        QVERIFY(grid.model()->setData(grid.model()->index(1, 4), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(f.customers.field(u"IsConsult"_s).value(), QVariant(true));
    }

    void deleteAsksFirst()
    {
        Fixture f;
        DBGrid grid(&f.customers, layout());
        grid.setAllowDelete(true);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Record 1 is 阿里, the record that gets deleted below.
        f.customers.moveTo(1);

        // The reply is queued before the key press. Ctrl+Delete asks the question, and Cancel
        // keeps all four records.
        f.services.messages.answers.enqueue(QMessageBox::Cancel);
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.services.messages.shown.size(), 1);
        QCOMPARE(f.services.messages.shown[0].text, u"真的要删除该记录吗？"_s);
        QCOMPARE(f.services.messages.shown[0].icon, QMessageBox::Question);
        QCOMPARE(f.customers.recordCount(), 4);

        // An Ok reply lets the same key press delete 阿里.
        f.services.messages.answers.enqueue(QMessageBox::Ok);
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.customers.recordCount(), 3);
        QVERIFY(!namesShown(grid).contains(u"阿里"_s));

        // Without permission the key does nothing.
        grid.setAllowDelete(false);
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.customers.recordCount(), 3);
        // Still two messages: with delete not allowed, no question is asked.
        QCOMPARE(f.services.messages.shown.size(), 2);
    }

    // Not a check: grabs a sorted grid with the row indicator when CRM_GRAB_DIR is set, to look at it.
    void grabGrid()
    {
        const QString dir = qEnvironmentVariable("CRM_GRAB_DIR");
        // Runs only when the variable names a folder to save into; otherwise it is skipped, so
        // normal runs are not affected.
        if (dir.isEmpty())
            QSKIP("set CRM_GRAB_DIR to grab the grid");
        Fixture f;
        auto columns = layout();
        columns[1].sort = Sort::Ascending;
        // The two extra columns reuse existing fields, only to show the hyperlink and button
        // column kinds in the picture.
        columns << ColumnSpec{.caption = u"Email"_s, .field = u"CustName_S"_s, .kind = widgets::ColumnKind::HyperLink}
                << ColumnSpec{.caption = u"闹钟"_s, .field = u"Visits"_s, .width = 48, .kind = widgets::ColumnKind::Button};
        // The check column is turned on so that it shows in the picture.
        columns[4].visible = true;
        DBGrid grid(&f.customers, columns);
        grid.setRowIndicator(true);
        grid.resize(720, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Record 2 is put in Edit, so the picture shows the row indicator for a record being
        // edited.
        f.customers.moveTo(2);
        f.customers.edit();
        QVERIFY(grid.grab().save(QDir(dir).filePath(u"widgets_grid.png"_s)));
    }

    // 100,000 rows: the model reads on demand, so showing, sorting and following stay quick.
    void largeDatasetStaysFast()
    {
        Fixture f;
        // The CTE runs i from 5 to 100004, which inserts 100000 rows after the four from the
        // fixture, 100004 in all.
        db::Connection::get().exec(
            u"WITH RECURSIVE n(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM n WHERE i < 100004) "
            "INSERT INTO Customers(CustNo, CustName_S, CreateTime, GoalAmount, IsConsult, Visits) "
            "SELECT i, '客户' || (i * 7919 % 100003), '2024-01-01', i * 1.5, i % 2, i % 97 FROM n"_s);
        // Rows added by SQL show only after refresh(), which also brings the record count to
        // 100004.
        f.customers.refresh();
        QCOMPARE(f.customers.recordCount(), 100004);

        // restart() returns the time since the last start and begins again, so each phase is timed
        // on its own.
        QElapsedTimer t;
        t.start();
        DBGrid grid(&f.customers, layout());
        grid.resize(800, 600);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const qint64 shown = t.restart();
        grid.sortByColumn(1, Qt::AscendingOrder);
        const qint64 sorted = t.restart();
        // last() moves to the zero-based record 100003, and the current index must follow even
        // though that row is far off screen.
        f.customers.last();
        QCOMPARE(grid.datasetRow(grid.currentIndex()), 100003);
        // rowAt gives the view row shown half-way down the viewport, so the click lands on a row
        // that is really on screen.
        clickRow(grid, grid.rowAt(grid.viewport()->height() / 2));
        QCOMPARE(grid.datasetRow(grid.currentIndex()), f.customers.recNo());
        // Append and cancel are inside the last phase, so row inserts and removals count toward
        // the follow time.
        f.customers.append();
        f.customers.cancel();
        const qint64 followed = t.elapsed();
        qInfo("100,004 rows: shown in %lld ms, sorted by name in %lld ms, cursor moves in %lld ms", shown, sorted,
              followed);
        QVERIFY2(shown < 2000, "showing must not read every row");
        QVERIFY2(sorted < 8000, "sorting must not re-read texts for every comparison");
        QVERIFY2(followed < 2000, "following the cursor must not rebuild the view");
    }
};

QTEST_MAIN(TestWidgetsGrid)
#include "tst_widgets_grid.moc"
