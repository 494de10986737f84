// Every control the design names in the shell's windows: there, of its class, carrying its
// caption.
#include "DataModuleFixture.h"
#include "DesignedControls.h"
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "datamodule/DMOrvane.h"
#include "shell/TMainOrvane.h"
#include "shell/TfrmOperateDatabase.h"
#include "shell/TfrmPWDConfirm.h"
#include "shell/TfrmPassword.h"

using namespace Qt::StringLiterals;
using designed::captioned;
using designed::named;

namespace {

constexpr const char *Button = "QPushButton";

// A command control of the main window: an action in menu or toolbar.
void command(const QString &name, const QString &caption) { captioned(name, "QAction", caption); }

} // namespace

// Data-driven QtTest: each _data slot fills a table through the designed helpers, and QtTest then
// runs the matching slot once per row. Each run checks that row's control against the window
// handed back by built.
class TestShellControls : public QObject, private DataModuleFixture
{
    Q_OBJECT
    // How each window is made: the one place to follow a change of its constructor.
    template <typename Window>
    std::unique_ptr<Window> make()
    {
        // The main window is made from the temporary program folder's application path. The
        // dialogs are made from the shared data module instead.
        if constexpr (std::is_same_v<Window, shell::TMainOrvane>)
            return std::make_unique<Window>(m_folder->appPath());
        else
            return designed::makeWindow<Window>(*m_dm);
    }
    // Returns a raw pointer that the test does not own. The lambda passes make to m_built.get as
    // the factory it calls for a window of this type.
    template <typename Window> Window *built()
    {
        return m_built.get<Window>([this] { return make<Window>(); });
    }

private slots:
    // One data module for all rows: the windows only show it.
    void initTestCase() { setUpDataModule(); }
    // Runs once after the last test function, pairing with the single setUpDataModule call made
    // before the first.
    void cleanupTestCase() { tearDownDataModule(); }

    // Columns come first, because QtTest needs them declared before any row is added.
    void operateDatabase_data()
    {
        designed::addColumns();
        captioned(u"Label1"_s, "QLabel", u"数据库目录："_s);
        named(u"Edit1"_s, "QLineEdit");
        captioned(u"Button2"_s, Button, u"..."_s);
        captioned(u"Button1"_s, Button, u"确定"_s);
        captioned(u"BtnClose"_s, Button, u"取消"_s);
    }
    // Called once for each row added in operateDatabase_data, so one control is checked per call.
    void operateDatabase() { designed::verifyRow(built<shell::TfrmOperateDatabase>()); }

    void password_data()
    {
        designed::addColumns();
        // An empty name means the label is matched by class and caption alone, since these labels
        // are not looked up by object name.
        captioned({}, "QLabel", u"旧 密 码："_s);
        captioned({}, "QLabel", u"新 密 码："_s);
        captioned({}, "QLabel", u"确认密码："_s);
        named(u"Edit1"_s, "QLineEdit");
        named(u"Edit2"_s, "QLineEdit");
        named(u"Edit3"_s, "QLineEdit");
        captioned(u"Button1"_s, Button, u"更  改"_s);
        captioned(u"Button2"_s, Button, u"取  消"_s);
    }
    // The same verifyRow drives every window, so only the window type and the data slot differ
    // between tests.
    void password() { designed::verifyRow(built<shell::TfrmPassword>()); }

    // Each row names a control and the class it must have, and captioned rows add the caption it
    // must carry.
    void loginGate_data()
    {
        designed::addColumns();
        captioned({}, "QLabel", u"请输入用户密码："_s);
        named(u"Edit1"_s, "QLineEdit");
        captioned(u"Button1"_s, Button, u"确  定"_s);
        captioned(u"Button2"_s, Button, u"取  消"_s);
    }
    void loginGate() { designed::verifyRow(built<shell::TfrmPWDConfirm>()); }

    void mainWindow_data()
    {
        designed::addColumns();
        named(u"TdxPCMain"_s, "QWidget");
        // Each of these ten names is checked only for existence and the QWidget class, with no
        // caption.
        for (const char *page : {"dxTSCust", "dxTSOperate", "dxTSCustList", "dxTSOperateList", "dxTSValue", "dxTSCRM",
                                 "dxTSFinancial", "dxTSFinancialC", "dxTSCurCustDetail", "dxTSCurCustValue"})
            named(QString::fromLatin1(page), "QWidget");
        // Each of these ten panel names is checked the same way, for existence and the QWidget
        // class only.
        for (const char *panel : {"pnCust", "pnOperate", "pnCustList", "pnOperateList", "pnValue", "pnCRM",
                                  "pnFinancial", "pnFinancialC", "pnCurCustDetail", "pnCurCustCRM"})
            named(QString::fromLatin1(panel), "QWidget");
        named(u"pnRight"_s, "QWidget");
        // Its class string is checked exactly, so a plain QWidget in its place fails this row.
        named(u"FlatSplitter1"_s, "QSplitter");
        captioned(u"lblDetail"_s, "QLabel", u"收支明细分析"_s);
        captioned(u"lblCValue"_s, "QLabel", u"客户价值分析"_s);
        captioned(u"lblAllCValue"_s, "QLabel", u"总客户价值分析"_s);
        captioned(u"lblAllCRM"_s, "QLabel", u"总客户关系分析"_s);
        captioned(u"lblAllAcount"_s, "QLabel", u"总财务分析"_s);
        captioned(u"lblUserAcount"_s, "QLabel", u"自定义财务分析"_s);
        // Toolbar commands are checked as QAction objects, not buttons, through command.
        command(u"ToolButtonGetFile"_s, u"获取文件"_s);
        command(u"ToolButtonNew"_s, u"新建"_s);
        command(u"ToolButtonCurrentDir"_s, u"还原"_s);
        command(u"ToolButtonUp"_s, u"向上"_s);
        command(u"ToolButtonMail"_s, u"邮件"_s);
        named(u"ptshlAccessory"_s, "QWidget");
        // The class string includes its namespace, so it must match the widget's full class name
        // as given here.
        named(u"dxLKEdtAddress"_s, "widgets::DBLookupCombo");
        named(u"StatusBar1"_s, "QStatusBar");

        // Small and large variants share a caption, but each is a separate row, so both objects
        // must exist with that text.
        command(u"dxBarButtonNewCust"_s, u"新建客户"_s);
        command(u"dxBarLargeButtonNewCust"_s, u"新建客户"_s);
        command(u"dxBarButtonFind"_s, u"查找"_s);
        command(u"dxBarLargeButtonFind"_s, u"查找"_s);
        command(u"dxBarButtonClose"_s, u"关闭"_s);
        command(u"dxBarButtonPrint"_s, u"打印"_s);
        command(u"dxBarLargeButtonPrintL"_s, u"打印"_s);
        command(u"dxBarButton2"_s, u"信封套打"_s);
        command(u"dxBarLargeButton1"_s, u"信封邮件输出"_s);
        command(u"dxBarButtonExit"_s, u"退出"_s);
        command(u"dxBarButtonNewAccessory"_s, u"新建附件"_s);
        command(u"dxBarButtonMoveTo"_s, u"获取附件"_s);
        command(u"dxBarButtonManageAccessory"_s, u"整理附件夹"_s);
        command(u"dxBarLargeButtonManAceeL"_s, u"整理附件夹"_s);
        command(u"dxBarButtonCurCustDetail"_s, u"当前客户收支明细分析"_s);
        command(u"dxBarButtonCurCustValue"_s, u"当前客户客户价值分析"_s);
        command(u"dxBarButtonAllValue"_s, u"总客户价值分析"_s);
        command(u"dxBarButtonAllCRM"_s, u"总客户关系分析"_s);
        command(u"dxBarButtonAllFinanical"_s, u"总财务分析"_s);
        command(u"dxBarButtonFinanicalC"_s, u"自定义财务分析"_s);
        command(u"dxBarLargeButtonCustList"_s, u"客户列表"_s);
        command(u"dxBarLargeButtonOperList"_s, u"业务列表"_s);
        command(u"dxBarLargeButtonClockL"_s, u"闹钟"_s);
        command(u"dxBarLargeButtonTXL"_s, u"通讯录"_s);
        command(u"dxBarLargeButtonCaseL"_s, u"法律咨询"_s);
        command(u"dxBarButtonCustLevel"_s, u"客户级别设置"_s);
        command(u"dxclientdistrictBarButton"_s, u"客户区域设置"_s);
        command(u"dxBarButton3"_s, u"客户类型设置"_s);
        command(u"dxBarButton5"_s, u"行业类型设置"_s);
        command(u"dxBarButtonBussOrign"_s, u"业务来源设置"_s);
        command(u"dxBarButtonBussType"_s, u"业务类型设置"_s);
        command(u"dxBarButton4"_s, u"业务进展设置"_s);
        command(u"dxBarButtonRateSet"_s, u"汇率设置"_s);
        command(u"dxBarButton6"_s, u"自定义设置"_s);
        command(u"dxBarButtonPwd"_s, u"密码设置"_s);
        command(u"dxBarButtonBackupData"_s, u"数据备份"_s);
        command(u"dxBarButtonRestoreData"_s, u"数据恢复"_s);
        command(u"dxBarButtonHelp"_s, u"目录与索引"_s);
        command(u"dxBarButtonAboutKelvor"_s, u"公司简介"_s);
        command(u"dxBarButtonLawyersNet"_s, u"律师在线"_s);
        command(u"dxBarButtonContact"_s, u"发送反馈意见"_s);
        command(u"dxBarButtonAboutMe"_s, u"关于本软件"_s);
        command(u"dxBarButton7"_s, u"冲突查询"_s);
    }
    // The main window table is the largest, and each row is checked on its own against the same
    // window type.
    void mainWindow() { designed::verifyRow(built<shell::TMainOrvane>()); }
};

// Creates the application object and runs the slots. The moc include below is needed because a
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestShellControls)
#include "tst_controls.moc"
