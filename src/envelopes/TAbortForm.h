#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace envelopes {

// "取消打印": shown while a batch prints, with how far it got and a button that stops it
// after the envelope being printed.
class TAbortForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAbortForm(QWidget *parent = nullptr);
    // Shows "正在打印 n/total …" for the envelope about to print; false once cancelled.
    bool step(int done, int total);
    bool cancelled() const { return m_cancelled; }
    static QString progressText(int current, int total);

private:
    QLabel *lblProgress;
    QPushButton *btnCancel;
    bool m_cancelled = false;
};

} // namespace envelopes
