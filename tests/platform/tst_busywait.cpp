// Waiting while another program holds the database: the windows keep painting, a note with
// "取消" comes up, a save gives up with its message, a read waits for the hold to end, a repaint
// shows nothing, and the start waits longer saying what for.
#include "OtherProgram.h"
#include "TempProgramFolder.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/services/BusyWait.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A window that counts its paints and may read the database while painting, as a grid does.
class Window : public QWidget {
public:
    int paints = 0;
    std::function<void()> whilePainting;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        if (whilePainting)
            whilePainting();
    }
};

QProgressDialog *visibleNote()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"busyWaitNote"_s && w->isVisible())
            return qobject_cast<QProgressDialog *>(w);
    return nullptr;
}

} // namespace

class TestBusyWait : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<Window> m_window;

    QString databaseFile() const { return m_folder->dataPath() + u"/CRM.sqlite"_s; }
    void save()
    {
        db::Transaction tx(m_folder->connection());
        m_folder->exec(u"INSERT INTO Customers (CustName_S) VALUES ('甲')"_s);
        tx.commit();
    }
    int customers() const { return m_folder->scalar(u"SELECT COUNT(*) FROM Customers"_s).toInt(); }

private slots:
    void initTestCase() { sys::showBusyWaits(); }
    void init()
    {
        m_folder = std::make_unique<testing::TempProgramFolder>();
        m_window = std::make_unique<Window>();
        m_window->resize(200, 100);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        db::Connection::setBusyWaitMs(5000);
        m_window.reset();
        m_folder.reset();
    }

    // A save that waits shows the note while the window still paints; "取消" ends the wait at
    // once with the message that asks to save later.
    void saveWaitShowsANoteAndCanBeCancelled()
    {
        testing::OtherProgram other(databaseFile());
        QVERIFY(other.holding());
        int paintsBefore = -1;
        QString noteText;
        QTimer::singleShot(400, this, [&] {
            paintsBefore = m_window->paints;
            m_window->update();
        });
        QTimer::singleShot(700, this, [&] {
            if (QProgressDialog *note = visibleNote()) {
                noteText = note->labelText();
                if (auto *cancel = note->findChild<QPushButton *>(u"btnCancelWait"_s))
                    cancel->click();
            }
        });
        QElapsedTimer timer;
        timer.start();
        QString message;
        try {
            save();
        } catch (const db::Error &e) {
            message = e.message();
        }
        QVERIFY2(timer.elapsed() < 3000, "the wait went on after 取消");
        QVERIFY2(noteText.contains(u"其他程序占用"_s) && noteText.contains(u"保存"_s), qPrintable(noteText));
        QVERIFY(m_window->paints > paintsBefore && paintsBefore >= 0);
        QVERIFY2(message.contains(u"请稍后再保存"_s), qPrintable(message));
        QVERIFY(!visibleNote());
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR")) {
            QProgressDialog shown;
            shown.setWindowTitle(u"系统提示"_s);
            shown.setLabelText(noteText);
            shown.setCancelButtonText(u"取消"_s);
            shown.setRange(0, 0);
            shown.show();
            QVERIFY(shown.grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(u"busyWaitNote.png"_s)));
        }
    }

    // Moving between records or refreshing a list waits past a save's limit, without a word,
    // and reads once the hold ends.
    void readWaitsUntilTheHoldEnds()
    {
        db::Connection::setBusyWaitMs(100);
        testing::OtherProgram other(databaseFile(), testing::OtherProgram::Hold::Everything);
        QVERIFY(other.holding());
        QTimer::singleShot(500, this, [&other] { other.release(); });
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(customers(), 0);
        QVERIFY(timer.elapsed() >= 450);
    }

    // A read inside a repaint waits quietly: no note, no event served, no message.
    void readInsideARepaintShowsNothing()
    {
        int read = -1;
        bool noteSeen = false;
        m_window->whilePainting = [&] {
            read = customers();
            noteSeen = visibleNote() != nullptr;
        };
        db::Connection::setBusyWaitMs(100);
        testing::OtherProgram other(databaseFile(), testing::OtherProgram::Hold::Everything, 600);
        QVERIFY(other.holding());
        QElapsedTimer timer;
        timer.start();
        m_window->repaint();
        QVERIFY(timer.elapsed() >= 500);
        QCOMPARE(read, 0);
        QVERIFY(!noteSeen && !visibleNote());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<QProgressDialog *>(w) || !w->isVisible(), "a note came up inside a repaint");
    }

    // At start a save waits past the usual limit, and the note says what the start waits for.
    void startWaitsLongerAndSaysWhy()
    {
        db::Connection::setBusyWaitMs(100);
        sys::StartWait starting(u"打开数据库 CRM.sqlite 并启动程序"_s);
        testing::OtherProgram other(databaseFile(), testing::OtherProgram::Hold::Write, 1200);
        QVERIFY(other.holding());
        QString noteText;
        QTimer::singleShot(800, this, [&] {
            if (QProgressDialog *note = visibleNote())
                noteText = note->labelText();
        });
        save();
        QCOMPARE(customers(), 1);
        QVERIFY2(noteText.contains(u"以便打开数据库 CRM.sqlite 并启动程序"_s), qPrintable(noteText));
    }
};

QTEST_MAIN(TestBusyWait)
#include "tst_busywait.moc"
