/*
 * Holds the customer save rules that work without widgets. There are required-box checks in two
 * orders, and the short name is checked against the attachment folder-name rule and against other
 * customers. The short name also names the customer's folder under AccessoryRoot, so most rules
 * test it. saveCustomer puts the record into Edit and, when a stored customer's short name
 * changed, renames its folder before a transaction. Inside that transaction it rewrites the
 * business records' stored paths and posts, and it renames the folder back if anything in it
 * throws. Custom-field captions are read from a settings table that is opened and closed on each
 * call.
 */
#include "customers/CustomerRules.h"

#include "attachments/AccessoryTree.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "datamodule/General.h"

#include <QDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace customers {

QString requiredMessage(RequiredBox box)
{
    switch (box) {
    case RequiredBox::Level:
        return u"请输入客户级别！"_s;
    case RequiredBox::District:
        return u"请输入客户区域！"_s;
    case RequiredBox::ShortName:
        return u"请输入客户简称！"_s;
    }
    // Reached only for a value outside the enum's three, which gets an empty text.
    return QString();
}

const QList<RequiredBox> &pageCheckOrder()
{
    // Built once on the first call and handed out by reference, so callers share the one list.
    static const QList<RequiredBox> order{RequiredBox::Level, RequiredBox::District, RequiredBox::ShortName};
    return order;
}

const QList<RequiredBox> &detailCheckOrder()
{
    static const QList<RequiredBox> order{RequiredBox::District, RequiredBox::ShortName, RequiredBox::Level};
    return order;
}

std::optional<RequiredBox> firstEmpty(const QList<RequiredBox> &order,
                                      const std::function<QString(RequiredBox)> &textOf)
{
    // The order decides which box is reported. For example, with level and short name both empty,
    // pageCheckOrder reports Level while detailCheckOrder reports ShortName.
    for (RequiredBox box : order)
        if (textOf(box).isEmpty())
            return box;
    return std::nullopt;
}

QString shortNameRefusal(const QString &shortName, const QString &caption)
{
    // An empty short name gets no refusal here; reporting it is left to the required-box check.
    if (shortName.isEmpty() || attachments::isValidName(shortName))
        return QString();
    // The name is shown with its whitespace collapsed by simplified(), so a tab or line break in
    // it reads as one space.
    return u"“%1”不能是“%2”：它也是客户附件夹的名称，不能含有“/”或“\\”，也不能是“.”或“..”。"_s.arg(
        caption, shortName.simplified());
}

QString shortNameTakenRefusal(const db::Dataset &cust, const QString &shortName)
{
    if (shortName.isEmpty())
        return QString();
    db::Query q;
    q.setAlias(cust.alias());
    const bool stored = customerHasNumber(cust);
    // A customer without a stored number uses -1, so the later CustNo <> :Self test leaves out
    // only a row numbered -1.
    const qint64 self = stored ? cust.field(u"CustNo"_s).value().toLongLong() : -1;
    if (stored) {
        // Reads the short name as stored, not the edited field. A customer that keeps the name it
        // was saved with is accepted even when another customer shares it.
        q.setSql(u"SELECT CustName_S FROM \"Customers.DB\" WHERE CustNo = :Self"_s);
        q.setParam(u"Self"_s, self);
        q.open();
        if (!q.isEmpty() && q.field(u"CustName_S"_s).asString() == shortName)
            return QString();
        // Closed before q is loaded with the second statement.
        q.close();
    }
    q.setSql(u"SELECT CustName_S, CustName_A FROM \"Customers.DB\" WHERE CustName_S = :Name AND CustNo <> :Self"_s);
    q.setParam(u"Name"_s, shortName);
    q.setParam(u"Self"_s, self);
    q.open();
    if (q.isEmpty())
        return QString();
    // Only the first matching customer is named: by its trimmed full name, or by its short name
    // when the full name is blank.
    QString other = q.field(u"CustName_A"_s).asString().trimmed();
    if (other.isEmpty())
        other = q.field(u"CustName_S"_s).asString();
    return u"简称“%1”已由“%2”使用，请换一个简称：简称是客户附件夹的名称，也是各列表中显示的客户名称。"_s.arg(shortName, other);
}

QString savedShortNameMessage(const QString &shortName)
{
    return u"已保存客户的简称不能在这里修改，仍为“%1”：简称也是客户附件夹的名称。\n需要改名时，请在“详情”窗口中修改。"_s.arg(shortName);
}

QString ensureCustomerFolder(const QString &shortName)
{
    // Plain concatenation, so the root is joined to the name with no separator added here.
    const QString folder = datamodule::AccessoryRoot + shortName;
    // A separator would reach into another customer's folder; such a name gets none (the
    // windows refuse it before saving, see shortNameRefusal).
    if (attachments::isValidName(shortName) && !QFileInfo(folder).isDir())
        QDir().mkdir(folder); // one level only; a missing root is not made
    return folder;
}

namespace {

// Used only to show paths in the error texts.
QString native(const QString &path) { return QDir::toNativeSeparators(QDir::cleanPath(path)); }

// The attachment folder renamed from one short name to another, put back by undo().
struct FolderMove
{
    QString from, to;
    bool moved = false;
    void undo() const
    {
        // The result of the reverse rename is not checked.
        if (moved)
            std::rename(QFile::encodeName(to).constData(), QFile::encodeName(from).constData());
    }
};

FolderMove moveCustomerFolder(const QString &oldName, const QString &newName)
{
    FolderMove move{datamodule::AccessoryRoot + oldName, datamodule::AccessoryRoot + newName};
    // No move for a new customer (empty old name), an unchanged or invalid name, or an old folder
    // that is not there. The result then has moved false, so undo() does nothing.
    if (oldName.isEmpty() || oldName == newName || !attachments::isValidName(oldName)
        || !attachments::isValidName(newName) || !QFileInfo(move.from).isDir())
        return move;
    // exists() follows links, so a dangling link at the target reads as absent; the isSymLink test
    // catches it.
    if (QFileInfo::exists(move.to) || QFileInfo(move.to).isSymLink())
        throw db::Error(u"客户简称改为“%1”以后，附件夹“%2”要改名为“%3”，但这个文件夹已经存在。\n"
                        "请换一个简称，或先移走已有的文件夹。客户没有保存。"_s
                            .arg(newName, native(move.from), native(move.to)));
    if (std::rename(QFile::encodeName(move.from).constData(), QFile::encodeName(move.to).constData()) != 0) {
        // errno is copied at once, before building the message can overwrite it.
        const int error = errno;
        throw db::Error(u"附件夹“%1”不能改名为“%2”：%3\n客户没有保存。"_s.arg(
            native(move.from), native(move.to), QString::fromLocal8Bit(std::strerror(error))));
    }
    move.moved = true;
    return move;
}

// The customer's business records keep their folders below the customer's: their stored paths
// follow the new name.
void renameBusinessFolders(const db::Dataset &cust, const QString &oldName, const QString &newName)
{
    db::Query select;
    select.setAlias(cust.alias());
    select.setSql(u"SELECT OperateNO, AccessoryPath FROM Operates WHERE CustNo = :CustNo"_s);
    select.setParam(u"CustNo"_s, cust.field(u"CustNo"_s).value());
    select.open();
    // All matching paths are collected and the select is closed before any update runs on the same
    // table.
    QList<std::pair<QVariant, QString>> paths;
    // The prefix includes the backslash. For example, with old "ABC" and new "XYZ", "ABC\合同"
    // becomes "XYZ\合同" because mid() keeps the backslash, while "ABCD\x" does not match.
    const QString prefix = oldName + u'\\';
    for (select.first(); !select.eof(); select.next()) {
        const QString path = select.field(u"AccessoryPath"_s).asString();
        if (path.startsWith(prefix))
            paths.append({select.field(u"OperateNO"_s).value(), newName + path.mid(oldName.size())});
    }
    select.close();
    db::Query update;
    update.setAlias(cust.alias());
    update.setSql(u"UPDATE Operates SET AccessoryPath = :Path WHERE OperateNO = :OperateNO"_s);
    for (const auto &[number, path] : paths) {
        update.setParam(u"Path"_s, path);
        update.setParam(u"OperateNO"_s, number);
        update.execSql();
    }
}

} // namespace

QString saveCustomer(db::Dataset &cust, const QString &shortName, const std::optional<QVariant> &createTime)
{
    // Insert and Edit are left as they are; only a browsing record is put into Edit.
    if (cust.state() == db::State::Browse)
        cust.edit();
    if (createTime)
        cust.field(u"CreateTime"_s).setValue(*createTime);
    // A saved customer's folder moves with its short name, with its business records' folders
    // inside; the stored paths change in the transaction of the save.
    const QString oldName = cust.state() == db::State::Edit ? cust.field(u"AccessoryPath"_s).asString() : QString();
    // Done before the transaction, so its exceptions come before any database change.
    const FolderMove move = moveCustomerFolder(oldName, shortName);
    try {
        db::Transaction tx(db::Connection::get(cust.alias()));
        // Stored business paths are only rewritten when the folder really moved.
        if (move.moved)
            renameBusinessFolders(cust, oldName, shortName);
        cust.field(u"AccessoryPath"_s).setValue(shortName);
        cust.post();
        // Committed only after the post succeeded.
        tx.commit();
    } catch (...) {
        // Whatever threw inside the try, be it the path updates, post or commit, the folder is
        // renamed back before the exception goes on.
        move.undo();
        throw;
    }
    // After the commit, the folder is made if missing; this covers a new customer, whose folder
    // never existed.
    return ensureCustomerFolder(shortName);
}

bool customerHasNumber(const db::Dataset &cust)
{
    // A record being inserted has no number yet, even if its CustNo field holds a value.
    return cust.isActive() && cust.state() != db::State::Insert && !cust.isEmpty()
           && !cust.field(u"CustNo"_s).isNull();
}

QString saveCustomerFirstMessage() { return u"请先保存客户，再添加联系人！"_s; }

bool contactShown(const db::Dataset &contacts)
{
    // An edited contact counts even when the list is empty, for example while a first contact is
    // appended.
    return contacts.isActive() && (contacts.isEditing() || !contacts.isEmpty());
}

QStringList defaultCustomCaptions() { return {u"自定义1"_s, u"自定义2"_s, u"自定义3"_s}; }

QStringList customFieldCaptions(db::Table &customSet)
{
    QStringList captions = defaultCustomCaptions();
    customSet.close();
    // Closed and reopened so the read sees the current settings; only the first row is read.
    customSet.open();
    if (!customSet.isEmpty()) {
        for (int i = 0; i < captions.size(); ++i) {
            // Index 0..2 reads CustomName1..CustomName3, and an empty setting keeps the default
            // caption.
            const QString set = customSet.field(u"CustomName%1"_s.arg(i + 1)).asString();
            if (!set.isEmpty())
                captions[i] = set;
        }
    }
    customSet.close();
    return captions;
}

QString customerMemoNotice(const QString &shortName) { return u"客户名称--"_s + shortName; }

} // namespace customers
