/*
 * Builds a placeholder page: the pnMailerPreview panel holds only a centred caption label, with
 * this widget as the panel's owner.
 */
#include "envelopes/TfrmMailerPreview.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace envelopes {

TfrmMailerPreview::TfrmMailerPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmMailerPreview"_s);
    setWindowTitle(u"信封预览"_s);
    pnMailerPreview = new QWidget(this);
    pnMailerPreview->setObjectName(u"pnMailerPreview"_s);
    auto *layout = new QVBoxLayout(pnMailerPreview);
    layout->addWidget(new QLabel(u"信封预览"_s), 0, Qt::AlignCenter);
}

} // namespace envelopes
