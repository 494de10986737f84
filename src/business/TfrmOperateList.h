#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace datamodule { class PrintDispatch; }
namespace datamodule { class TDMOrvane; }
namespace widgets {
class DBDateEdit;
class DBPickEdit;
class GroupedGrid;
} // namespace widgets

namespace business {

// "业务列表": the business records created within a date range, all or only the unfinished or
// finished ones, from the data module's QryOperateList. Never shown as a window of its own:
// the main window puts pnOperateList into its page "dxTSOperateList" and runs refresh() for
// the command "业务列表". A click on a row points the attachment panel at the record's folder;
// a double click opens the record and asks the main window, through businessOpened, to show it.
class TfrmOperateList : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmOperateList(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);

    // "刷新": rebuilds the list for the range and choice shown. A failure is shown in the error
    // box; returns false then.
    bool refresh();

    // "打印" on the page this window is embedded in: refreshes, then prints the list with the
    // choice's template and the two dates as "StartDate" and "EndDate".
    void registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName);

    QWidget *pnOperateList;
    widgets::DBDateEdit *dxDateEdit1;
    widgets::DBDateEdit *dxDateEdit2;
    widgets::DBPickEdit *dxPickEdit1;
    QPushButton *FlatButton1;
    QLabel *bnum;
    widgets::GroupedGrid *dxDBGridOperateList;

    void FlatButton1Click();
    void dxDBGridOperateListClick();
    void dxDBGridOperateListDblClick();

signals:
    // A record was opened: the main window puts createTimeText into the customer page's
    // creation-date label and shows the customer tab (captioned shortName) and the business tab.
    void businessOpened(const QString &shortName, const QString &createTimeText);

private:
    datamodule::TDMOrvane &m_dm;
};

} // namespace business
