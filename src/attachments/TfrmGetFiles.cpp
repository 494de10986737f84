/*
 * A small dialog that fetches one file at a time into the folder the attachment panel shows. The
 * user picks a file through the open-file dialog, then Copy or Move passes it to fetchFile with
 * the panel's folder as read at that moment. On success the outcome's message appears in the
 * label; otherwise it is shown in a warning or error box. Each showing clears the chosen name and
 * the last message.
 */
#include "attachments/TfrmGetFiles.h"

#include "attachments/AttachmentFetch.h"
#include "attachments/HelpMemo.h"

#include "platform/services/Services.h"
#include "platform/widgets/FormBuilders.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attachments {

namespace form = widgets::form;

TfrmGetFiles::TfrmGetFiles(datamodule::TDMOrvane &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"frmGetFiles"_s);
    setWindowTitle(u"获取附件"_s);

    auto *label = new QLabel(u"文件名称："_s, this);
    FlatEditFileName = new QLineEdit(this);
    FlatEditFileName->setObjectName(u"FlatEditFileName"_s);
    FlatEditFileName->setReadOnly(true); // filled only by the file dialog
    FlatEditFileName->setMinimumWidth(320);
    label->setBuddy(FlatEditFileName);
    FlatButtonSelectFile =
        form::button(u"选择文件"_s, u"FlatButtonSelectFile"_s, this, [this] { FlatButtonSelectFileClick(); });

    Memo1 = newHelpMemo(u"Memo1"_s, u"\n移动 - 将选定的文件移动到目标文件夹\n\n复制 - 将选定的文件复制一份到目标文件夹"_s, this);

    lblFetched = new QLabel(this);
    lblFetched->setObjectName(u"lblFetched"_s);
    lblFetched->setTextFormat(Qt::PlainText);
    lblFetched->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblFetched->setWordWrap(true);

    BitBtn1 = form::button(u"复制"_s, u"BitBtn1"_s, this, [this] { fetch(false); });
    BitBtn2 = form::button(u"移动"_s, u"BitBtn2"_s, this, [this] { fetch(true); });
    BitBtn3 = form::button(u"关闭"_s, u"BitBtn3"_s, this, [this] { accept(); });

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(label);
    fileRow->addWidget(FlatEditFileName, 1);
    fileRow->addWidget(FlatButtonSelectFile);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(this);
    // The window takes the size of its contents and cannot be resized by the user, so a long
    // wrapped message makes it taller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fileRow);
    layout->addWidget(Memo1);
    layout->addWidget(lblFetched);
    layout->addLayout(buttons);
}

QString TfrmGetFiles::fileFilter()
{
    // "*" rather than "*.*": on this system a file need not have an extension.
    return u"所有文件 (*);;Word文档 (*.doc);;BMP图象 (*.bmp);;网页文档 (*.htm)"_s;
}

void TfrmGetFiles::showEvent(QShowEvent *event)
{
    // The base class shows the window first; it is then centred and emptied, so a window shown
    // again starts without the last file.
    QDialog::showEvent(event);
    widgets::centerOnScreen(this);
    FlatEditFileName->clear();
    lblFetched->clear();
}

void TfrmGetFiles::FlatButtonSelectFileClick()
{
    const QString file = sys::dialogs().openFile(this, u"选择文件"_s, QString(), fileFilter());
    // A cancelled dialog returns an empty name, and the previous choice stays.
    if (!file.isEmpty())
        FlatEditFileName->setText(QDir::toNativeSeparators(file));
}

void TfrmGetFiles::fetch(bool move)
{
    // The field shows native separators; they are turned back before the path is used.
    const QString file = QDir::fromNativeSeparators(FlatEditFileName->text());
    if (file.isEmpty())
        return;
    // A name that exists already is never overwritten (a move then leaves the source where it
    // was); the user is told so. A success is shown in the window, which stays open for more.
    const QString folder = attachmentPanelFolder(m_dm);
    const FetchResult result = fetchFile(file, folder, move);
    const QString message = fetchMessage(result, file, folder);
    lblFetched->setText(fetched(result) ? message : QString());
    // SourceKept counts as fetched, so it appears both in the label and in a warning.
    if (result == FetchResult::NameExists || result == FetchResult::SourceKept)
        sys::warn(message);
    else if (!fetched(result))
        sys::error(message);
}

} // namespace attachments
