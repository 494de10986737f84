// Every control the design names in the attachment windows: there, of its class, carrying its
// caption.
#include "DesignedControls.h"
#include "FakeServices.h"

#include "attachments/TfrmAccessory.h"
#include "attachments/TfrmGetFiles.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using designed::captioned;
using designed::named;

// Qt class name shared by every button row, so each row spells it the same way.
constexpr const char *Button = "QPushButton";

class TestAttachmentControls : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Created before the data module in initTestCase and reset after it in cleanupTestCase, so the
    // services outlive every window and the data module.
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<datamodule::TDMOrvane> m_dm;

    // Holds the window that the rows of a test check; cleanupTestCase clears it before the data
    // module goes.
    designed::BuiltWindow m_built;
    template <typename Window> Window *built()
    {
        // Hands m_built a factory that makes Window over *m_dm, so a test may call this only after
        // initTestCase has created m_dm.
        return m_built.get<Window>([this] { return designed::makeWindow<Window>(*m_dm); });
    }

private slots:
    // One data module for all rows: the windows only show it.
    void initTestCase()
    {
        m_services = std::make_unique<fake::Services>();
        // AppPath and AccessoryRoot are set and the folder is made before the data module is
        // constructed, so they are already in place when it is built.
        datamodule::AppPath = m_dir.path() + u"/"_s;
        datamodule::AccessoryRoot = datamodule::AppPath + u"Accessory/"_s;
        QDir().mkpath(datamodule::AccessoryRoot);
        m_dm = std::make_unique<datamodule::TDMOrvane>();
        // The hook answers with the accessory root, so the attachment panel names a folder that
        // exists.
        m_dm->hooks.attachmentPanelPath = [] { return datamodule::AccessoryRoot; };
    }
    void cleanupTestCase()
    {
        // Built windows go first because they were made over the data module reset next.
        m_built.clear();
        m_dm.reset();
        m_services.reset();
    }

    void accessory_data()
    {
        // The columns must exist before any row is added.
        designed::addColumns();
        named(u"FlatMemo1"_s, "QPlainTextEdit");
        named(u"TLDirTree"_s, "QTreeView");
        named(u"GroupBox1"_s, "QGroupBox");
        // An empty name means the row finds its control by class and caption alone.
        captioned({}, "QLabel", u"客户名称"_s);
        captioned({}, "QLabel", u"业务名称"_s);
        captioned({}, "QLabel", u"业务项描述"_s);
        named(u"Label2"_s, "QLabel");
        named(u"Label4"_s, "QLabel");
        named(u"Label6"_s, "QLabel");
        captioned(u"BitBtn1"_s, Button, u"创建附件夹"_s);
        captioned(u"BitBtn2"_s, Button, u"重命名"_s);
        captioned(u"BitBtn3"_s, Button, u"移至附件夹"_s);
        captioned(u"BitBtn4"_s, Button, u"删  除"_s);
        captioned(u"BitBtn5"_s, Button, u"关  闭"_s);
    }
    // Runs once per data row, checking that row's control against the one built window.
    void accessory() { designed::verifyRow(built<attachments::TfrmAccessory>()); }

    void getFiles_data()
    {
        designed::addColumns();
        captioned({}, "QLabel", u"文件名称："_s);
        named(u"FlatEditFileName"_s, "QLineEdit");
        captioned(u"FlatButtonSelectFile"_s, Button, u"选择文件"_s);
        named(u"Memo1"_s, "QPlainTextEdit");
        captioned(u"BitBtn1"_s, Button, u"复制"_s);
        captioned(u"BitBtn2"_s, Button, u"移动"_s);
        captioned(u"BitBtn3"_s, Button, u"关闭"_s);
    }
    void getFiles() { designed::verifyRow(built<attachments::TfrmGetFiles>()); }
};

QTEST_MAIN(TestAttachmentControls)
#include "tst_controls.moc"
