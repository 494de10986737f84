/*
 * Builds, for each finance test, a fresh program folder holding the shipped query files and the
 * known office rows, then the data module over it. setUp creates the fake services, the folder,
 * the path globals and the rows, and finally the data module. tearDown destroys them in reverse
 * order. Holding each piece in a unique_ptr lets one fixture object be rebuilt between tests.
 * selectCustomer needs setUp to have run first, since it reaches the customer table through the
 * data module.
 */
#pragma once
// A program folder with the shipped query files and a small office whose figures are known:
//   华信 (1): 2023: income 100000 (10 Jan), 50000 (31 Mar), 25000 (31 Dec); expense 30000 (20 Feb),
//             20000 (1 Apr); 999 neither way (5 Nov). 2022: expense 8000 only. 2024: income 7000 (1 Jan).
//   东方 (2): income 10000 (8 Nov 2023), 30000 (20 Jan 2024); expense 30000 (3 Feb 2024).
//   新客 (3): created 10 Mar 2024, no business.
// Business types: 1 诉讼类, 2 非诉讼类. The clock stands at 15 May 2024.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

struct FinanceFixture
{
    std::unique_ptr<fake::Services> services;
    std::unique_ptr<testing::TempProgramFolder> folder;
    std::unique_ptr<datamodule::TDMOrvane> dm;

    void setUp()
    {
        services = std::make_unique<fake::Services>();
        folder = std::make_unique<testing::TempProgramFolder>();
        // The path globals are set before any row is written and before the data module is built.
        datamodule::AppPath = folder->appPath();
        datamodule::AccessoryRoot = datamodule::AppPath + u"Accessory/"_s;
        const QDir shipped(qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data"_s);
        // The filter is case-sensitive, so only names ending in upper-case ".SQL" match. Exactly
        // 13 are expected, and a failure names the folder searched. A failed check returns from
        // setUp at once, so neither the rows nor the data module are made.
        const QStringList files = shipped.entryList({u"*.SQL"_s}, QDir::Files | QDir::CaseSensitive);
        QVERIFY2(files.size() == 13, qPrintable(shipped.path()));
        for (const QString &f : files)
            QVERIFY(QFile::copy(shipped.filePath(f), folder->dataPath() + u'/' + f));
        folder->exec(u"INSERT INTO OperateType (TypeID, FristTypeName, OperateTypeName_S, OperateTypeName) VALUES"
                     " (1, '诉讼类', '民事', '民事-诉讼类'), (2, '非诉讼类', '顾问', '顾问-非诉讼类')"_s);
        folder->exec(u"INSERT INTO Customers (CustNo, CustName_S, CreateTime) VALUES"
                     " (1, '华信', '2022-03-01'), (2, '东方', '2023-10-20'), (3, '新客', '2024-03-10')"_s);
        // Deal 4 is the only ended one and carries a fractional payment, 12345.67.
        folder->exec(u"INSERT INTO Operates (OperateNO, CustNo, OperateTitle, TypeID, GoalAmount, PaymentAmount, EndOperate)"
                     " VALUES (1, 1, '网站建设', 1, 200000, 80000, 0), (2, 1, '年度画册', 2, 100000, 30000, 0),"
                     " (3, 2, '合同审查', 1, 15000, 5000, 0), (4, 2, '常年顾问', 2, 50000, 12345.67, 1)"_s);
        // The '无收支' row (999 on 5 Nov 2023) is neither income nor expense. The USD row holds 1000
        // in ItemSun but 7000 in RMB, the figure the header gives as 华信's 2024 income.
        folder->exec(u"INSERT INTO OperateItems (OperateNo, ExecDate, ItemDescription, InOrOut, ItemSun, CurrID, RMB) VALUES"
                     " (1, '2023-01-10', '首付款', '收入', 100000, 'RMB', 100000),"
                     " (1, '2023-02-20', '服务器', '支出', 30000, 'RMB', 30000),"
                     " (2, '2023-03-31', '设计费', '收入', 50000, 'RMB', 50000),"
                     " (2, '2023-04-01', '印刷', '支出', 20000, 'RMB', 20000),"
                     " (2, '2023-12-31', '尾款', '收入', 25000, 'RMB', 25000),"
                     " (2, '2023-11-05', '样稿', '无收支', 999, 'RMB', 999),"
                     " (1, '2022-06-15', '域名', '支出', 8000, 'RMB', 8000),"
                     " (1, '2024-01-01', '维护费', '收入', 1000, 'USD', 7000),"
                     " (3, '2023-11-08', '审查费', '收入', 10000, 'RMB', 10000),"
                     " (4, '2024-01-20', '顾问费', '收入', 30000, 'RMB', 30000),"
                     " (4, '2024-02-03', '差旅', '支出', 30000, 'RMB', 30000)"_s);
        // Built last, after the path globals and every row are in place.
        dm = std::make_unique<datamodule::TDMOrvane>();
    }

    void tearDown()
    {
        dm.reset();
        folder.reset();
        services.reset();
    }

    // Makes a customer the current row of tlbCust.
    void selectCustomer(int custNo)
    {
        dm->tlbCust->open();
        QVERIFY(dm->tlbCust->locate(u"CustNo"_s, custNo));
    }
};
