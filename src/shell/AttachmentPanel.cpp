/*
 * A QListView over a FolderListModel, with a QLabel path line laid over its top viewport margin. A
 * QFileSystemWatcher on the listed folder refreshes the model unless change handling is off.
 * setFolder is the one way the folder changes: it swaps the watched path, selects the first entry,
 * redraws the path line and emits folderChanged.
 */
#include "shell/AttachmentPanel.h"

#include "shell/FolderListModel.h"

#include "datamodule/DMOrvane.h"
#include "platform/services/Services.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QMainWindow>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace shell {

AttachmentPanel::AttachmentPanel(QWidget *parent)
    : QListView(parent), m_pathLine(new QLabel(this)), m_model(new FolderListModel(this)),
      m_watcher(new QFileSystemWatcher(this))
{
    m_pathLine->setObjectName(u"lblFolderPath"_s);
    m_pathLine->setTextFormat(Qt::PlainText);
    m_pathLine->setContentsMargins(4, 2, 4, 2);
    m_pathLine->setAutoFillBackground(true);
    m_pathLine->setBackgroundRole(QPalette::Window);
    // The top viewport margin reserves the path line's height, so entries start below the label
    // that resizeEvent places there.
    setViewportMargins(0, m_pathLine->sizeHint().height(), 0, 0);

    setModel(m_model);
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
    setTextElideMode(Qt::ElideMiddle);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QAbstractItemView::activated, this, &AttachmentPanel::openEntry);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (m_followChanges)
            refresh();
    });
}

bool AttachmentPanel::setFolder(const QString &folder)
{
    const QString before = m_model->folder();
    if (!m_model->setFolder(folder))
        return false;
    if (!before.isEmpty())
        m_watcher->removePath(before);
    // The model's folder, not the argument, is watched, so the removePath on the next change names
    // the same string.
    m_watcher->addPath(m_model->folder());
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(0));
    showFolderPath();
    emit folderChanged(folderPath());
    return true;
}

QString AttachmentPanel::folderPath() const { return m_model->folder(); }

void AttachmentPanel::refresh() { m_model->refresh(); }

void AttachmentPanel::setChangeHandling(bool on) { m_followChanges = on; }

bool AttachmentPanel::editEntry(const QString &fileName)
{
    const int row = m_model->rowOf(fileName);
    if (row < 0)
        return false;
    const QModelIndex index = m_model->index(row);
    scrollTo(index);
    setCurrentIndex(index);
    // AllEditTriggers opens the editor whatever the view's own edit triggers are; the result says
    // whether an editor opened.
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

QString AttachmentPanel::editingEntry() const
{
    if (state() != QAbstractItemView::EditingState)
        return {};
    // Renaming starts on the current entry, so its edit role gives the name being edited.
    return currentIndex().data(Qt::EditRole).toString();
}

QStringList AttachmentPanel::entryNames() const { return m_model->names(); }

void AttachmentPanel::openEntry(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QString path = index.data(FolderListModel::PathRole).toString();
    if (index.data(FolderListModel::IsFolderRole).toBool()) {
        // The main window's title names the folder the user browsed into, as after a record sync.
        auto *main = qobject_cast<QMainWindow *>(window());
        // The title changes only when the folder could be listed and the panel sits in a
        // QMainWindow.
        if (setFolder(path) && main)
            main->setWindowTitle(datamodule::TDMOrvane::attachmentTitle(folderPath()));
    } else {
        sys::openPath(path);
    }
}

void AttachmentPanel::showFolderPath()
{
    const QString path = QDir::toNativeSeparators(folderPath());
    m_pathLine->setToolTip(path); // the elided line keeps the end: the folder the user is in
    // Before the first layout the label can be narrower than its margins; qMax keeps the elision
    // width at zero, not negative.
    const int room = m_pathLine->width() - m_pathLine->contentsMargins().left() - m_pathLine->contentsMargins().right();
    m_pathLine->setText(m_pathLine->fontMetrics().elidedText(path, Qt::ElideLeft, qMax(room, 0)));
}

void AttachmentPanel::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    const int frame = frameWidth();
    // The line spans the view inside its frame, less the frame width on both sides.
    m_pathLine->setGeometry(frame, frame, width() - 2 * frame, m_pathLine->sizeHint().height());
    showFolderPath(); // the elision follows the width
}

} // namespace shell
