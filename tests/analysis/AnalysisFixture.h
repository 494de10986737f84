#pragma once
// A small office with known numbers, for both analysis pages:
//   levels A, B, C; customers 华信 (2002-05, A, 华东), 东方 (2003-02, A, 华北), 南方 (2003-10, B, 华南),
//   北辰 (2004-01, C, 华东);
//   business 2003: 华信 03-05 100000/30000 老客户 海报 完成; 华信 10-08 50000/20000 网站 画册 完成;
//   东方 06-01 80000/10000 老客户 展台 open; 2004: 南方 02-01 40000/5000 网站 海报 open;
//   income: 100 USD (827 yuan) and 100 JPY (7 yuan) on 华信's March deal, 10000 yuan on 东方's,
//   2000 yuan on 华信's October deal; 5000 yuan of expense on the March deal.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

namespace analysis_test {

using namespace Qt::StringLiterals;

// The office above, with the query files as shipped, in a fresh program folder.
inline void fillOffice(testing::TempProgramFolder &folder)
{
    // The query files as shipped.
    const QString shipped = qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data/"_s;
    for (const QString &file : QDir(shipped).entryList({u"*.sql"_s}))
        QFile::copy(shipped + file, folder.path(u"data/"_s + file));
    for (const QString &table : {u"CustLevel"_s, u"OperateOrigin"_s, u"TypeColor"_s, u"OperateType"_s, u"Customers"_s})
        folder.exec(u"DELETE FROM "_s + table);
    folder.exec(u"INSERT INTO CustLevel(CustLevelNO, CustLevelName) VALUES ('A','重要'),('B','一般'),('C','潜在')"_s);
    folder.exec(u"INSERT INTO OperateOrigin(OriginID, OperateOriginName, PointColor) VALUES "
                "(1,'老客户','$0000FF'),(2,'网站','$FF0000')"_s);
    folder.exec(u"INSERT INTO TypeColor(FristTypeName, PointColor) VALUES ('广告','$00FF00'),('印刷','$00FFFF')"_s);
    folder.exec(u"INSERT INTO OperateType(TypeID, FristTypeName, OperateTypeName_S, OperateTypeName) VALUES "
                "(1,'广告','海报','海报-广告'),(2,'广告','展台','展台-广告'),(3,'印刷','画册','画册-印刷')"_s);
    folder.exec(u"INSERT INTO Customers(CustNo, CustName_S, CreateTime, CustLevel, CustDistdb) VALUES "
                "(1,'华信','2002-05-01','A','华东'),(2,'东方','2003-02-10','A','华北'),"
                "(3,'南方','2003-10-20','B','华南'),(4,'北辰','2004-01-15','C','华东')"_s);
    folder.exec(u"INSERT INTO Operates(OperateNO, CustNo, OperateTitle, TypeID, OriginID, SignDate, GoalAmount,"
                " PaymentAmount, EndOperate, EndOperateMemo) VALUES "
                "(1,1,'年度画册',1,1,'2003-03-05',100000,30000,1,'完成－合同履行完毕'),"
                "(2,1,'秋季广告',3,2,'2003-10-08',50000,20000,1,'完成－合同履行完毕'),"
                "(3,2,'展会展台',2,1,'2003-06-01',80000,10000,0,''),"
                "(4,3,'开业海报',1,2,'2004-02-01',40000,5000,0,'')"_s);
    folder.exec(u"INSERT INTO OperateItems(OperateNo, ExecDate, InOrOut, ItemSun, CurrID, RMB) VALUES "
                "(1,'2003-04-01','收入',100,'USD',827),(1,'2003-05-01','收入',100,'JPY',7),"
                "(3,'2003-07-01','收入',10000,'RMB',10000),(2,'2003-11-01','收入',2000,'RMB',2000),"
                "(1,'2003-08-01','支出',5000,'RMB',5000)"_s);
}

struct AnalysisFixture
{
    fake::Services services;
    testing::TempProgramFolder folder;
    std::unique_ptr<datamodule::TDMOrvane> dm;

    AnalysisFixture()
    {
        datamodule::AppPath = folder.appPath();
        fillOffice(folder);
        dm = std::make_unique<datamodule::TDMOrvane>();
    }
    ~AnalysisFixture()
    {
        dm.reset();
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &m : services.messages.shown)
            texts << m.text;
        return texts;
    }
};

} // namespace analysis_test
