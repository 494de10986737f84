/*
 * Runs the password check that can stand between start-up and the main window. runLoginGate sets
 * datamodule::LoginRequired and datamodule::LoginAccepted from whether a password text is stored.
 * It shows the dialog modally only when that text is non-empty, and returns the accepted flag.
 * Inside the dialog, only Button1Click can set the flag to true. "取  消" calls endProcessNow before
 * it rejects.
 */
#include "shell/TfrmPWDConfirm.h"

#include "shell/EndProcess.h"
#include "shell/PasswordBox.h"
#include "shell/PasswordStore.h"

#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "datamodule/General.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace shell {

TfrmPWDConfirm::TfrmPWDConfirm(QWidget *parent) : QDialog(parent, fixedDialogFlags())
{
    setObjectName(u"frmPWDConfirm"_s);
    setWindowTitle(u"即将进入公司客户管理系统"_s);

    auto *label = new QLabel(u"请输入用户密码："_s, this);
    Edit1 = newPasswordBox(u"Edit1"_s, this);
    label->setBuddy(Edit1);
    Button1 = new QPushButton(u"确  定"_s, this);
    Button1->setObjectName(u"Button1"_s);
    // Button2 is marked not auto-default, so Enter always means "确  定" and never "取  消".
    Button1->setDefault(true); // Enter in the box acts as "确  定"
    Button2 = new QPushButton(u"取  消"_s, this);
    Button2->setObjectName(u"Button2"_s);
    Button2->setAutoDefault(false);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(Edit1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addLayout(row);
    layout->addSpacing(14);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, [this] { sys::guarded(this, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] {
        endProcessNow();
        reject();
    });
}

void TfrmPWDConfirm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres the dialog on the available area of its own screen. When no screen is known, the
    // position is left as it is.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    // Focus is set after the base show, so the password box has focus whenever the dialog appears.
    Edit1->setFocus();
}

void TfrmPWDConfirm::Button1Click()
{
    if (password::matches(Edit1->text())) {
        // The flag is set before accept(), so runLoginGate reads true once exec() returns.
        datamodule::LoginAccepted = true;
        accept();
        return;
    }
    sys::warn(u"对不起，密码输入错误，请重新输入！"_s);
    Edit1->clear();
    Edit1->setFocus();
    // A wrong password keeps the dialog open with the box emptied. The flag stays false until a
    // later match.
    datamodule::LoginAccepted = false;
}

bool runLoginGate(QWidget *parent)
{
    // For example, an empty stored text gives LoginRequired false and LoginAccepted true, and the
    // function returns true without showing any window.
    datamodule::LoginRequired = !password::storedText().isEmpty();
    datamodule::LoginAccepted = !datamodule::LoginRequired;
    if (datamodule::LoginRequired) {
        TfrmPWDConfirm gate(parent);
        // The result of exec() is not used; the flag decides. Closing the dialog with Escape or
        // the title bar rejects it without endProcessNow, and the false flag set above is
        // returned.
        gate.exec();
    }
    return datamodule::LoginAccepted;
}

} // namespace shell
