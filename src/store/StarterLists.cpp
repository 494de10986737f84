/*
 * Fills the lookup tables of a new database with starter rows inside one transaction.
 * installStarterLists names each table, its columns and its rows, and passes them to insertRows.
 * insertRows prepares one INSERT per table and runs it once for each row. The transaction is
 * committed only after the last table, the exchange rates, has been written.
 */
#include "store/StarterLists.h"

#include "platform/db/Connection.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace store {

namespace {

// Each row must hold one value per column, in the order the columns are given. An empty row list
// prepares the statement and writes nothing.
void insertRows(db::Connection &conn, const QString &table, const QStringList &columns,
                const QList<QVariantList> &rows)
{
    // Table and column names are double-quoted as SQL identifiers, so they keep their exact
    // spelling. Values go through ? placeholders, one per column.
    QStringList quoted, marks;
    for (const QString &c : columns) {
        quoted << u'"' + c + u'"';
        marks << u"?"_s;
    }
    db::Statement insert(conn, u"INSERT INTO \"%1\" (%2) VALUES (%3)"_s.arg(table, quoted.join(u", "_s),
                                                                              marks.join(u", "_s)));
    for (const QVariantList &row : rows) {
        // Resets the one prepared statement before each row so it can be bound and stepped again
        // for the next row of the same table.
        insert.reset();
        insert.bindAll(row);
        insert.step();
    }
}

} // namespace

void installStarterLists(db::Connection &conn)
{
    // All seven tables are filled under this one transaction, which is committed after the last
    // insert.
    db::Transaction tx(conn);
    insertRows(conn, u"CustLevel"_s, {u"CustLevelNO"_s, u"CustLevelName"_s},
               {{u"A"_s, u"重要客户"_s}, {u"B"_s, u"一般客户"_s}, {u"C"_s, u"潜在客户"_s}});
    insertRows(conn, u"CustDistDB"_s, {u"CustDist"_s, u"CustSource"_s},
               {{u"本市"_s, u"本市客户"_s}, {u"华北"_s, u"北京、天津、河北、山西、内蒙古"_s},
                {u"华东"_s, u"上海、江苏、浙江、安徽、福建、江西、山东"_s},
                {u"华南"_s, u"广东、广西、海南"_s}, {u"华中"_s, u"河南、湖北、湖南"_s},
                {u"西南"_s, u"重庆、四川、贵州、云南、西藏"_s}, {u"西北"_s, u"陕西、甘肃、青海、宁夏、新疆"_s},
                {u"东北"_s, u"辽宁、吉林、黑龙江"_s}, {u"港澳台"_s, u"香港、澳门、台湾"_s},
                {u"海外"_s, u"海外客户"_s}});
    insertRows(conn, u"CustType"_s, {u"CustTypeID"_s, u"CustTypeName"_s},
               {{u"01"_s, u"企业"_s}, {u"02"_s, u"个体工商户"_s}, {u"03"_s, u"政府机关"_s},
                {u"04"_s, u"事业单位"_s}, {u"05"_s, u"社会团体"_s}, {u"06"_s, u"个人"_s}});
    // Trade IDs run from "01" to "13" as zero-padded text, so text order matches numeric order.
    insertRows(conn, u"CustVocation"_s, {u"VocatID"_s, u"VocatName"_s},
               {{u"01"_s, u"制造业"_s}, {u"02"_s, u"批发零售"_s}, {u"03"_s, u"信息技术"_s},
                {u"04"_s, u"金融保险"_s}, {u"05"_s, u"房地产"_s}, {u"06"_s, u"建筑装饰"_s},
                {u"07"_s, u"交通物流"_s}, {u"08"_s, u"文化传媒"_s}, {u"09"_s, u"教育培训"_s},
                {u"10"_s, u"医疗卫生"_s}, {u"11"_s, u"餐饮旅游"_s}, {u"12"_s, u"政府机构"_s},
                {u"13"_s, u"其他"_s}});
    // Colours are "$BBGGRR" texts from the colour boxes' own list.
    insertRows(conn, u"OperateOrigin"_s, {u"OperateOriginName"_s, u"PointColor"_s},
               {{u"老客户"_s, u"$0000FF"_s}, {u"客户介绍"_s, u"$FF0000"_s}, {u"网站"_s, u"$00FF00"_s},
                {u"电话咨询"_s, u"$FF6600"_s}, {u"展会"_s, u"$9933CC"_s}, {u"广告"_s, u"$00FFFF"_s},
                {u"其他"_s, u"$999999"_s}});
    insertRows(conn, u"tblEvolveType"_s, {u"EvolveName"_s},
               {{u"初步接触"_s}, {u"需求确认"_s}, {u"方案报价"_s}, {u"商务谈判"_s}, {u"签订合同"_s},
                {u"执行中"_s}, {u"已完成"_s}, {u"已搁置"_s}});
    // Indicative rates only: the user keeps them current in the exchange-rate window.
    insertRows(conn, u"ExchangeRate"_s, {u"CurrID"_s, u"CurrName"_s, u"Rate"_s},
               {{u"USD"_s, u"美元"_s, 7.1}, {u"EUR"_s, u"欧元"_s, 7.8}, {u"HKD"_s, u"港币"_s, 0.91},
                {u"JPY"_s, u"日元"_s, 0.048}, {u"GBP"_s, u"英镑"_s, 9.0}});
    tx.commit();
}

} // namespace store
