/*
 * Shows the customers whose short name matches a typed keyword, in a three-column grid bound to
 * the data module's qryFDRepeat query. The constructor builds the keyword box, the search button
 * and the grid. Each time the dialog is shown, the query is closed so earlier results are gone. A
 * search, from the button or from Enter in the box, checks the keyword, loads the statement built
 * from it into the query and opens it. Nothing is written back.
 */
#include "customers/TfrmFindRepeat.h"

#include "customers/FindStatements.h"
#include "platform/db/Query.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/FormBuilders.h"
#include "datamodule/DMOrvane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace customers {

TfrmFindRepeat::TfrmFindRepeat(datamodule::TDMOrvane &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"frmFindRepeat"_s);
    setWindowTitle(u"冲突查询"_s);

    fdtText = new QLineEdit(this);
    fdtText->setObjectName(u"fdtText"_s);
    BitBtn5 = widgets::form::button(u"查询(&F)"_s, u"BitBtn5"_s, this, [this] { BitBtn5Click(); });
    // The grid lists whatever qryFDRepeat holds once opened; the three column widths add up to 520
    // of the grid's 540-pixel minimum.
    dxDGCust = new widgets::DBGrid(dm.qryFDRepeat,
                                   {{.caption = u"客户简称"_s, .field = u"CustName_S"_s, .width = 100},
                                    {.caption = u"客户全称"_s, .field = u"CustName_A"_s, .width = 200},
                                    {.caption = u"地址"_s, .field = u"Address"_s, .width = 220}},
                                   this);
    dxDGCust->setObjectName(u"dxDGCust"_s);
    dxDGCust->horizontalHeader()->setStretchLastSection(true);
    dxDGCust->setMinimumSize(540, 300);

    auto *search = new QHBoxLayout;
    search->addWidget(widgets::form::caption(u"客户简称关键字"_s));
    search->addWidget(fdtText, 1);
    search->addWidget(BitBtn5);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(widgets::form::closeButton(this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(dxDGCust, 1);
    layout->addLayout(closeRow);
    resize(580, 400);

    // The window's one box: Enter searches.
    connect(fdtText, &QLineEdit::returnPressed, this, [this] { sys::guarded(this, [this] { BitBtn5Click(); }); });
}

void TfrmFindRepeat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgets::centerOnScreen(this);
    // Closing on every show empties the grid, so a reopened dialog starts without the previous
    // keyword's rows.
    m_dm.qryFDRepeat->close();
}

void TfrmFindRepeat::BitBtn5Click()
{
    const QString keyword = fdtText->text();
    // An empty keyword is refused before any statement is built.
    if (keyword.isEmpty()) {
        sys::warn(u"请输入要查询的关键字！"_s);
        return;
    }
    // The keyword goes in as the first condition; a returned message means it can't be searched,
    // and the query is not reloaded.
    if (const auto refusal = findRefusal({.first = keyword})) {
        sys::warn(*refusal);
        return;
    }
    // The statement must be in place before open(), which runs it and fills the grid.
    loadStatement(*m_dm.qryFDRepeat, repeatStatement(keyword));
    m_dm.qryFDRepeat->open();
}

} // namespace customers
