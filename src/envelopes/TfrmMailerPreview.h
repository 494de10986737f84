#pragma once
#include <QPointer>
#include <QWidget>

namespace envelopes {

// "信封预览": a page with its caption only; no command shows it.
class TfrmMailerPreview : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMailerPreview(QWidget *parent = nullptr);
    QWidget *pnMailerPreview;
};

} // namespace envelopes
