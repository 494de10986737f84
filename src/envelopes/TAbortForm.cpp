/*
 * Builds the cancel dialog for batch printing. The button only sets a flag, and step reports that
 * flag after updating the label and letting pending events, the click among them, run.
 */
#include "envelopes/TAbortForm.h"

#include "platform/widgets/FormBuilders.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace envelopes {

TAbortForm::TAbortForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"AbortForm"_s);
    setWindowTitle(u"取消打印"_s);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(u"lblProgress"_s);
    lblProgress->setMinimumWidth(220);
    btnCancel = widgets::form::button(u"取消打印"_s, u"btnCancel"_s);
    connect(btnCancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblProgress);
    layout->addWidget(btnCancel, 0, Qt::AlignHCenter);
}

QString TAbortForm::progressText(int current, int total) { return u"正在打印 %1/%2 …"_s.arg(current).arg(total); }

// done counts finished envelopes, so the label names the one about to print: step(0, 5) shows 1/5.
// Once cancelled, every later call returns false.
bool TAbortForm::step(int done, int total)
{
    lblProgress->setText(progressText(done + 1, total));
    QCoreApplication::processEvents();
    return !m_cancelled;
}

} // namespace envelopes
