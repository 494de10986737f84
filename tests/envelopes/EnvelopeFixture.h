/*
 * Builds a temporary program folder with the service doubles and points the envelope files' folder
 * at it. The constructor replaces the customer levels and districts with fixed rows, then adds
 * three customers and four contact persons, none of them selected. writeFile and installShipped
 * put settings files in place; section builds the text of one settings section from the window
 * defaults with chosen keys replaced or left out.
 */
#pragma once
// A program folder with a few customers and contact persons, the service doubles and the
// envelope files' folder pointed at it.
#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "envelopes/EnvelopeFiles.h"
#include "envelopes/EnvelopeLayout.h"

#include <QFile>
#include <QtTest>

namespace envelopetest {

using namespace Qt::StringLiterals;

struct Office
{
    // Declared before the folder, so the doubles are built first and destroyed last.
    fake::Services services;
    testing::TempProgramFolder folder;

    Office()
    {
        envelopes::setAppPath(folder.appPath());
        // The tables are emptied first so that only the rows below exist.
        folder.exec(u"DELETE FROM CustLevel"_s);
        folder.exec(u"DELETE FROM CustDistDB"_s);
        folder.exec(u"INSERT INTO CustLevel (CustLevelNO, CustLevelName) VALUES ('A','重要'),('B','一般'),('C','潜在')"_s);
        folder.exec(u"INSERT INTO CustDistDB (CustDist) VALUES ('华北'),('华东')"_s);
        folder.exec(u"INSERT INTO Customers (CustNo, CustName_S, CustName_A, CustLevel, CustDistdb) VALUES "
                    "(1,'华信科技','北京华信科技有限公司','A','华北'),"
                    "(2,'O''Neil','O''Neil Trading','B','华东'),"
                    "(3,'东方物流','上海东方物流有限公司','A','华东')"_s);
        // Customer 1 has two contacts at the same address; every contact starts with selected 0.
        folder.exec(u"INSERT INTO Linkmans (LinkmanNO, CustNo, Name, OfficeAddress, PostCode, Email, selected) VALUES "
                    "(1,1,'王建国','北京市海淀区中关村大街1号','100080','wang@hx.cn',0),"
                    "(2,1,'李丽','北京市海淀区中关村大街1号','100080','li@hx.cn',0),"
                    "(3,2,'Tom','上海市黄浦区外滩2号','200001','tom@oneil.com',0),"
                    "(4,3,'陈明','上海市浦东新区世纪大道100号','200120','chen@df.cn',0)"_s);
    }

    // Writes a settings file of the program folder.
    void writeFile(envelopes::EnvelopeFile file, const QString &text) const
    {
        QFile f(envelopes::filePath(file));
        // Truncate stops a shorter text from leaving the end of an older file behind.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    // The shipped standard types.
    void installShipped() const
    {
        // The source comes from the CRM_SOURCE_DIR environment variable; the old file is removed
        // first because QFile::copy does not overwrite.
        const QString source = qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data/EnvStd.ini"_s;
        QFile::remove(envelopes::filePath(envelopes::EnvelopeFile::Standard));
        QVERIFY(QFile::copy(source, envelopes::filePath(envelopes::EnvelopeFile::Standard)));
    }
};

// A whole section of 26 keys: the window defaults with some keys replaced.
inline QString section(const QString &name, const QList<std::pair<QString, QString>> &changes = {})
{
    // Keys are written in settingKeys() order; a change replaces the default value, the last
    // matching change wins, a null value drops the key and an empty non-null value writes "key=".
    QString text = u"["_s + name + u"]\n"_s;
    const QVector<envelopes::SettingKey> &keys = envelopes::settingKeys();
    for (const envelopes::SettingKey &k : keys) {
        QString value = QString::number(k.defaultValue);
        bool dropped = false;
        for (const auto &[key, v] : changes) {
            if (key == k.name) {
                dropped = v.isNull();
                value = v;
            }
        }
        if (!dropped)
            text += k.name + u"="_s + value + u"\n"_s;
    }
    return text;
}

} // namespace envelopetest
