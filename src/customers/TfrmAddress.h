#pragma once
#include "customers/ContactBoxes.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStyledItemDelegate;

namespace datamodule { class TDMOrvane; }
namespace widgets { class DBGrid; }

namespace customers {

// "通讯录": every contact person, whichever customer they belong to, over the data module's
// unlinked tlbAddressBook. Entries added here belong to no customer. Shown modally from the main
// window, or modeless (deleting itself on close) from the customer page's e-mail boxes.
class TfrmAddress : public QDialog, public ContactEditors
{
    Q_OBJECT
public:
    explicit TfrmAddress(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);

    QLabel *lblTitle;
    widgets::DBGrid *dxDGAddressBook;
    QPushButton *FbtnLinkmanMemo, *fbtnAddress, *fbtnSave, *fbtnDelAddress, *FlatButton1;

    void fbtnAddressClick();
    void fbtnSaveClick();
    void fbtnDelAddressClick();
    void FbtnLinkmanMemoClick();
    void FlatButton1Click();
    void dxDGAddressBookDblClick(int datasetRow);

protected:
    void showEvent(QShowEvent *event) override;

private:
    datamodule::TDMOrvane &m_dm;
    QStyledItemDelegate *m_companies; // names the customer of each contact
};

} // namespace customers
