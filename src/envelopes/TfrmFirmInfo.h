#pragma once
#include "envelopes/EnvelopeProgram.h"
#include "envelopes/SenderInfo.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace envelopes {

// "公司信息": the sender values of every envelope, read when shown and written by "保存".
class TfrmFirmInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFirmInfo(Program program, QWidget *parent = nullptr);
    // "保存": writes the seven values, tells them (senderSaved) and closes.
    void BitBtn1Click();

signals:
    void senderSaved(const SenderInfo &sender);

private:
    std::array<QLineEdit *, 7> m_boxes{}; // FEdit1..FEdit7
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};

} // namespace envelopes
