#pragma once
#include "envelopes/EnvelopeProgram.h"
#include "envelopes/SenderInfo.h"

#include <QMainWindow>
#include <QPointer>

class QLabel;
class QStatusBar;
class QToolButton;

namespace envelopes {

// The envelope frame: the recipient and designer pages one at a time, the sender window and
// a status bar. Orvane opens one per command; in Tessivo it is the main window. Each page
// exists once per program, so showing it here takes it out of any other frame.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(Program program, QWidget *parent = nullptr);

    void N2Click(); // "客户数据": the recipient page
    void N3Click(); // "公司信息": the sender window
    void N4Click(); // "信封设置": the designer page
    void N5Click(); // "退出"

    // The program's pages the frame shows (see assembleFrame); each may be missing.
    void setPages(QWidget *recipients, QWidget *designer, QWidget *preview);
    void setPositionText(const QString &text);
    QWidget *Panel1;
    QStatusBar *StatusBar1;

signals:
    // The sender window saved new values.
    void senderChanged(const SenderInfo &sender);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPage(QWidget *page);
    static void hidePage(QWidget *page);

    Program m_program;
    QList<QLabel *> m_panels;
    QPointer<QWidget> m_recipients, m_designer, m_preview;
};

} // namespace envelopes
