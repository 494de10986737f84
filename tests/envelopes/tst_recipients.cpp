// The recipient page over the data module: conditions, marks, mass mail.
#include "EnvelopeFixture.h"
#include "envelopes/RecipientSearch.h"
#include "envelopes/TdmMailer.h"
#include "envelopes/TfrmDataDisplay.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/services/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace envelopes;

namespace {

// Test helper that builds the page over its own data module. dm is declared before page, so it is
// constructed first and page receives a finished TdmMailer; swapping the two fields would hand
// page an unconstructed object.
struct Page
{
    TdmMailer dm;
    TfrmDataDisplay page;
    explicit Page(Program program, const QString &alias = u"CRM"_s) : dm(program, alias), page(dm) {}

    // Looks a widget up by object name among the page's children. findChild yields null when no
    // such child exists, and the helpers below use the result unchecked, so a renamed widget
    // crashes the test rather than failing it.
    template <typename T> T *find(const char *name) { return page.findChild<T *>(QString::fromLatin1(name)); }
    // Fills the search form as a user would. A level of -2 unticks the level box, which is the "no
    // conditions" case. Any other level, -1 included, leaves it ticked, and -1 selects no entry,
    // which is the "no level chosen" case.
    void setConditions(int level, const QString &district, const QString &name, bool byDistrict, bool byName)
    {
        find<QCheckBox>("CheckBox1")->setChecked(level != -2);
        find<QComboBox>("FComboBox1")->setCurrentIndex(level);
        find<QCheckBox>("CheckBox2")->setChecked(byDistrict);
        // findText returns -1 for an empty or unknown district, so the district box is left with
        // nothing selected.
        find<QComboBox>("FComboBox2")->setCurrentIndex(find<QComboBox>("FComboBox2")->findText(district));
        find<QCheckBox>("CheckBox3")->setChecked(byName);
        find<QLineEdit>("FEdit2")->setText(name);
    }
    // Returns the LinkmanNO of every row the module currently shows, sorted so that comparisons do
    // not depend on the query's row order. An inactive query gives an empty list, and so does an
    // active one with no rows.
    QList<int> shownContacts()
    {
        QList<int> ids;
        db::Query *q = dm.shown();
        if (!q->isActive())
            return ids;
        for (int row = 0; row < q->recordCount(); ++row)
            ids << q->rowValue(row, q->fieldIndex(u"LinkmanNO"_s)).toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Scans the shown rows for the contact and returns its SelectedMark text, or an empty string
    // when the contact is not shown.
    QString markOf(int linkmanNo)
    {
        db::Query *q = dm.shown();
        for (int row = 0; row < q->recordCount(); ++row) {
            if (q->rowValue(row, q->fieldIndex(u"LinkmanNO"_s)).toInt() == linkmanNo)
                return q->rowValue(row, q->fieldIndex(u"SelectedMark"_s)).toString();
        }
        return {};
    }
    // Same scan as markOf, but returns the row index that toggleRow needs, or -1 when the contact
    // is not shown.
    int rowOf(int linkmanNo)
    {
        db::Query *q = dm.shown();
        for (int row = 0; row < q->recordCount(); ++row) {
            if (q->rowValue(row, q->fieldIndex(u"LinkmanNO"_s)).toInt() == linkmanNo)
                return row;
        }
        return -1;
    }
};

} // namespace

class TestRecipients : public QObject
{
    Q_OBJECT
private slots:
    // Feeds twelve codes, A to L. Orvane fills LevelSlots entries, led by two fixed choices before
    // the A level, and its codes stop at I. Tessivo has one fixed choice and its codes stop at J,
    // so each program uses only part of the supplied codes.
    void levelChoiceKeepsToItsSlots()
    {
        QStringList codes;
        for (int i = 0; i < 12; ++i)
            codes << QString(QChar(u'A' + i));
        const LevelChoice orvane = levelChoice(Program::Orvane, codes);
        QCOMPARE(orvane.entries.size(), LevelSlots);
        QCOMPARE(orvane.entries.mid(0, 3), (QStringList{u"全部邮件接收人"_s, u"全部客户地址"_s, u"A级客户地址"_s}));
        QCOMPARE(orvane.codes.last(), u"I"_s); // nine levels
        const LevelChoice tessivo = levelChoice(Program::Tessivo, codes);
        QCOMPARE(tessivo.entries.mid(0, 2), (QStringList{u"全部客户"_s, u"A级客户"_s}));
        QCOMPARE(tessivo.codes.last(), u"J"_s); // ten levels
    }

    // Orvane's level entries: 0 all e-mail recipients, 1 all customers, 2 A, 3 B, 4 C.
    void searches_data()
    {
        QTest::addColumn<int>("level"); // -2: the level box cleared
        QTest::addColumn<bool>("byDistrict");
        QTest::addColumn<QString>("district");
        QTest::addColumn<bool>("byName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("contacts");
        // Rows with a message expect the search to stop at that warning and open nothing. Rows
        // without one expect exactly the listed contacts.
        QTest::newRow("no level chosen") << -1 << false << QString() << false << QString()
                                         << u"请选择您需要查询的客户级别！"_s << QList<int>{};
        QTest::newRow("no district chosen") << 1 << true << QString() << false << QString()
                                            << u"请选择您需要查询的客户地区！"_s << QList<int>{};
        QTest::newRow("no short name typed") << 1 << false << QString() << true << QString()
                                             << u"请选择您需要查询的的客户简称！"_s << QList<int>{};
        QTest::newRow("all customers") << 1 << false << QString() << false << QString() << QString() << QList<int>{1, 2, 3, 4};
        QTest::newRow("level A, all districts") << 2 << true << u"所有区域"_s << false << QString() << QString()
                                                << QList<int>{1, 2, 4};
        QTest::newRow("level A in 华东") << 2 << true << u"华东"_s << false << QString() << QString() << QList<int>{4};
        // With the level box unticked no level filter applies, so all four contacts come back, the
        // same as level 1.
        QTest::newRow("no conditions") << -2 << false << QString() << false << QString() << QString() << QList<int>{1, 2, 3, 4};
        // The apostrophe must match contact 3 as ordinary text instead of breaking the search.
        QTest::newRow("a quote in the short name") << -2 << false << QString() << true << u"O'Neil"_s << QString()
                                                   << QList<int>{3};
        // Level 4 (C) matches no one. The result is empty with no warning, unlike the rows that
        // carry a message.
        QTest::newRow("nothing matches") << 4 << false << QString() << false << QString() << QString() << QList<int>{};
        QTest::newRow("all e-mail recipients") << 0 << false << QString() << false << QString() << QString()
                                               << QList<int>{1, 2, 3, 4};
    }
    // Each data row builds its own Office and Page, so marks, messages and query state start
    // afresh.
    void searches()
    {
        QFETCH(int, level);
        QFETCH(bool, byDistrict);
        QFETCH(QString, district);
        QFETCH(bool, byName);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QList<int>, contacts);
        envelopetest::Office office;
        Page p(Program::Orvane);
        p.setConditions(level, district, name, byDistrict, byName);
        // Clicking BitBtn1 runs the search through the page's own handler, which reads its
        // conditions from the widgets just set.
        QTest::mouseClick(p.find<QPushButton>("BitBtn1"), Qt::LeftButton);
        if (!message.isEmpty()) {
            QCOMPARE(office.services.messages.shown.size(), 1);
            QCOMPARE(office.services.messages.shown.first().text, message);
            QCOMPARE(office.services.messages.shown.first().title, u"系统提示"_s);
            QCOMPARE(office.services.messages.shown.first().icon, sys::Icon::Warning);
            // A refused search must leave QryLinkman closed, not showing an earlier or partial
            // result.
            QVERIFY(!p.dm.QryLinkman->isActive());
            return;
        }
        QVERIFY(office.services.messages.shown.isEmpty());
        QCOMPARE(p.shownContacts(), contacts);
        // Mail mode is on only for entry 0, all e-mail recipients.
        QCOMPARE(p.dm.mailMode(), level == 0);
    }

    // Marks go to the database at each click and both programs see them (two connections).
    void marksAreSharedByBothPrograms()
    {
        envelopetest::Office office;
        Page orvane(Program::Orvane);
        // Tessivo gets a second connection to the same data folder under its own alias, so a mark
        // can reach it only through the database file.
        std::unique_ptr<TdmMailer> tessivoDm(TdmMailer::withOwnConnection(Program::Tessivo, office.folder.dataPath(), u"Tessivo"_s));
        TfrmDataDisplay tessivo(*tessivoDm);
        orvane.setConditions(1, {}, {}, false, false);
        // BitBtn1Click reports whether the search ran; level 1 with no other conditions lists all
        // contacts.
        QVERIFY(orvane.page.BitBtn1Click());

        // toggleRow writes the mark at once: the database holds 1 for contact 1 before any further
        // search.
        orvane.page.toggleRow(orvane.rowOf(1));
        QCOMPARE(office.folder.scalar(u"SELECT selected FROM Linkmans WHERE LinkmanNO = 1"_s).toInt(), 1);
        QCOMPARE(orvane.markOf(1), u"√"_s);
        QCOMPARE(orvane.markOf(2), u"×"_s); // the other contact of the same customer keeps its mark

        // For Tessivo, entry 0 is its one fixed choice, as levelChoiceKeepsToItsSlots shows.
        tessivo.findChild<QComboBox *>(u"FComboBox1"_s)->setCurrentIndex(0); // "全部客户"
        QVERIFY(tessivo.BitBtn1Click());
        QCOMPARE(tessivoDm->QryLinkman->recordCount(), 4);
        // No Page helper wraps the Tessivo module, so the row of contact 1 is found by hand; row
        // stays -1 if the contact is missing.
        int row = -1;
        for (int r = 0; r < 4; ++r) {
            if (tessivoDm->QryLinkman->rowValue(r, tessivoDm->QryLinkman->fieldIndex(u"LinkmanNO"_s)).toInt() == 1)
                row = r;
        }
        QCOMPARE(tessivoDm->QryLinkman->rowValue(row, tessivoDm->QryLinkman->fieldIndex(u"SelectedMark"_s)).toString(), u"√"_s);
        tessivo.toggleRow(row); // cleared in Tessivo ...
        // Orvane runs its search again, since its shown rows hold the marks as they were read at
        // its last search.
        QVERIFY(orvane.page.BitBtn1Click());
        QCOMPARE(orvane.markOf(1), u"×"_s); // ... and seen in Orvane

        // Two toggles of contact 2 must leave the stored value at 0, so each toggle writes and
        // none is skipped.
        orvane.page.toggleRow(orvane.rowOf(2));
        orvane.page.toggleRow(orvane.rowOf(2)); // twice: as it was
        QCOMPARE(office.folder.scalar(u"SELECT selected FROM Linkmans WHERE LinkmanNO = 2"_s).toInt(), 0);
    }

    // A mark flipped meanwhile by the other program is not flipped back by a stale click.
    void staleToggleChangesNothing()
    {
        envelopetest::Office office;
        TdmMailer dm(Program::Orvane);
        office.folder.exec(u"UPDATE Linkmans SET selected = 1 WHERE LinkmanNO = 3"_s);
        // toggleSelected is called with false while the stored value is already 1. The call must
        // report failure and leave that 1 unchanged.
        QVERIFY(!dm.toggleSelected(3, false));
        QCOMPARE(office.folder.scalar(u"SELECT selected FROM Linkmans WHERE LinkmanNO = 3"_s).toInt(), 1);
    }

    // Orvane's restore puts another database file in place while Tessivo runs: Tessivo's next
    // click says that the data was restored and it must be started again, and writes nowhere.
    void restoreByTheOtherProgramIsNoticed()
    {
        envelopetest::Office office;
        std::unique_ptr<TdmMailer> tessivoDm(TdmMailer::withOwnConnection(Program::Tessivo, office.folder.dataPath(), u"Tessivo"_s));
        TfrmDataDisplay tessivo(*tessivoDm);
        tessivo.findChild<QComboBox *>(u"FComboBox1"_s)->setCurrentIndex(0); // "全部客户"
        // Tessivo's search runs against the original file, before the swap.
        QVERIFY(tessivo.BitBtn1Click());
        QCOMPARE(tessivoDm->QryLinkman->recordCount(), 4);

        // What the restore does: the live file moved aside, the restored copy renamed into place.
        const QString live = office.folder.path(u"data/CRM.sqlite"_s);
        // The moved-aside file keeps the name CRM.sqlite inside BeforeRestore.
        const QString aside = office.folder.path(u"BeforeRestore/CRM.sqlite"_s);
        QVERIFY(QDir().mkpath(office.folder.path(u"BeforeRestore"_s)));
        // Copy first, then move the live file aside and rename the copy into its place. The live
        // path ends up naming a different file with the same content, and that is what Tessivo
        // must notice.
        QVERIFY(QFile::copy(live, live + u".restored"_s));
        QVERIFY(QFile::rename(live, aside));
        QVERIFY(QFile::rename(live + u".restored"_s, live));

        // Toggling row 0 after the swap goes through sys::guarded. Exactly one message, about
        // restored data and running again, must result.
        sys::guarded(&tessivo, [&] { tessivo.toggleRow(0); });
        QCOMPARE(office.services.messages.shown.size(), 1);
        const QString text = office.services.messages.shown.first().text;
        QVERIFY2(text.contains(u"恢复了数据"_s) && text.contains(u"重新运行"_s), qPrintable(text));
        // Neither file may have received the mark. The new live file is checked here, and the
        // moved-aside one is checked through a separate alias below.
        QCOMPARE(office.folder.scalar(u"SELECT SUM(selected) FROM Linkmans"_s).toInt(), 0);
        db::Connection::openAlias(u"ASIDE"_s, office.folder.path(u"BeforeRestore"_s), false);
        db::Statement marks(db::Connection::get(u"ASIDE"_s), u"SELECT SUM(selected) FROM Linkmans"_s);
        QVERIFY(marks.step());
        QCOMPARE(marks.column(0, db::FieldType::Integer).toInt(), 0);
        // The statement is finalized before the alias is closed, so no statement is left open on
        // the connection being closed.
        marks.finalize();
        db::Connection::closeAlias(u"ASIDE"_s);
    }

    void massMail()
    {
        envelopetest::Office office;
        // Contacts 1 and 3 are marked directly in the database before the page reads them.
        office.folder.exec(u"UPDATE Linkmans SET selected = 1 WHERE LinkmanNO IN (1, 3)"_s);
        Page p(Program::Orvane);
        p.setConditions(0, {}, {}, false, false); // "全部邮件接收人"
        QVERIFY(p.page.BitBtn1Click());
        // BitBtn2 opens one mailto link that lists the marked contacts' addresses,
        // comma-separated.
        p.page.BitBtn2Click();
        QCOMPARE(office.services.shell.opened.size(), 1);
        QCOMPARE(office.services.shell.opened.first().toString(), u"mailto:tom@oneil.com,wang@hx.cn"_s);

        // Adds 100 more marked contacts, 102 marked in all, which is past the limit.
        for (int i = 0; i < 100; ++i)
            office.folder.exec(u"INSERT INTO Linkmans (CustNo, Name, Email, selected) VALUES (1, 'x', 'x%1@hx.cn', 1)"_s.arg(i));
        QVERIFY(p.page.BitBtn1Click());
        p.page.BitBtn2Click();
        // The opened count stays at 1: over the limit nothing new is opened, and a warning is
        // shown instead.
        QCOMPARE(office.services.shell.opened.size(), 1);
        QCOMPARE(office.services.messages.shown.last().text, u"对不起！所发邮件数目不能超过100封！"_s);
        QCOMPARE(office.services.messages.shown.last().icon, sys::Icon::Warning);
    }
};

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TestRecipients)
#include "tst_recipients.moc"
