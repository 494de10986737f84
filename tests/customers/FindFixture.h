#pragma once
// A small office to search: customers, business records with and without type or origin, their
// items and contact persons (one without a customer), with quotes, "%" and backslashes in the
// texts the conditions look at.
#include "CustomerFixture.h"

#include "customers/FindResults.h"
#include "platform/db/Query.h"

namespace customers_test {

struct FindFixture : CustomerFixture
{
    // Customers.
    int hx, oneil, pct, yuan;
    // Business records.
    int album, quoted, noOrigin, noType;
    // Items.
    int design, print, odd, design2;
    // Contacts.
    int zhang, zhangfeng, obrien, lisi, unnamed;

    FindFixture()
    {
        exec(u"INSERT INTO OperateType(TypeID, OperateTypeName) VALUES (1, '设计-广告')"_s);
        exec(u"INSERT INTO OperateOrigin(OriginID, OperateOriginName) VALUES (1, '网站'), (2, 'O''客户')"_s);

        hx = insert(u"Customers"_s, u"CustName_S, CreateTime, CustLevel, CustDistdb, CustTypeName, Custom1, AccessoryPath"_s,
                    {u"华信"_s, u"2023-03-08"_s, u"A级"_s, u"华东"_s, u"企业"_s, u"甲方"_s, u"华信"_s});
        oneil = insert(u"Customers"_s,
                       u"CustName_S, CreateTime, CustLevel, CustDistdb, CustTypeName, Custom1, Custom2, Custom3, AccessoryPath"_s,
                       {u"O'Neil\"s"_s, u"2023-04-01"_s, u"B'级"_s, u"华\"北"_s, u"个'人"_s, u"a'b"_s, u"c\"d"_s,
                        u"e\\f"_s, u"O'Neil\"s"_s});
        pct = insert(u"Customers"_s, u"CustName_S, CreateTime, CustLevel, CustDistdb, AccessoryPath"_s,
                     {u"100%好"_s, u"2023-05-01"_s, u"A级"_s, u"华北"_s, u""_s});
        yuan = insert(u"Customers"_s, u"CustName_S, CreateTime, CustLevel, CustDistdb, AccessoryPath"_s,
                      {u"100元好"_s, u"2023-06-01"_s, u"C级"_s, u"华南"_s, u"100元好"_s});

        album = business(hx, u"年度画册"_s, 1, 1, u"2023-01-10"_s);
        quoted = business(oneil, u"O'Neil\"s 网站"_s, 1, 2, u"2023-05-01"_s);
        noOrigin = business(hx, u"无来源"_s, 1, {}, u"2022-12-01"_s);
        noType = business(hx, u"无类型"_s, {}, 1, u"2023-02-01"_s);

        design = item(album, u"设计费"_s, u"2023-02-01"_s);
        print = item(album, u"印刷费"_s, u"2023-03-01"_s);
        odd = item(quoted, u"a'b\"c\\d"_s, u"2023-06-01"_s);
        design2 = item(noOrigin, u"设计费"_s, u"2023-04-01"_s);
        item(9999, u"孤立"_s, u"2023-04-01"_s); // of no business record: never found

        zhang = contact(hx, {u"张三"_s, u"010-1234"_s, {}, {}, u"北京路"_s});
        zhangfeng = contact(hx, {u"张三丰"_s, {}, {}, {}, u"武当山"_s});
        obrien = contact(oneil, {u"O'Brien"_s, {}, u"139'00"_s, {}, u"路\"5号"_s});
        lisi = contact({}, {u"李四"_s, {}, {}, u"021-555"_s, {}});
        unnamed = contact(hx, {{}, u"999"_s, {}, {}, {}});
        contact(9999, {u"王孤"_s}); // of a customer that is gone: listed without one
    }

    void exec(const QString &sql) { folder.exec(sql); }

    // Inserts a row with bound values (the texts hold quotes); returns its row id.
    int insert(const QString &table, const QString &columns, const QVariantList &values)
    {
        db::Query q;
        QStringList marks;
        for (int i = 0; i < values.size(); ++i) {
            marks << u":p%1"_s.arg(i);
            q.setParam(u"p%1"_s.arg(i), values.at(i));
        }
        q.setSql(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns, marks.join(u", "_s)));
        q.execSql();
        return folder.scalar(u"SELECT MAX(rowid) FROM "_s + table).toInt();
    }
    int business(int custNo, const QString &title, QVariant type, QVariant origin, const QString &created)
    {
        return insert(u"Operates"_s, u"CustNo, OperateTitle, TypeID, OriginID, CreateTime, AccessoryPath"_s,
                      {custNo, title, type, origin, created, u"业务\\"_s + title});
    }
    int item(int operateNo, const QString &description, const QString &date)
    {
        return insert(u"OperateItems"_s, u"OperateNo, ItemDescription, ExecDate, InOrOut, ItemSun, CurrID, RMB"_s,
                      {operateNo, description, date, u"收入"_s, 100, u"RMB"_s, 100});
    }
    // name, office phone, mobile, home phone, office address
    int contact(QVariant custNo, const QStringList &v)
    {
        auto value = [](const QString &s) { return s.isNull() ? QVariant() : QVariant(s); };
        return insert(u"Linkmans"_s, u"CustNo, Name, PhoneOffice, MobilePhone, PhoneHome, OfficeAddress"_s,
                      {custNo, value(v.value(0)), value(v.value(1)), value(v.value(2)), value(v.value(3)), value(v.value(4))});
    }

    // One column of every row a statement returns, in its order.
    static QStringList column(db::Query &q, const QString &field)
    {
        QStringList values;
        for (q.first(); !q.eof(); q.next())
            values << q.field(field).asString();
        return values;
    }
};

} // namespace customers_test

Q_DECLARE_METATYPE(customers::FindConditions)
