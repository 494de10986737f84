// Every control the design names in the reminder and memo windows: there, of its class, bound
// to its field, carrying its caption.
#include "DesignedControls.h"
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "business/TFrmMemo1.h"
#include "business/TfrmAlarm.h"
#include "business/TfrmMemo.h"
#include "datamodule/DMOrvane.h"

using namespace Qt::StringLiterals;
using designed::bound;
using designed::captioned;
using designed::named;

namespace {

constexpr const char *Button = "QPushButton";

// The parts both memo windows share; bound: where the window binds its memo box itself.
void memoWindow(const QString &dataset, const QString &field)
{
    captioned({}, "QLabel", u"备注事项："_s);
    named(u"lblNotice"_s, "QLabel");
    if (dataset.isEmpty())
        named(u"dxDBMemoGeneral"_s, "widgets::DBMemo");
    else
        bound(u"dxDBMemoGeneral"_s, "widgets::DBMemo", dataset, field);
    named(u"dxMemoGeneral"_s, "QPlainTextEdit");
    captioned({}, Button, u"插入时间"_s);
    captioned({}, Button, u"获取附件"_s);
    captioned({}, Button, u"保存"_s);
}

} // namespace

class TestBusinessControls : public QObject
{
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<store::TDMOrvane> m_dm;

    template <typename Window> std::unique_ptr<Window> make() { return designed::makeWindow<Window>(*m_dm); }

private slots:
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        m_dm = std::make_unique<store::TDMOrvane>();
    }
    void cleanup()
    {
        m_dm.reset();
        store::DMOrvane = nullptr;
        m_folder.reset();
        m_services.reset();
    }

    void alarm_data()
    {
        designed::addColumns();
        const QString alarm = u"tlbAlarm"_s;
        bound(u"dxDGAlarm"_s, "widgets::DBGrid", alarm);
        captioned({}, "QLabel", u"闹钟事项"_s);
        captioned({}, "QGroupBox", u"闹钟设置"_s);
        bound({}, "widgets::DBTimeEdit", alarm, u"AlarmTime"_s);
        bound({}, "widgets::DBDateEdit", alarm, u"AlarmDate"_s);
        bound({}, "widgets::DBPickEdit", alarm, u"AlarmType"_s);
        bound({}, "widgets::DBMemo", alarm, u"AlarmMemo"_s);
        captioned({}, Button, u"添加"_s);
        captioned({}, Button, u"保存"_s);
        captioned({}, Button, u"删除"_s);
    }
    void alarm() { designed::verifyRow(make<business::TfrmAlarm>().get()); }

    void memo_data()
    {
        designed::addColumns();
        memoWindow({}, {});
    }
    void memo() { designed::verifyRow(make<business::TfrmMemo>().get()); }

    void customerMemo_data()
    {
        designed::addColumns();
        memoWindow(u"tlbCust"_s, u"CustMemo"_s);
    }
    void customerMemo() { designed::verifyRow(make<business::TFrmMemo1>().get()); }
};

QTEST_MAIN(TestBusinessControls)
#include "tst_controls.moc"
