/*
 * A dialog for arranging the attachment root: a tree of its folders and files, with commands to
 * create a folder, rename a file in place, move a file to another folder and send a file to the
 * home trash. The tree is read lazily: FillTree lists the root, and a folder item is read from
 * disk only when it is first expanded or needed, which its filled flag records.
 * TLDirTreeChangeNode stores the selected item, its path and its type text, and the commands read
 * these. A rename spans BitBtn2Click and TLDirTreeEdited, linked by m_renaming and m_oldName.
 */
#include "attachments/TfrmAccessory.h"

#include "attachments/AccessoryTree.h"
#include "attachments/HelpMemo.h"

#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/system/HomeTrash.h"
#include "platform/widgets/FormBuilders.h"
#include "datamodule/General.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attachments {

namespace {

QString root()
{
    // The path gets forward slashes and a trailing slash, so entryPath and reveal can join and
    // strip names with plain string operations.
    QString r = QDir::fromNativeSeparators(datamodule::AccessoryRoot);
    if (!r.endsWith(u'/'))
        r += u'/';
    return r;
}

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// One entry of the tree: folders first, then names in byte order, whatever column is shown.
class AccessoryItem : public QTreeWidgetItem
{
public:
    // Column 1 holds the type text, which the commands compare with typeText(false) to tell files
    // from folders.
    explicit AccessoryItem(const AccessoryEntry &entry) : QTreeWidgetItem(UserType), folder(entry.folder)
    {
        setText(0, entry.name);
        setText(1, typeText(entry.folder));
        if (folder)
            setChildIndicatorPolicy(ShowIndicator); // read when first expanded
        showImage();
    }

    bool operator<(const QTreeWidgetItem &other) const override
    {
        // The cast holds because every item this dialog adds is an AccessoryItem.
        const auto &o = static_cast<const AccessoryItem &>(other);
        return accessoryLess({text(0), folder}, {o.text(0), o.folder});
    }

    // Open folder when expanded, otherwise closed folder or file.
    void showImage()
    {
        const QStyle::StandardPixmap image = isExpanded() ? QStyle::SP_DirOpenIcon
            : folder                                      ? QStyle::SP_DirClosedIcon
                                                          : QStyle::SP_FileIcon;
        setIcon(0, QApplication::style()->standardIcon(image));
    }

    const bool folder;
    // Set once the folder's children have been read from disk; only FillTree's clear() discards
    // it, together with the item.
    bool filled = false;
};

// Valid only for items of this tree, all of which are AccessoryItem.
AccessoryItem *entry(QTreeWidgetItem *item) { return static_cast<AccessoryItem *>(item); }

// Restores the cursor and the painting on every way out.
class BusyTree
{
public:
    explicit BusyTree(QWidget *tree) : m_tree(tree)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // With painting off, adding many items does not redraw the tree once per item.
        m_tree->setUpdatesEnabled(false);
    }
    ~BusyTree()
    {
        m_tree->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    }

private:
    QWidget *m_tree;
};

} // namespace

TfrmAccessory::TfrmAccessory(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmAccessory"_s);
    setWindowTitle(u"整理附件夹"_s);

    TLDirTree = new QTreeWidget(this);
    TLDirTree->setObjectName(u"TLDirTree"_s);
    TLDirTree->setColumnCount(2);
    TLDirTree->setHeaderLabels({u"名称"_s, u"类型"_s});
    TLDirTree->setEditTriggers(QAbstractItemView::NoEditTriggers); // only "重命名" edits a name
    // Sorting stays on column 0 and the header cannot be clicked, so AccessoryItem's folder-first
    // order is the only order shown.
    TLDirTree->setSortingEnabled(true);
    TLDirTree->sortByColumn(0, Qt::AscendingOrder);
    TLDirTree->header()->setSectionsClickable(false);
    TLDirTree->header()->setStretchLastSection(false);
    TLDirTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    TLDirTree->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    TLDirTree->header()->resizeSection(1, 64);
    TLDirTree->setMinimumSize(320, 380);

    FlatMemo1 = newHelpMemo(u"FlatMemo1"_s,
                            u"整理附近夹的功能：\n"
                            "1.创建附件夹，创建新的附近夹；\n"
                            "2.重命名，给附件夹或附件重新命名；\n"
                            "3.移至文件夹，将一个附件夹或附件移动至\n"
                            "   另外的附近夹；\n"
                            "4.删除，删除选定的附近夹或附件。"_s,
                            this);

    GroupBox1 = new QGroupBox(u"所属记录"_s, this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    auto *levels = new QFormLayout(GroupBox1);
    // Each level is a selectable label in the group box; TLDirTreeChangeNode fills the three from
    // folderLevels.
    auto level = [&](const QString &caption, const QString &name) {
        auto *value = new QLabel(GroupBox1);
        value->setObjectName(name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        levels->addRow(caption, value);
        return value;
    };
    Label2 = level(u"客户名称"_s, u"Label2"_s);
    Label4 = level(u"业务名称"_s, u"Label4"_s);
    Label6 = level(u"业务项描述"_s, u"Label6"_s);

    using widgets::form::button;
    BitBtn1 = button(u"创建附件夹"_s, u"BitBtn1"_s, this, [this] { BitBtn1Click(); });
    BitBtn2 = button(u"重命名"_s, u"BitBtn2"_s, this, [this] { BitBtn2Click(); });
    BitBtn3 = button(u"移至附件夹"_s, u"BitBtn3"_s, this, [this] { BitBtn3Click(); });
    BitBtn4 = button(u"删  除"_s, u"BitBtn4"_s, this, [this] { BitBtn4Click(); });
    BitBtn5 = button(u"关  闭"_s, u"BitBtn5"_s, this, [this] { accept(); });

    auto *buttons = new QGridLayout;
    buttons->addWidget(BitBtn1, 0, 0);
    buttons->addWidget(BitBtn2, 0, 1);
    buttons->addWidget(BitBtn3, 1, 0);
    buttons->addWidget(BitBtn4, 1, 1);
    buttons->addWidget(BitBtn5, 2, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(FlatMemo1);
    side->addWidget(GroupBox1);
    side->addStretch(1);
    side->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(TLDirTree, 1);
    layout->addLayout(side);

    connect(TLDirTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { TLDirTreeChangeNode(current); });
    connect(TLDirTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) { TLDirTreeExpanded(item); });
    connect(TLDirTree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) { TLDirTreeCollapsed(item); });
    // Only this handler goes through sys::guarded; it is the one that renames files on disk.
    connect(TLDirTree, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item, int column) { sys::guarded(this, [&] { TLDirTreeEdited(item, column); }); });

    // The tree is filled last, so the labels TLDirTreeChangeNode writes already exist.
    FillTree();
}

TfrmAccessory::~TfrmAccessory()
{
    // The tree goes after this part of the window: it must not call back into it.
    TLDirTree->disconnect(this);
}

void TfrmAccessory::done(int result)
{
    // A name typed in place and not yet confirmed is taken, as leaving the box would.
    if (m_renaming)
        if (auto *editor = TLDirTree->findChild<QLineEdit *>(); editor && editor->isVisible())
            emit TLDirTree->itemDelegate()->commitData(editor);
    QDialog::done(result);
}

// --- the tree ---------------------------------------------------------------------

void TfrmAccessory::FillTree()
{
    {
        BusyTree busy(TLDirTree);
        // Both pointers are cleared before clear() deletes the items they point to.
        m_renaming = nullptr;
        m_selected = nullptr;
        TLDirTree->clear();
        fillEntry(nullptr, root());
        if (QTreeWidgetItem *first = TLDirTree->topLevelItem(0)) {
            TLDirTree->setCurrentItem(first);
            TLDirTree->scrollToItem(first);
        }
    }
    // This is called directly so that the stored path, type and labels match the new tree, even
    // when it is empty.
    TLDirTreeChangeNode(TLDirTree->currentItem());
}

void TfrmAccessory::fillEntry(QTreeWidgetItem *parent, const QString &folder)
{
    QList<QTreeWidgetItem *> items;
    // An empty folder loses its expand arrow once it is read. Until then every folder shows one,
    // whatever it holds.
    for (const AccessoryEntry &e : listFolder(folder))
        items << new AccessoryItem(e);
    if (parent) {
        parent->addChildren(items);
        entry(parent)->filled = true;
        if (items.isEmpty())
            parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    } else {
        TLDirTree->addTopLevelItems(items);
    }
}

void TfrmAccessory::ensureFilled(QTreeWidgetItem *item)
{
    // Files and folders already read are left alone, so a second call does not read the disk
    // again.
    if (item && entry(item)->folder && !entry(item)->filled)
        fillEntry(item, entryPath(item));
}

QString TfrmAccessory::entryPath(const QTreeWidgetItem *item) const
{
    QList<AccessoryEntry> chain;
    // The walk goes up to the top level and prepends each name, so the chain runs from the root to
    // the item. A null item gives an empty chain, which TLDirTreeEdited relies on for top-level
    // files.
    for (auto *i = item; i; i = i->parent())
        chain.prepend({i->text(0), static_cast<const AccessoryItem *>(i)->folder});
    return fullPath(root(), chain);
}

QTreeWidgetItem *TfrmAccessory::childNamed(QTreeWidgetItem *parent, const QString &name) const
{
    // A null parent means the top level.
    const int n = parent ? parent->childCount() : TLDirTree->topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem *child = parent ? parent->child(i) : TLDirTree->topLevelItem(i);
        if (child->text(0) == name)
            return child;
    }
    return nullptr;
}

// Opens the tree down to a path below the root and focuses its entry.
void TfrmAccessory::reveal(const QString &path)
{
    const QString r = root();
    if (!path.startsWith(r))
        return;
    QTreeWidgetItem *item = nullptr;
    // With root /att/ and path /att/A/B/c.doc the parts are A, B and c.doc. Each step reads and
    // expands the item found so far before looking for the next part.
    const QStringList parts = path.mid(r.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (item) {
            ensureFilled(item);
            item->setExpanded(true);
        }
        QTreeWidgetItem *child = childNamed(item, part);
        // A part not in the tree stops the walk, and the deepest match found is focused.
        if (!child)
            break;
        item = child;
    }
    if (item) {
        TLDirTree->setCurrentItem(item);
        TLDirTree->scrollToItem(item);
    }
}

void TfrmAccessory::TLDirTreeChangeNode(QTreeWidgetItem *current)
{
    // Editing in place ends with the selection it was started for.
    m_renaming = nullptr;
    // The item left behind loses the editable flag a rename may have given it.
    if (m_selected && m_selected != current)
        m_selected->setFlags(m_selected->flags() & ~Qt::ItemIsEditable);
    m_selected = current;
    m_selectedPath = current ? entryPath(current) : QString();
    m_selectedType = current ? current->text(1) : QString();
    // Entries 0 to 2 are read, so folderLevels must return at least three strings.
    const auto levels = folderLevels(m_selectedPath, root());
    Label2->setText(levels[0]);
    Label4->setText(levels[1]);
    Label6->setText(levels[2]);
}

void TfrmAccessory::TLDirTreeExpanded(QTreeWidgetItem *item)
{
    // BusyTree is used only for a first read; later expansions just change the icon.
    if (!entry(item)->filled) {
        BusyTree busy(TLDirTree);
        ensureFilled(item);
    }
    entry(item)->showImage();
}

void TfrmAccessory::TLDirTreeCollapsed(QTreeWidgetItem *item) { entry(item)->showImage(); }

// --- commands ---------------------------------------------------------------------

// "创建附件夹": a new folder directly under the selected folder.
void TfrmAccessory::BitBtn1Click()
{
    // Only a selected entry that is a folder on disk can take a new folder.
    if (!m_selected || !QFileInfo(m_selectedPath).isDir())
        return;
    const std::optional<QString> answer = sys::dialogs().input(this, u"创建新的附件夹"_s, u"附件夹名称"_s, QString());
    // Cancel and blank input both end here, since value_or gives an empty name.
    const QString name = answer.value_or(QString()).trimmed();
    if (name.isEmpty())
        return;
    if (!isValidName(name)) {
        sys::warn(u"附件夹名称“%1”不能使用：名称中不能含有“/”或“\\”。"_s.arg(name));
        return;
    }
    const QString path = m_selectedPath + name;
    if (QFileInfo::exists(path)) {
        sys::warn(u"已经有名为“%1”的附件夹或文件。"_s.arg(name));
        return;
    }
    if (!QDir().mkdir(path)) {
        sys::warn(u"无法创建附件夹：%1"_s.arg(native(path)));
        return;
    }
    QTreeWidgetItem *parent = m_selected;
    if (entry(parent)->filled) {
        // This restores the arrow that fillEntry removed if the folder was read while empty.
        parent->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        parent->addChild(new AccessoryItem({name, true}));
    } else {
        ensureFilled(parent); // lists the new folder with the others
    }
    parent->setExpanded(true);
    // The item is looked up by name because sorting decides where the new child lands.
    if (QTreeWidgetItem *created = childNamed(parent, name)) {
        TLDirTree->setCurrentItem(created);
        TLDirTree->scrollToItem(created);
    }
}

// "重命名": the selected file's name is edited in place; TLDirTreeEdited renames the file.
void TfrmAccessory::BitBtn2Click()
{
    // Only files are renamed; folders carry the other type text.
    if (!m_selected || m_selectedType != typeText(false))
        return;
    // Changing the flags reports the entry as changed: set them before the edit is watched.
    m_selected->setFlags(m_selected->flags() | Qt::ItemIsEditable);
    m_renaming = m_selected;
    m_oldName = m_selected->text(0);
    TLDirTree->setCurrentItem(m_selected);
    TLDirTree->scrollToItem(m_selected);
    TLDirTree->editItem(m_selected, 0);
}

void TfrmAccessory::TLDirTreeEdited(QTreeWidgetItem *item, int column)
{
    // itemChanged also fires for icons, flags and other items; only a column-0 change on the item
    // being renamed goes on.
    if (item != m_renaming || column != 0)
        return;
    // It is cleared first because clearing the flag below emits itemChanged again, and that call
    // then stops at the check above.
    m_renaming = nullptr;
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    const QString newName = item->text(0);
    if (newName == m_oldName)
        return;

    // For a nested file, the folder is the parent's path; the old and new names are appended to
    // it.
    const QString folder = entryPath(item->parent()); // the root for a top-level file
    const QString oldPath = folder + m_oldName;
    const QString newPath = folder + newName;
    QString refusal;
    // The checks run in order and the first failure decides the message; the rename on disk is
    // tried only when all checks pass.
    if (!isValidName(newName))
        refusal = u"文件名“%1”不能使用：名称不能为空，也不能含有“/”或“\\”。"_s.arg(newName);
    else if (!QFileInfo(oldPath).isFile())
        refusal = u"文件已不存在：%1"_s.arg(native(oldPath));
    else if (QFileInfo::exists(newPath))
        refusal = u"已经有名为“%1”的文件或附件夹，未重命名。"_s.arg(newName);
    else if (!QFile::rename(oldPath, newPath))
        refusal = u"无法重命名文件：%1"_s.arg(native(oldPath));
    if (!refusal.isEmpty()) {
        // Setting the text emits itemChanged once more, which is ignored because m_renaming is
        // already null.
        item->setText(0, m_oldName); // the tree keeps showing what is on disk
        sys::warn(refusal);
    }
    // After a rename the stored path follows the new name; after a refusal it is recomputed to the
    // unchanged path.
    if (item == m_selected)
        m_selectedPath = entryPath(item);
    TLDirTree->scrollToItem(item);
}

// "移至附件夹": the selected file goes into a folder the user chooses, never over another file.
void TfrmAccessory::BitBtn3Click()
{
    if (!m_selected || m_selectedType != typeText(false) || !QFileInfo(m_selectedPath).isFile())
        return;
    const QString folder = sys::dialogs().chooseFolder(this, u"移至附件夹"_s, QDir::cleanPath(root()));
    if (folder.isEmpty())
        return; // cancelled
    const QString source = m_selectedPath;
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    // Canonical paths compare the real files, so choosing the folder the file already lies in does
    // nothing and is not reported as a name clash.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return; // already there
    if (QFileInfo::exists(target)) {
        sys::warn(u"目标附件夹中已有同名文件“%1”，文件未移动。"_s.arg(QFileInfo(source).fileName()));
        return;
    }
    if (!QFile::rename(source, target)) {
        sys::warn(u"无法把文件移到：%1"_s.arg(native(target)));
        return;
    }
    // The whole tree is rebuilt because the target folder may or may not have been read; reveal
    // then opens the path down to the moved file.
    FillTree();
    // A target outside the root leaves the first item selected, as reveal ignores such paths.
    reveal(QFileInfo(target).absoluteFilePath());
}

// "删  除": after the user agrees, the selected file goes to the home trash, from where the user
// can take it back; the user is told where it went, or why it stayed.
void TfrmAccessory::BitBtn4Click()
{
    if (!m_selected || m_selectedType != typeText(false))
        return;
    const QFileInfo file(m_selectedPath);
    // isSymLink also covers a broken link, which exists() reports as missing. An entry with
    // nothing on disk is only dropped from the tree, without asking.
    if (file.exists() || file.isSymLink()) {
        if (!sys::confirm(u"把文件“%1”移到回收站吗？\n%2\n（以后可以从回收站取回。）"_s.arg(file.fileName(), native(m_selectedPath))))
            return;
        const sys::TrashResult trashed = sys::moveToHomeTrash(m_selectedPath);
        if (trashed.trashedPath.isEmpty()) {
            sys::warn(u"无法把文件“%1”移到回收站，文件仍保留在原处。\n%2"_s.arg(native(m_selectedPath), trashed.error));
            return;
        }
        sys::info(u"文件“%1”已移到回收站：\n%2"_s.arg(file.fileName(), native(trashed.trashedPath)));
    }
    QTreeWidgetItem *gone = m_selected;
    // The pointers are cleared before deletion, so no handler run while the item is removed can
    // use them.
    m_selected = nullptr;
    m_renaming = nullptr;
    delete gone;
    // The tree chooses a new current item after the deletion; this call reads it so the stored
    // path and labels match.
    TLDirTreeChangeNode(TLDirTree->currentItem());
}

} // namespace attachments
