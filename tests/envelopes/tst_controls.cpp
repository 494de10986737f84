// Every control the design names in the envelope windows: there, of its class, carrying its
// caption; the recipient grid bound to the recipient query.
#include "DesignedControls.h"
#include "EnvelopeFixture.h"

#include "envelopes/TAbortForm.h"
#include "envelopes/TFrmPosSet.h"
#include "envelopes/TdmMailer.h"
#include "envelopes/TfrmDataDisplay.h"
#include "envelopes/TfrmFirmInfo.h"
#include "envelopes/TfrmMailerSet.h"
#include "envelopes/TfrmMain.h"

using namespace Qt::StringLiterals;
using designed::bound;
using designed::captioned;
using designed::named;
using namespace envelopes;

namespace {
// Class names that the rows compare each control against.
constexpr const char *Button = "QPushButton";
constexpr const char *Check = "QCheckBox";
constexpr const char *Counter = "QSpinBox";
} // namespace

// One office, one data module and the built windows serve every row; cleanupTestCase clears the
// windows before the data module they were built from.
class TestEnvelopeControls : public QObject
{
    Q_OBJECT
    std::unique_ptr<envelopetest::Office> m_office;
    std::unique_ptr<TdmMailer> m_dm;
    designed::BuiltWindow m_built;
    template <typename Window> Window *built()
    {
        // Windows are built from the shared data module through designed::makeWindow.
        return m_built.get<Window>([this] { return designed::makeWindow<Window>(*m_dm); });
    }

private slots:
    // One office for all rows: the windows only read it.
    void initTestCase()
    {
        m_office = std::make_unique<envelopetest::Office>();
        m_dm = std::make_unique<TdmMailer>(Program::Orvane);
    }
    void cleanupTestCase()
    {
        m_built.clear();
        m_dm.reset();
        m_office.reset();
    }

    void dataDisplay_data()
    {
        // Each row gives a control's name, class and caption or bound query; rows with an empty
        // name give only class and caption.
        designed::addColumns();
        named(u"pnLinkman"_s, "QWidget");
        captioned({}, "QGroupBox", u"请选择查询的方式："_s);
        captioned(u"CheckBox1"_s, Check, u"选择条件："_s);
        named(u"FComboBox1"_s, "QComboBox");
        captioned(u"CheckBox2"_s, Check, u"选择区域："_s);
        named(u"FComboBox2"_s, "QComboBox");
        captioned(u"CheckBox3"_s, Check, u"客户简称："_s);
        named(u"FEdit2"_s, "QLineEdit");
        captioned(u"BitBtn1"_s, Button, u"确 定"_s);
        captioned(u"BitBtn2"_s, Button, u"邮件群发"_s);
        captioned({}, "QLabel", u"根据选中的客户输出“信封套打”或“邮件群发”"_s);
        // The recipient grid must be bound to the QryLinkman query.
        bound(u"dxDGAddressBook"_s, "widgets::DBGrid", u"QryLinkman"_s);
    }
    void dataDisplay()
    {
        designed::verifyRow(built<TfrmDataDisplay>());
    }

    void mailerSet_data()
    {
        designed::addColumns();
        named(u"pnMailerset"_s, "QWidget");
        named(u"Panel1"_s, "QFrame");
        captioned(u"Label19"_s, "QLabel", u"0  0  0  0  0  0"_s);
        named(u"DBTxtAddress"_s, "QLabel");
        named(u"DBTxtCustName"_s, "QLabel");
        named(u"DBTxtLinkman"_s, "QLabel");
        named(u"DBTxtPostCode"_s, "QLabel");
        captioned(u"Label10"_s, "QLabel", u"（收）"_s);
        // Adds Label2 to Label8, which carry no caption check.
        for (int i = 2; i <= 8; ++i)
            named(u"Label%1"_s.arg(i), "QLabel");
        // "邮政编码" is used twice, for CheckBox1 and CheckBox8.
        const QString switches[12] = {u"邮政编码"_s, u"公司名称"_s, u"公司地址"_s, u"电话"_s, u"传真"_s, u"公司网址"_s,
                                      u"公司Email"_s, u"邮政编码"_s, u"收信人地址"_s, u"机构名称"_s, u"联系人"_s, u"收"_s};
        for (int i = 0; i < 12; ++i)
            captioned(u"CheckBox%1"_s.arg(i + 1), Check, switches[i]);
        named(u"ListBox1"_s, "QListWidget");
        named(u"ListBox2"_s, "QListWidget");
        captioned(u"Button6"_s, Button, u"恢复默认格式"_s);
        captioned(u"Button8"_s, Button, u"标准信封位置调整"_s);
        captioned(u"Button1"_s, Button, u"自定义信封格式"_s);
        captioned(u"Button5"_s, Button, u"打印"_s);
        captioned(u"Button7"_s, Button, u"批量打印"_s);
        named(u"Edit7"_s, "QLineEdit");
        captioned({}, "QLabel", u"显示比例："_s);
        captioned({}, "QGroupBox", u"信封参数调整"_s);
        captioned({}, "QLabel", u"长度："_s);
        captioned({}, "QLabel", u"宽度："_s);
        captioned({}, "QLabel", u"打印内容整体偏移："_s);
        captioned({}, "QLabel", u"左右："_s);
        captioned({}, "QLabel", u"上下："_s);
        captioned({}, "QLabel", u"进纸方向："_s);
        for (int i = 1; i <= 6; ++i)
            named(u"UpDown%1"_s.arg(i), Counter);
        captioned(u"RadioButton1"_s, "QRadioButton", u"水平"_s);
        captioned(u"RadioButton2"_s, "QRadioButton", u"垂直"_s);
        named(u"DBNavigator1"_s, "QWidget");
    }
    void mailerSet()
    {
        designed::verifyRow(built<TfrmMailerSet>());
    }

    void posSet_data()
    {
        designed::addColumns();
        named(u"ListBox1"_s, "QListWidget");
        captioned({}, "QLabel", u"自定义信封列表："_s);
        captioned({}, "QLabel", u"自定义信封名称："_s);
        named(u"edtEnvName"_s, "QLineEdit");
        captioned({}, "QGroupBox", u"信封尺寸"_s);
        captioned({}, "QLabel", u"信封长度："_s);
        captioned({}, "QLabel", u"信封宽度："_s);
        captioned({}, "QGroupBox", u"收信人位置设置"_s);
        captioned({}, "QGroupBox", u"发信人位置设置"_s);
        for (const QString &row : {u"收信人地址："_s, u"收信人名称："_s, u"(收)："_s, u"发信人名称："_s, u"发信人地址："_s,
                                   u"传真："_s, u"Email："_s, u"HomePage："_s})
            captioned({}, "QLabel", row);
        // Twenty-six edit and spin box pairs, Edit1 with UpDown1 up to Edit26 with UpDown26.
        for (int i = 1; i <= 26; ++i) {
            named(u"Edit%1"_s.arg(i), "QLineEdit");
            named(u"UpDown%1"_s.arg(i), Counter);
        }
        captioned(u"Button1"_s, Button, u"新增格式"_s);
        captioned(u"Button2"_s, Button, u"保存设置"_s);
        captioned(u"Button3"_s, Button, u"关闭"_s);
    }
    void posSet()
    {
        TFrmPosSet *window = built<TFrmPosSet>();
        QCOMPARE(window->windowTitle(), u"自定义信封设置"_s);
        designed::verifyRow(window);
    }

    void standardPosSetButtons()
    {
        // The standard variant keeps the title but shows "确定" on Button1 instead of "新增格式".
        TFrmPosSet1 window;
        QCOMPARE(window.windowTitle(), u"自定义信封设置"_s);
        QCOMPARE(window.findChild<QPushButton *>(u"Button1"_s)->text(), u"确定"_s);
        QCOMPARE(window.findChild<QPushButton *>(u"Button2"_s)->text(), u"保存设置"_s);
    }

    void firmInfo_data()
    {
        designed::addColumns();
        const QString rows[7] = {u"公司名称："_s, u"公司地址："_s, u"公司电话："_s, u"公司传真："_s,
                                 u"邮政编码："_s, u"公司网站："_s, u"公司Email："_s};
        for (int i = 0; i < 7; ++i) {
            captioned({}, "QLabel", rows[i]);
            named(u"FEdit%1"_s.arg(i + 1), "QLineEdit");
        }
        captioned(u"BitBtn1"_s, Button, u"保存"_s);
        captioned(u"BitBtn2"_s, Button, u"取消"_s);
    }
    void firmInfo()
    {
        // This window takes the program rather than the data module, so it is built directly.
        auto *window = m_built.get<TfrmFirmInfo>([] { return std::make_unique<TfrmFirmInfo>(Program::Orvane); });
        QCOMPARE(window->windowTitle(), u"公司信息"_s);
        designed::verifyRow(window);
    }

    void frame_data()
    {
        designed::addColumns();
        captioned(u"N2"_s, "QAction", u"客户数据"_s);
        captioned(u"N3"_s, "QAction", u"公司信息"_s);
        captioned(u"N4"_s, "QAction", u"信封设置"_s);
        captioned(u"N5"_s, "QAction", u"退出"_s);
        named(u"Panel2"_s, "QWidget");
        named(u"Panel1"_s, "QWidget");
        named(u"StatusBar1"_s, "QStatusBar");
        captioned(u"SpeedButton1"_s, "QToolButton", u"客户信息"_s);
        captioned(u"SpeedButton2"_s, "QToolButton", u"发件人信息"_s);
        captioned(u"SpeedButton3"_s, "QToolButton", u"信封套打"_s);
        captioned(u"SpeedButton4"_s, "QToolButton", u"关  闭"_s);
        captioned({}, "QLabel", u"当前坐标位置"_s);
    }
    void frame()
    {
        auto *window = m_built.get<TfrmMain>([] { return std::make_unique<TfrmMain>(Program::Orvane); });
        QCOMPARE(window->windowTitle(), u"信封邮件输出"_s);
        designed::verifyRow(window);
    }

    void tessivoCaptions()
    {
        // For Tessivo the title, the first filter caption and the confirm caption differ, the
        // toolbar shows tooltips only, and the mass mail button is absent.
        TfrmMain frame(Program::Tessivo);
        QCOMPARE(frame.windowTitle(), u"信封套打"_s);
        QCOMPARE(frame.findChild<QToolButton *>(u"SpeedButton1"_s)->toolTip(), u"客户数据"_s);
        QVERIFY(frame.findChild<QToolButton *>(u"SpeedButton1"_s)->text().isEmpty()); // icons only
        TdmMailer dm(Program::Tessivo);
        TfrmDataDisplay page(dm);
        QCOMPARE(page.findChild<QCheckBox *>(u"CheckBox1"_s)->text(), u"选择级别："_s);
        QCOMPARE(page.findChild<QPushButton *>(u"BitBtn1"_s)->text(), u"确定"_s);
        QVERIFY(!page.findChild<QPushButton *>(u"BitBtn2"_s)); // no mass mail
    }

    void abortForm()
    {
        TAbortForm window;
        QCOMPARE(window.windowTitle(), u"取消打印"_s);
        // The page index is zero-based in the call, so step 2 of 120 reads 3/120; step returns
        // true until cancel is clicked and false after it.
        QVERIFY(window.step(2, 120));
        QCOMPARE(window.findChild<QLabel *>(u"lblProgress"_s)->text(), u"正在打印 3/120 …"_s);
        QTest::mouseClick(window.findChild<QPushButton *>(u"btnCancel"_s), Qt::LeftButton);
        QVERIFY(!window.step(3, 120));
    }
};

QTEST_MAIN(TestEnvelopeControls)
#include "tst_controls.moc"
