// The four search statements and the duplicate check, run on a small office: what each
// condition selects, and typed quotes, "%", "_" and backslashes.
#include "FindFixture.h"

using namespace Qt::StringLiterals;
using customers::FindConditions;
using customers::FindKind;
using customers_test::FindFixture;

namespace {

// The column that tells the rows of a kind apart.
QString keyField(FindKind kind)
{
    // Each kind maps to the one column whose values the expected lists hold, so statements() reads
    // the same column for every row of that kind.
    switch (kind) {
    case FindKind::Customer: return u"CustName_S"_s;
    case FindKind::Business: return u"OperateTitle"_s;
    case FindKind::Item: return u"ItemDescription"_s;
    case FindKind::Contact: return u"Name"_s;
    }
    // A value outside the four cases listed falls through to an empty column name.
    return {};
}

// Adds one data row for statements(); the kind goes in as an int so the column is a plain int, and
// statements() turns it back into a FindKind.
void row(const char *tag, FindKind kind, const FindConditions &c, const QStringList &expected)
{
    QTest::newRow(tag) << int(kind) << c << expected;
}

} // namespace

// The searches only read, so every slot shares one fixture; statements() builds a statement with
// findStatement, loads it into the query resultQuery picks for the kind, opens it and compares one
// key column against the row's expected names.
class TestFindStatements : public QObject
{
    Q_OBJECT
    std::unique_ptr<FindFixture> f;

private slots:
    // The searches only read: one office serves every case.
    void initTestCase() { f = std::make_unique<FindFixture>(); }
    void cleanupTestCase() { f.reset(); }

    void statements_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<FindConditions>("conditions");
        QTest::addColumn<QStringList>("expected"); // customers sorted; other kinds in statement order

        // Both dates are needed for the date filter; the rows that set only one of them expect the
        // full list back.
        const QDate apr(2023, 4, 1), dec(2023, 12, 31);
        using enum FindKind;
        // With empty conditions every customer comes back; their order is not pinned, so
        // statements() sorts them before comparing.
        row("customers, empty boxes: all", Customer, {}, {u"100%好"_s, u"100元好"_s, u"O'Neil\"s"_s, u"华信"_s});
        row("customers, name", Customer, {.first = u"华"_s}, {u"华信"_s});
        row("customers, level", Customer, {.second = u"A级"_s}, {u"100%好"_s, u"华信"_s});
        row("customers, district", Customer, {.third = u"华北"_s}, {u"100%好"_s});
        row("customers, type", Customer, {.type = u"企业"_s}, {u"华信"_s});
        row("customers, custom 1", Customer, {.custom1 = u"甲"_s}, {u"华信"_s});
        row("customers, quote in name", Customer, {.first = u"O'Neil\"s"_s}, {u"O'Neil\"s"_s});
        row("customers, quote in level", Customer, {.second = u"B'级"_s}, {u"O'Neil\"s"_s});
        row("customers, quote in district", Customer, {.third = u"华\"北"_s}, {u"O'Neil\"s"_s});
        row("customers, quote in type", Customer, {.type = u"个'人"_s}, {u"O'Neil\"s"_s});
        row("customers, quote in custom 1", Customer, {.custom1 = u"a'b"_s}, {u"O'Neil\"s"_s});
        row("customers, quote in custom 2", Customer, {.custom2 = u"c\"d"_s}, {u"O'Neil\"s"_s});
        row("customers, backslash in custom 3", Customer, {.custom3 = u"e\\f"_s}, {u"O'Neil\"s"_s});
        // "100%好" as typed also reaches "100元好": the expected list keeps % as a wildcard for any
        // run of characters instead of matching it literally.
        row("customers, % is a wildcard", Customer, {.first = u"100%好"_s}, {u"100%好"_s, u"100元好"_s});
        // Likewise "_" stands for one character, so "O_Neil" reaches "O'Neil\"s".
        row("customers, _ is a wildcard", Customer, {.first = u"O_Neil"_s}, {u"O'Neil\"s"_s});
        // An emoji and 1000 repeated characters match nothing, but each must still build and run a
        // statement; 1000 characters stays under the limit tooLongTextIsRefused checks.
        row("customers, emoji", Customer, {.first = u"😀"_s}, {});
        row("customers, long text", Customer, {.first = QString(1000, u'华')}, {});

        // Business rows are not sorted in statements(), so this list pins the statement's own
        // order, newest record first.
        row("business, empty boxes: every record, newest first", Business, {},
            {u"O'Neil\"s 网站"_s, u"无类型"_s, u"年度画册"_s, u"无来源"_s});
        row("business, origin", Business, {.first = u"网站"_s}, {u"无类型"_s, u"年度画册"_s});
        // A record without an origin is found by typing part of the label shown for an empty
        // lookup, the "（未分类）" checked in emptyLookupsShowUnclassified.
        row("business, no origin", Business, {.first = u"未分类"_s}, {u"无来源"_s});
        row("business, title", Business, {.second = u"画册"_s}, {u"年度画册"_s});
        row("business, both dates", Business, {.startDate = apr, .endDate = dec}, {u"O'Neil\"s 网站"_s});
        row("business, start date alone is ignored", Business, {.startDate = apr},
            {u"O'Neil\"s 网站"_s, u"无类型"_s, u"年度画册"_s, u"无来源"_s});
        row("business, end date alone is ignored", Business, {.endDate = apr},
            {u"O'Neil\"s 网站"_s, u"无类型"_s, u"年度画册"_s, u"无来源"_s});
        row("business, quote in origin", Business, {.first = u"O'客户"_s}, {u"O'Neil\"s 网站"_s});
        row("business, quote in title", Business, {.second = u"O'Neil\"s"_s}, {u"O'Neil\"s 网站"_s});

        // Items are ordered by description and then newest first; the two equal descriptions are
        // two separate items, so both appear.
        row("items, empty boxes: by description, newest first", Item, {},
            {u"a'b\"c\\d"_s, u"印刷费"_s, u"设计费"_s, u"设计费"_s});
        row("items, business title", Item, {.first = u"画册"_s}, {u"印刷费"_s, u"设计费"_s});
        row("items, description", Item, {.second = u"设计"_s}, {u"设计费"_s, u"设计费"_s});
        // An item has no dates of its own here: the range is applied to its business record's
        // dates.
        row("items, dates of the business record", Item, {.startDate = apr, .endDate = dec}, {u"a'b\"c\\d"_s});
        row("items, one date is ignored", Item, {.endDate = dec}, {u"a'b\"c\\d"_s, u"印刷费"_s, u"设计费"_s, u"设计费"_s});
        row("items, quote in title", Item, {.first = u"O'Neil\"s"_s}, {u"a'b\"c\\d"_s});
        row("items, quote and backslash in description", Item, {.second = u"a'b\"c\\d"_s}, {u"a'b\"c\\d"_s});

        // Contacts without a customer are listed too; "李四" is one, as rowsCarryTheirKeys shows.
        row("contacts, empty boxes: every named one, with or without customer", Contact, {},
            {u"O'Brien"_s, u"张三"_s, u"张三丰"_s, u"李四"_s, u"王孤"_s});
        row("contacts, name", Contact, {.first = u"三丰"_s}, {u"张三丰"_s});
        // The second box searches the office, mobile and home phone columns, one row each below.
        row("contacts, office phone", Contact, {.second = u"1234"_s}, {u"张三"_s});
        row("contacts, mobile phone", Contact, {.second = u"139"_s}, {u"O'Brien"_s});
        row("contacts, home phone", Contact, {.second = u"555"_s}, {u"李四"_s});
        row("contacts, office address", Contact, {.third = u"北京"_s}, {u"张三"_s});
        row("contacts, quote in name", Contact, {.first = u"O'Brien"_s}, {u"O'Brien"_s});
        row("contacts, quote in phone", Contact, {.second = u"139'00"_s}, {u"O'Brien"_s});
        row("contacts, quote in address", Contact, {.third = u"路\"5号"_s}, {u"O'Brien"_s});
    }
    // Each row is run through the same steps: build the statement, check the typed text is not in
    // its SQL, load it, open, then compare the key column.
    void statements()
    {
        QFETCH(int, kind);
        QFETCH(FindConditions, conditions);
        QFETCH(QStringList, expected);
        const auto k = FindKind(kind);
        db::Query &q = customers::resultQuery(*f->dm, k);
        const customers::FindStatement statement = customers::findStatement(k, conditions);
        // Only the first three boxes and the type are checked against the SQL; the custom boxes
        // are left out of this check.
        for (const QString &typed : {conditions.first, conditions.second, conditions.third, conditions.type})
            if (!typed.isEmpty())
                QVERIFY2(!statement.sql.contains(typed), "typed text pasted into the statement");
        // The statement must be loaded before open(), which runs whatever the query then holds.
        customers::loadStatement(q, statement);
        q.open();
        QStringList found = FindFixture::column(q, keyField(k));
        // Only customers are sorted; the other kinds are compared in the order the statement
        // returns.
        if (k == FindKind::Customer)
            found.sort();
        QCOMPARE(found, expected);
    }

    // A record without a type or an origin shows "（未分类）" there.
    void emptyLookupsShowUnclassified()
    {
        db::Query &found = *f->dm->QryFind2;
        // Empty conditions load every business record, so both rows checked below are present for
        // locate().
        customers::loadStatement(found, customers::findStatement(FindKind::Business, {}));
        found.open();
        // locate() moves the query to the matching row, so the field reads that follow come from
        // that record.
        QVERIFY(found.locate(u"OperateTitle"_s, u"无类型"_s));
        QCOMPARE(found.field(u"OperateTypeName"_s).asString(), u"（未分类）"_s);
        QCOMPARE(found.field(u"OperateOriginName"_s).asString(), u"网站"_s);
        QVERIFY(found.locate(u"OperateTitle"_s, u"无来源"_s));
        QCOMPARE(found.field(u"OperateTypeName"_s).asString(), u"设计-广告"_s);
        QCOMPARE(found.field(u"OperateOriginName"_s).asString(), u"（未分类）"_s);
    }

    // A contact row carries its own number and its customer's; a business or item row the
    // numbers that open it.
    void rowsCarryTheirKeys()
    {
        db::Query &contacts = *f->dm->QryFind4;
        customers::loadStatement(contacts, customers::findStatement(FindKind::Contact, {.first = u"李四"_s}));
        contacts.open();
        // "李四" was stored without a customer: the customer number is null and the joined short
        // name comes back empty, yet the contact row is still returned.
        QCOMPARE(contacts.field(u"LinkmanNO"_s).asInteger(), f->lisi);
        QVERIFY(contacts.field(u"CustNo"_s).isNull());
        QVERIFY(contacts.field(u"CustName_S"_s).asString().isEmpty());

        db::Query &items = *f->dm->QryFind3;
        customers::loadStatement(items, customers::findStatement(FindKind::Item, {.second = u"印刷"_s}));
        items.open();
        // One item row carries its own number, its business record's number and the customer
        // number, the keys needed to open it.
        QCOMPARE(items.field(u"ItemNo"_s).asInteger(), f->print);
        QCOMPARE(items.field(u"OperateNO"_s).asInteger(), f->album);
        QCOMPARE(items.field(u"CustNo"_s).asInteger(), f->hx);
    }

    void tooLongTextIsRefused()
    {
        // 10 KB in a custom box is refused before any statement is built, while 1000 characters in
        // the name box is not, so the long-text row of statements() reaches the database.
        const QString tenKb(10 * 1024, u'x');
        QVERIFY(customers::findRefusal({.custom3 = tenKb}).has_value());
        QVERIFY(!customers::findRefusal({.first = QString(1000, u'x')}).has_value());
    }

    void duplicateCheck_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("expected");
        // The keyword is matched anywhere in the short name, not only at its start.
        QTest::newRow("one letter anywhere") << u"好"_s << QStringList{u"100%好"_s, u"100元好"_s};
        QTest::newRow("quotes") << u"O'Neil\""_s << QStringList{u"O'Neil\"s"_s};
        // As in the find statements, % keeps its wildcard meaning, so "100%" also reaches "100元好".
        QTest::newRow("% keeps its meaning") << u"100%"_s << QStringList{u"100%好"_s, u"100元好"_s};
        // A lone backslash must build a valid statement and is expected to match no short name.
        QTest::newRow("backslash") << u"\\"_s << QStringList{};
    }
    void duplicateCheck()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, expected);
        db::Query &q = *f->dm->qryFDRepeat;
        customers::loadStatement(q, customers::repeatStatement(keyword));
        q.open();
        QStringList found = FindFixture::column(q, u"CustName_S"_s);
        // The duplicate check's order is not pinned, so the names are sorted before comparing.
        found.sort();
        QCOMPARE(found, expected);
    }
};

QTEST_MAIN(TestFindStatements)
#include "tst_findstatements.moc"
