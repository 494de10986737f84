#pragma once
// What the last print handed to the report engine (the preview is replaced while it lives).
#include "platform/db/Dataset.h"
#include "platform/report/ReportEngine.h"

#include "datamodule/General.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtTest>

namespace customers_test {

using namespace Qt::StringLiterals;

// What the last print handed to the report engine.
struct PrintCapture
{
    PrintCapture()
    {
        report::ReportEngine::setPreviewHook([this](report::ReportEngine &engine, report::PreparedReport &) {
            ++prints;
            dataset = engine.dataset();
            templatePath = engine.templatePath();
            html = engine.renderHtml();
            for (const QString &name : engine.variableNames())
                variables.insert(name.toLower(), engine.variableText(name));
        });
    }
    ~PrintCapture() { report::ReportEngine::setPreviewHook(nullptr); }

    int prints = 0;
    db::Dataset *dataset = nullptr;
    QString templatePath;
    QString html;
    QHash<QString, QString> variables;
};

// Installs the program's report template into the test's program folder, under a name in
// other letter case (the print finds it all the same).
inline void installTemplate(const QString &name, const QString &asName)
{
    const QString source = qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data/Report/"_s + name;
    QVERIFY2(QFileInfo::exists(source), qPrintable(source));
    QDir().mkpath(datamodule::AppPath + u"data/Report"_s);
    QVERIFY(QFile::copy(source, datamodule::AppPath + u"data/Report/"_s + asName));
}

} // namespace customers_test
