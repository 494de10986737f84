// The business page with its detail window and completion dialog, driven as a user does, over
// a program folder with one customer and the business lists.
#include "CustomerFixture.h"

#include "business/OperateRules.h"
#include "business/TfrmEndOperate.h"
#include "business/TfrmItems.h"
#include "business/TfrmNewOperate.h"
#include "business/TfrmOperateDetail.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DataEditor.h"
#include "platform/widgets/DBNumericEdit.h"
#include "platform/widgets/DatasetModel.h"
#include "platform/system/TextFormat.h"
#include "platform/widgets/GroupedGrid.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace customers_test;
using business::TfrmNewOperate;

// Every test starts from a fixture with the customer 华信, its accessory folder, and one origin,
// type, stage and USD rate. Tests add their own records before calling openPage().
class TestNewOperate : public QObject
{
    Q_OBJECT

    std::unique_ptr<CustomerFixture> f;
    // The page is released before the fixture in cleanup(), because it works on the fixture's data
    // module.
    std::unique_ptr<TfrmNewOperate> page;
    int custNo = 0;

    // qFatal stops the whole run when a control is missing, rather than handing a null pointer to
    // every caller.
    template <typename T = QWidget> T *find(QWidget *in, const char *name) const
    {
        T *w = in->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Looks only inside the page's pnOperate panel.
    template <typename T = QWidget> T *box(const char *name) const { return find<T>(page->pnOperate, name); }
    QVariant stored(const QString &sql) const { return f->folder.scalar(sql); }
    // The state is returned as an int for the QCOMPARE calls.
    int opsState() const { return int(f->dm->tlbOperates->state()); }

    // A saved business record of the customer (dates as ISO text); returns its OperateNO.
    int addRecord(const QString &title, double goal = 0)
    {
        // Origin 1, type 1 and stage 洽谈 match the rows from init(). AccessoryPath is the customer
        // name, a backslash, then the title; for example, 展会 gives 华信\展会.
        f->folder.exec(u"INSERT INTO Operates (CustNo, OperateTitle, OriginID, TypeID, Evolve, CreateTime, GoalAmount, "
                       "AccessoryPath) VALUES (%1, '%2', 1, 1, '洽谈', '2024-05-01', %3, '华信\\%2')"_s.arg(custNo)
                           .arg(title)
                           .arg(goal));
        // The largest OperateNO is taken as the number of the row just inserted.
        return stored(u"SELECT MAX(OperateNO) FROM Operates"_s).toInt();
    }
    void addItem(int operateNo, const QString &inOrOut, double sum, const QString &curr, double rmb, int alarmNo = 0)
    {
        // sum is the amount in its own currency, and rmb is the yuan value stored as given. An
        // alarmNo of 0 writes NULL, so the item has no reminder.
        f->folder.exec(u"INSERT INTO OperateItems (OperateNo, ExecDate, ItemDescription, InOrOut, ItemSun, CurrID, RMB, "
                       "AlarmNO) VALUES (%1, '2024-05-02', '事项', '%2', %3, '%4', %5, %6)"_s.arg(operateNo)
                           .arg(inOrOut)
                           .arg(sum)
                           .arg(curr)
                           .arg(rmb)
                           .arg(alarmNo == 0 ? u"NULL"_s : QString::number(alarmNo)));
    }
    // Opens the page on the customer (as the customer list does) and shows the business tab.
    void openPage()
    {
        // open() followed by refresh() makes tables the data module had already opened reload the
        // rows each test inserts.
        for (db::Table *t : {f->dm->tlbCust, f->dm->tlbOperates, f->dm->tlbType, f->dm->tlbOrigin, f->dm->tlbEvolveType,
                             f->dm->tlbOperateItems, f->dm->tlbAlarm, f->dm->tlbExchangeRate}) {
            t->open();
            t->refresh(); // the data module opened some at its creation, before the rows above
        }
        // The customer must be current before the page is created; pageEntered() runs only once
        // the window is active.
        QVERIFY(f->dm->tlbCust->locate(u"CustNo"_s, custNo));
        page = std::make_unique<TfrmNewOperate>(*f->dm);
        page->resize(900, 640);
        showActive(page.get());
        page->pageEntered();
    }
    // With CRM_GRAB_DIR set, saves a picture of the window there for a look.
    static void grab(QWidget *w, const QString &file)
    {
        // Does nothing unless CRM_GRAB_DIR is set.
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
            QVERIFY(w->grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(file)));
    }
    // Runs the detail window's action when it comes up, then closes it with its own button.
    void onDetail(const std::function<void(business::TfrmOperateDetail *)> &action)
    {
        // The action runs once the detail window is modal. If the action's own save closed the
        // window, nothing more is done; otherwise reject() closes it, so the click that opened it
        // can return.
        whenModal([action](QWidget *w) {
            auto *detail = qobject_cast<business::TfrmOperateDetail *>(w);
            QVERIFY(detail);
            action(detail);
            if (detail->isVisible())
                detail->reject();
        });
    }

private slots:
    void init()
    {
        f = std::make_unique<CustomerFixture>();
        custNo = f->addCustomer(u"华信"_s);
        // Business folders are created inside the customer's folder, so the customer's folder must
        // already exist.
        QDir().mkpath(datamodule::AccessoryRoot + u"华信"_s);
        f->folder.exec(u"INSERT INTO OperateOrigin (OriginID, OperateOriginName) VALUES (1, '朋友介绍')"_s);
        f->folder.exec(u"INSERT INTO OperateType (TypeID, OperateTypeName) VALUES (1, '画册设计')"_s);
        f->folder.exec(u"INSERT INTO tblEvolveType (EvolveName) VALUES ('洽谈')"_s);
        f->folder.exec(u"INSERT INTO ExchangeRate (CurrID, CurrName, Rate) VALUES ('USD', '美元', 8.2765)"_s);
    }
    void cleanup()
    {
        page.reset();
        f.reset();
    }

    // "新建业务" dates the record today; "保存" checks the origin, then the title, then stores
    // the record under the customer with its folder, one level inside the customer's.
    void newRecordChecksAndSaves()
    {
        openPage();
        click(box<QPushButton>("fbtnNewOperate"));
        // "新建业务" puts tlbOperates into Insert and fills the creation date from the fake clock.
        QCOMPARE(opsState(), int(db::State::Insert));
        QCOMPARE(box<QLineEdit>("dxDBEdtCreateTime")->text(), sys::shortDate(QDate(2024, 5, 15)));
        // Items cannot be added until the record is saved.
        QVERIFY(!box<QPushButton>("fbtnAddItem")->isEnabled());

        // The first failing check both warns and moves focus to the offending box. The messages
        // are cleared before each later save, so expectWarning sees only the newest one.
        click(box<QPushButton>("fbtnOperateSave"));
        f->expectWarning(u"请输入客户来源！"_s);
        QTRY_VERIFY(box("dxDBLEdtOrigin")->hasFocus());
        choose(box<QComboBox>("dxDBLEdtOrigin"), u"朋友介绍"_s);
        f->services.messages.shown.clear();
        click(box<QPushButton>("fbtnOperateSave"));
        f->expectWarning(u"请输入业务标题！"_s);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM Operates"_s).toInt(), 0);

        typeInto(box("dxDBEdtOperateTitle"), u"年度画册"_s);
        // Leaving the title box commits the typed title to the field before the save.
        focus(box("dxDBCalcEdtGoal"));
        f->services.messages.shown.clear();
        click(box<QPushButton>("fbtnOperateSave"));
        QVERIFY2(f->messageTexts().isEmpty(), qPrintable(f->messageTexts().join(u'|')));
        // One concatenation checks the customer, title, stored path (with a backslash) and date at
        // once; the folder on disk uses slashes.
        QCOMPARE(stored(u"SELECT CustNo || '/' || OperateTitle || '/' || AccessoryPath || '/' || CreateTime FROM "
                        "Operates"_s).toString(),
                 u"%1/年度画册/华信\\年度画册/2024-05-15"_s.arg(custNo));
        QVERIFY(QFileInfo(datamodule::AccessoryRoot + u"华信/年度画册"_s).isDir());
        QCOMPARE(f->panelFolder, datamodule::AccessoryRoot + u"华信/年度画册"_s);
        QVERIFY(box<QPushButton>("fbtnAddItem")->isEnabled());
        QVERIFY(box<QPushButton>("fbtnGetFiles")->isEnabled());
    }

    // A saved record keeps its title on the page (it names the folder); a slash gets no folder.
    void titleRules()
    {
        addRecord(u"展会"_s);
        openPage();
        // Retyping the title of a saved record is reverted when focus leaves the box, with exactly
        // one message.
        focus(box("dxDBEdtOperateTitle"));
        box<QLineEdit>("dxDBEdtOperateTitle")->selectAll();
        userinput::typeText(u"改名"_s);
        focus(box("dxDBCalcEdtGoal"));
        QCOMPARE(box<QLineEdit>("dxDBEdtOperateTitle")->text(), u"展会"_s);
        QCOMPARE(f->messageTexts(), QStringList{business::savedTitleMessage(u"展会"_s)});
        // OperateFolder still holds the customer\title path built from the saved title.
        QCOMPARE(page->OperateFolder, u"华信\\展会"_s);

        f->services.messages.shown.clear();
        click(box<QPushButton>("fbtnNewOperate"));
        choose(box<QComboBox>("dxDBLEdtOrigin"), u"朋友介绍"_s);
        // A title containing a slash gets one message naming it, and the count staying at 1 shows
        // no new row was written.
        typeInto(box("dxDBEdtOperateTitle"), u"a/b"_s);
        click(box<QPushButton>("fbtnOperateSave"));
        QCOMPARE(f->messageTexts().size(), 1);
        QVERIFY(f->messageTexts()[0].contains(u"a/b"_s));
        QCOMPARE(stored(u"SELECT COUNT(*) FROM Operates"_s).toInt(), 1);
    }

    // A post the store refuses is reported; nothing is created and the record stays unsaved.
    void refusedSaveIsReported()
    {
        // The trigger aborts every insert, so the post fails inside the store.
        f->folder.exec(u"CREATE TRIGGER refuse BEFORE INSERT ON Operates BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
        openPage();
        click(box<QPushButton>("fbtnNewOperate"));
        choose(box<QComboBox>("dxDBLEdtOrigin"), u"朋友介绍"_s);
        typeInto(box("dxDBEdtOperateTitle"), u"年度画册"_s);
        f->services.messages.shown.clear();
        click(box<QPushButton>("fbtnOperateSave"));
        QCOMPARE(f->services.messages.shown.size(), 1);
        QCOMPARE(f->services.messages.shown[0].icon, sys::Icon::Critical);
        // The record stays in Insert with what was typed; no folder is created and items stay
        // disabled.
        QCOMPARE(opsState(), int(db::State::Insert));
        QVERIFY(!QFileInfo(datamodule::AccessoryRoot + u"华信/年度画册"_s).exists());
        QVERIFY(!box<QPushButton>("fbtnAddItem")->isEnabled());
    }

    // The detail window reports a refused save and stays open on what was typed.
    void refusedDetailSaveIsReported()
    {
        addRecord(u"展会"_s);
        // This trigger fires only on updates touching PaymentMode, so only the detail window's
        // save is refused.
        f->folder.exec(u"CREATE TRIGGER refuse BEFORE UPDATE OF PaymentMode ON Operates "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
        openPage();
        bool stayedOpen = false;
        // BitBtn1 is the detail window's save. Whether the window is still visible is read inside
        // the handler, because onDetail rejects it afterwards.
        onDetail([&](business::TfrmOperateDetail *d) {
            d->dxDBEdit5->setFocus();
            dynamic_cast<widgets::DataEditor *>(d->dxDBEdit5)->enterValue(u"转账"_s);
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            stayedOpen = d->isVisible();
        });
        click(box<QPushButton>("fbtnOperateMemo"));
        QVERIFY(stayedOpen);
        QCOMPARE(f->services.messages.shown.size(), 1);
        QCOMPARE(f->services.messages.shown[0].icon, sys::Icon::Critical);
        // No sound and a NULL PaymentMode show that the refused save left nothing behind.
        QVERIFY(f->services.sound.played.isEmpty());
        QVERIFY(stored(u"SELECT PaymentMode FROM Operates"_s).isNull());
    }

    // "详情" stores the yuan of the income items as received and the rest as outstanding.
    void detailsComputeReceivedMoney_data()
    {
        QTest::addColumn<bool>("withItems");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("outstanding");
        // Received is the RMB column of the 收入 items only, 300 + 200 = 500. The USD item counts by
        // its stored yuan value, not its 24.1648. Outstanding is 1000 − 500 = 500; without items
        // it is 0 and 1000.
        QTest::newRow("income 300 + 200, expense 100") << true << 500.0 << 500.0;
        QTest::newRow("no items") << false << 0.0 << 1000.0;
    }
    void detailsComputeReceivedMoney()
    {
        QFETCH(bool, withItems);
        QFETCH(double, received);
        QFETCH(double, outstanding);
        const int no = addRecord(u"展会"_s, 1000);
        if (withItems) {
            addItem(no, u"收入"_s, 300, u"RMB"_s, 300);
            addItem(no, u"收入"_s, 24.1648, u"USD"_s, 200);
            addItem(no, u"支出"_s, 100, u"RMB"_s, 100);
            addItem(no, u"无收支"_s, 0, u"RMB"_s, 0);
        }
        openPage();
        QString shownReceived;
        onDetail([&](business::TfrmOperateDetail *d) {
            shownReceived = d->dxDBEditGotmoney->text();
            grab(d, u"frmOperateDetail.png"_s);
        });
        click(box<QPushButton>("fbtnOperateMemo"));
        // The values are stored even though the window is closed with reject(), so opening "详情"
        // writes them, not the window's save.
        QCOMPARE(stored(u"SELECT Gotmoney FROM Operates"_s).toDouble(), received);
        QCOMPARE(stored(u"SELECT ResidualMoney FROM Operates"_s).toDouble(), outstanding);
        QCOMPARE(shownReceived, withItems ? u"500.00"_s : u"0.00"_s);
    }

    // A long business-type name is shown whole: in the drop-down, and as the box's tip where
    // the box is narrower than the name.
    void businessTypeShowsTheWholeName()
    {
        const QString name = u"户外立柱灯箱广告-户外媒体广告发布"_s;
        f->folder.exec(u"INSERT INTO OperateType (TypeID, OperateTypeName) VALUES (2, '%1')"_s.arg(name));
        addRecord(u"展会"_s);
        openPage();
        auto *type = box<widgets::DBLookupCombo>("dxDBLEdtType");
        type->showPopup();
        QAbstractItemView *list = type->view();
        // The popup shows asynchronously, hence the retrying check. Its width must cover the
        // rendered name.
        QTRY_VERIFY(list->isVisible());
        QVERIFY2(list->width() >= list->fontMetrics().horizontalAdvance(name),
                 qPrintable(u"%1 < %2"_s.arg(list->width()).arg(list->fontMetrics().horizontalAdvance(name))));
        if (const QString dir = qEnvironmentVariable("CRM_GRAB_DIR"); !dir.isEmpty()) // to look at
            QVERIFY(list->window()->grab().save(dir + u"/type-dropdown.png"_s));
        type->hidePopup();
        choose(type, name);
        QCOMPARE(type->currentText(), name);
        // The tooltip check relies on the box at the 900×640 page size being narrower than the
        // name.
        QCOMPARE(type->toolTip(), name);
    }

    // "毛利率" follows "合同金额" and "预计毛利" as they are typed; a negative contract amount
    // is refused, once, naming the box.
    void detailGrossMarginFollowsTyping()
    {
        addRecord(u"展会"_s, 1000);
        openPage();
        QStringList ratios;
        onDetail([&](business::TfrmOperateDetail *d) {
            // Ctrl+A selects the box's whole content, so the typed text replaces it.
            const auto retype = [](QWidget *box, const QString &text) {
                focus(box);
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                userinput::typeText(text);
            };
            // Profit 250 over contract 1000 gives 25.00%. A contract of 500 gives 50.00%. "500*4"
            // is evaluated to 2000, giving 12.50%.
            retype(d->dxDBCalcEdit1, u"250"_s);
            ratios << d->lblRatio->text();
            retype(d->dxDBPayMount, u"500"_s);
            ratios << d->lblRatio->text();
            retype(d->dxDBPayMount, u"500*4"_s);
            ratios << d->lblRatio->text();
            // -5 is refused when focus leaves. The short wait lets the queued focus change happen
            // before checking that focus went back to the box.
            retype(d->dxDBPayMount, u"-5"_s);
            focus(d->dxDBEdit5);
            QTest::qWait(50);
            QTRY_VERIFY(d->dxDBPayMount->hasFocus()); // back for correcting
            // Retyping 1000 and leaving the box gets past the refusal; GoalAmount ends at 1000
            // with a single message.
            retype(d->dxDBPayMount, u"1000"_s);
            focus(d->dxDBEdit5);
        });
        click(box<QPushButton>("fbtnOperateMemo"));
        QCOMPARE(ratios, (QStringList{u"25.00%"_s, u"50.00%"_s, u"12.50%"_s}));
        QCOMPARE(f->messageTexts(), QStringList{u"“合同金额”不能为负数。"_s});
        QCOMPARE(stored(u"SELECT GoalAmount FROM Operates"_s).toDouble(), 1000.0);
    }

    // Items added through the page's dialog in yuan and dollars show their yuan amounts and
    // are grouped by kind with the sums of their own amounts.
    void itemsFromThePage()
    {
        addRecord(u"展会"_s);
        openPage();
        // Queues a handler for the item dialog, then clicks "add". Moving focus after each value
        // commits it; BitBtn2 saves, and close() ends the dialog so the click returns.
        const auto addItem = [&](const QString &kind, double sum, const QString &curr) {
            whenModal([=](QWidget *w) {
                auto *items = qobject_cast<business::TfrmItems *>(w);
                QVERIFY(items);
                dynamic_cast<widgets::DataEditor *>(find(items, "dxDBPKEdtInorOut"))->enterValue(kind);
                auto *sumBox = find(items, "dxDBCalcEdtSum");
                focus(sumBox);
                dynamic_cast<widgets::DataEditor *>(sumBox)->enterValue(sum);
                auto *currBox = find(items, "dxDBLookupEdit1");
                focus(currBox);
                dynamic_cast<widgets::DataEditor *>(currBox)->enterValue(curr);
                focus(find(items, "dxDBEdtMemo"));
                QTest::mouseClick(find<QPushButton>(items, "BitBtn2"), Qt::LeftButton);
                items->close();
            });
            click(box<QPushButton>("fbtnAddItem"));
        };
        addItem(u"收入"_s, 300, u"RMB"_s);
        addItem(u"收入"_s, 100, u"USD"_s);
        QVERIFY2(f->messageTexts().isEmpty(), qPrintable(f->messageTexts().join(u'|')));
        // 100 USD at rate 8.2765 is stored as 827.65 yuan, while 300 RMB stays 300.
        QCOMPARE(stored(u"SELECT group_concat(CurrID || ':' || RMB, ',') FROM (SELECT * FROM OperateItems ORDER BY ItemNo)"_s)
                     .toString(),
                 u"RMB:300.0,USD:827.65"_s);
        auto *grid = box<widgets::GroupedGrid>("dxDGOperateItems");
        QCOMPARE(grid->datasetModel()->rowCount(), 2);
        // The group header sums the items' own amounts, 300 + 100 = 400, not their yuan values
        // (1127.65).
        grid->groupBy(grid->columnOf(u"InOrOut"_s));
        const QString group = grid->view()->model()->index(0, 0).data().toString();
        QVERIFY2(group.contains(u"收入"_s) && group.contains(u"400"_s), qPrintable(group));
    }

    // The store keeps a record with items ("请先删除业务流！"); items go first, after asking.
    void deleteRecordAfterItsItems()
    {
        const int no = addRecord(u"展会"_s);
        addItem(no, u"收入"_s, 300, u"RMB"_s, 300);
        openPage();
        // The confirmation is shown first, then the refusal; the record is still stored.
        click(box<QPushButton>("fbtnDelOperate"));
        QCOMPARE(f->messageTexts(), (QStringList{u"你想删除该记录吗？"_s, u"请先删除业务流！"_s}));
        QCOMPARE(stored(u"SELECT COUNT(*) FROM Operates"_s).toInt(), 1);

        f->services.messages.shown.clear();
        // The queued Cancel answers only the first question, so the first click keeps the item.
        // The second click deletes it, each click having asked once.
        f->services.messages.answers.enqueue(sys::Button::Cancel);
        click(box<QPushButton>("fbtnDelItem"));
        QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateItems"_s).toInt(), 1);
        click(box<QPushButton>("fbtnDelItem"));
        QCOMPARE(f->messageTexts(), (QStringList{u"你想删除该记录吗？"_s, u"你想删除该记录吗？"_s}));
        QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateItems"_s).toInt(), 0);
        // With no items left, the record can be deleted.
        click(box<QPushButton>("fbtnDelOperate"));
        QCOMPARE(stored(u"SELECT COUNT(*) FROM Operates"_s).toInt(), 0);
    }

    // Completed with its second text, the record stays completed through every later save:
    // the page's "保存", "详情" and the detail window's "保存(&S)".
    void completionKeptOnEverySave()
    {
        addRecord(u"展会"_s, 1000);
        openPage();
        QVERIFY(box<QPushButton>("fbtnFinalCase")->isEnabled());
        whenModal([this](QWidget *w) {
            auto *end = qobject_cast<business::TfrmEndOperate *>(w);
            QVERIFY(end);
            // Choosing the second text (button 1) and confirming stores EndOperate = 1 with that
            // text.
            end->choices->button(1)->click();
            QTest::mouseClick(end->BitBtn1, Qt::LeftButton);
        });
        click(box<QPushButton>("fbtnFinalCase"));
        const QString text = u"中止－合同因故中止,待继续履行"_s;
        const QString completed = u"SELECT EndOperate || '/' || EndOperateMemo FROM Operates"_s;
        QCOMPARE(stored(completed).toString(), u"1/"_s + text);

        // The completion must survive the page's save, the opening of "详情", and the detail
        // window's save with a new payment mode.
        click(box<QPushButton>("fbtnOperateSave"));
        QCOMPARE(stored(completed).toString(), u"1/"_s + text);
        onDetail([](business::TfrmOperateDetail *d) {
            d->dxDBEdit5->setFocus();
            dynamic_cast<widgets::DataEditor *>(d->dxDBEdit5)->enterValue(u"转账"_s);
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        });
        click(box<QPushButton>("fbtnOperateMemo"));
        QVERIFY2(f->messageTexts().isEmpty(), qPrintable(f->messageTexts().join(u'|')));
        QCOMPARE(stored(u"SELECT PaymentMode FROM Operates"_s).toString(), u"转账"_s);
        QCOMPARE(stored(completed).toString(), u"1/"_s + text);
        // Exactly one sound is played across these saves.
        QCOMPARE(f->services.sound.played.size(), 1);
    }

    // Without a chosen text the dialog says so, writes nothing and closes.
    void completionNeedsAChoice()
    {
        addRecord(u"展会"_s);
        openPage();
        whenModal([this](QWidget *w) {
            grab(w, u"frmEndOperate.png"_s);
            // Confirming with no choice shows one message and closes the dialog, so no modal
            // window is left and EndOperate stays NULL (read as 0).
            QTest::mouseClick(qobject_cast<business::TfrmEndOperate *>(w)->BitBtn1, Qt::LeftButton);
        });
        click(box<QPushButton>("fbtnFinalCase"));
        QCOMPARE(f->messageTexts(), QStringList{u"请选择业务完成情况！"_s});
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(stored(u"SELECT COALESCE(EndOperate, 0) FROM Operates"_s).toInt(), 0);
    }

    // The detail window checks origin, title, type, stage and creation date, in that order.
    void detailChecksInOrder_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");
        // Each row empties one column. The title is never emptied here, since addRecord always
        // sets it.
        QTest::newRow("origin") << u"OriginID"_s << u"请输入业务来源！"_s;
        QTest::newRow("type") << u"TypeID"_s << u"请输入业务类型！"_s;
        QTest::newRow("stage") << u"Evolve"_s << u"请输入业务进展！"_s;
        QTest::newRow("creation date") << u"CreateTime"_s << u"请输入建档日期！"_s;
    }
    void detailChecksInOrder()
    {
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        addRecord(u"展会"_s);
        // The column is emptied for the record before the page opens, so the detail window loads
        // it empty.
        f->folder.exec(u"UPDATE Operates SET %1 = NULL"_s.arg(emptied));
        openPage();
        bool stayedOpen = false;
        onDetail([&](business::TfrmOperateDetail *d) {
            // A refused save keeps the window open, shows exactly the expected message, and plays
            // no sound.
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            stayedOpen = d->isVisible();
        });
        click(box<QPushButton>("fbtnOperateMemo"));
        QCOMPARE(f->messageTexts(), QStringList{message});
        QVERIFY(stayedOpen);
        QVERIFY(f->services.sound.played.isEmpty());
    }

    // The "闹钟" button of an item opens the reminder window on its reminder; an item without
    // one has no button and nothing opens.
    void alarmColumn()
    {
        // Reminder 8 is a decoy: the window must open on reminder 7, not on some other reminder.
        f->folder.exec(u"INSERT INTO AlarmTab (AlarmNo, AlarmDate, AlarmMemo) VALUES (7, '2024-05-20', '送样'), "
                       "(8, '2024-05-21', '别的')"_s);
        const int no = addRecord(u"展会"_s);
        addItem(no, u"收入"_s, 300, u"RMB"_s, 300, 7);
        addItem(no, u"支出"_s, 50, u"RMB"_s, 50);
        openPage();
        QVariant shownReminder;
        whenModal([&](QWidget *w) {
            // The reminder window is shown with tlbAlarm positioned on the reminder, so the
            // current AlarmNo read here tells which one was opened.
            shownReminder = f->dm->tlbAlarm->field(u"AlarmNo"_s).value();
            w->close();
        });
        db::Table &items = *f->dm->tlbOperateItems;
        // The item order in the dataset is not assumed; the row holding reminder 7 is looked up.
        const int withReminder = items.rowValue(0, items.fieldIndex(u"AlarmNO"_s)).toInt() == 7 ? 0 : 1;
        page->alarmClicked(withReminder);
        QCOMPARE(shownReminder.toInt(), 7);
        // The waits let the first window finish closing, and give a window time to appear for the
        // item without a reminder.
        QTest::qWait(50);
        page->alarmClicked(1 - withReminder);
        QTest::qWait(50);
        QVERIFY(!QApplication::activeModalWidget());
        grab(page.get(), u"frmNewOperate.png"_s);
    }

    // The gross-margin label: two decimals, the exponent form below 0.01%; no number or a
    // contract of 0 gives nothing.
    void grossMargin_data()
    {
        QTest::addColumn<QString>("contract");
        QTest::addColumn<QString>("profit");
        QTest::addColumn<QString>("label");
        // 250/1000 gives 25.00%, and 0.5/1000 gives 0.05%. 5/100000 is 0.005%, below 0.01%, so it
        // uses the exponent form. -100/1000 is -10%, also under 0.01%, giving -1.00E+01%. A
        // contract of 0 or text that is not a number gives no value.
        QTest::newRow("25%") << u"1000"_s << u"250"_s << u"25.00%"_s;
        QTest::newRow("0.05%") << u"1000"_s << u"0.5"_s << u"0.05%"_s;
        QTest::newRow("below 0.01%") << u"100000"_s << u"5"_s << u"5.00E-03%"_s;
        QTest::newRow("negative") << u"1000"_s << u"-100"_s << u"-1.00E+01%"_s;
        QTest::newRow("contract 0") << u"0"_s << u"5"_s << QString();
        QTest::newRow("no number") << u"abc"_s << u"5"_s << QString();
    }
    void grossMargin()
    {
        QFETCH(QString, contract);
        QFETCH(QString, profit);
        QFETCH(QString, label);
        // value_or turns "no value" into an empty string for the comparison.
        QCOMPARE(business::grossMarginText(contract, profit).value_or(QString()), label);
    }
};

QTEST_MAIN(TestNewOperate)
#include "tst_newoperate.moc"
