/*
 * Builds the find dialog. Choosing a kind in the combo relabels the condition boxes and shows or
 * hides them according to the kind's FindKindLayout. A search builds a bound FindStatement, loads
 * it into that kind's result query and shows the result in the grid. The kind and statement of the
 * last search are kept, and open and delete work from the last searched kind. Returning to the
 * dialog from another program runs the search again and keeps the row. Handlers run through run(),
 * which reports failures in the error box.
 */
#include "customers/TfrmFind.h"

#include "customers/CustomerRules.h"
#include "customers/FindKinds.h"
#include "customers/FindResults.h"
#include "platform/db/Query.h"
#include "platform/report/ReportEngine.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/FormBuilders.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/PrintDispatch.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace customers {

TfrmFind::TfrmFind(datamodule::TDMOrvane &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"frmFind"_s);
    setWindowTitle(u"查询"_s);

    FlatComboBoxFind = new QComboBox(this);
    FlatComboBoxFind->setObjectName(u"FlatComboBoxFind"_s);
    // Combo index i is findKinds()[i]. chosenKind relies on this, and the delete handler also
    // relies on findKinds being in FindKind order.
    for (const FindKindLayout &kind : findKinds())
        FlatComboBoxFind->addItem(kind.name);
    // Index -1 shows the placeholder, and chosenKind reports nothing chosen.
    FlatComboBoxFind->setCurrentIndex(-1);
    FlatComboBoxFind->setPlaceholderText(u"请选择查询类别"_s);

    using widgets::form::caption;
    auto box = [this](const QString &name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        return edit;
    };
    lblCondition = caption(u"客户名称:"_s, u"lblCondition"_s);
    fedtCondition = box(u"fedtCondition"_s);
    lblCondition2 = caption(u"客户级别:"_s, u"lblCondition2"_s);
    fedtCondition2 = box(u"fedtCondition2"_s);
    lblCondition3 = caption(u"客户区域:"_s, u"lblCondition3"_s);
    fedtCondition3 = box(u"fedtCondition3"_s);
    Label4 = caption(u"客户类型:"_s, u"Label4"_s);
    FlatEdit1 = box(u"FlatEdit1"_s);
    Label5 = caption(u"自定义1:"_s, u"Label5"_s);
    FlatEdit2 = box(u"FlatEdit2"_s);
    Label6 = caption(u"自定义2:"_s, u"Label6"_s);
    FlatEdit3 = box(u"FlatEdit3"_s);
    Label7 = caption(u"自定义3:"_s, u"Label7"_s);
    FlatEdit4 = box(u"FlatEdit4"_s);
    lblStartDate = caption(u"开始日期："_s, u"lblStartDate"_s);
    startdate = new widgets::DBDateEdit(this);
    startdate->setObjectName(u"startdate"_s);
    lblEndDate = caption(u"截止日期："_s, u"lblEndDate"_s);
    enddate = new widgets::DBDateEdit(this);
    enddate->setObjectName(u"enddate"_s);

    LblResult = new QLabel(this);
    LblResult->setObjectName(u"LblResult"_s);
    QFont titleFont = LblResult->font();
    titleFont.setBold(true);
    LblResult->setFont(titleFont);

    dxDBGrid1 = new widgets::DBGrid(this);
    dxDBGrid1->setObjectName(u"dxDBGrid1"_s);
    dxDBGrid1->setMinimumSize(760, 280);

    using widgets::form::button;
    FlatButton = button(u"开始查询(&F)"_s, u"FlatButton"_s, this, [this] { FlatButtonClick(); });
    // This closes the dialog even when the open failed or found nothing. The double click below
    // closes only when the open succeeded.
    BitBtn1 = button(u"打开"_s, u"BitBtn1"_s, this, [this] {
        BitBtn1Click();
        accept(); // "打开" ends the dialog whatever the open found
    });
    BitBtn3 = button(u"删除"_s, u"BitBtn3"_s, this, [this] { BitBtn3Click(); });
    BitBtn4 = button(u"打印"_s, u"BitBtn4"_s, this, [this] { BitBtn4Click(); });
    BitBtn2 = button(u"关闭"_s, u"BitBtn2"_s, this, [this] { reject(); });

    auto *conditionsGrid = widgets::form::formGrid(0);
    conditionsGrid->addWidget(caption(u"查询类别:"_s), 0, 0);
    conditionsGrid->addWidget(FlatComboBoxFind, 0, 1, 1, 2);
    widgets::form::addPair(conditionsGrid, 1, 0, lblCondition, fedtCondition);
    widgets::form::addPair(conditionsGrid, 1, 1, lblCondition2, fedtCondition2);
    widgets::form::addPair(conditionsGrid, 2, 0, lblCondition3, fedtCondition3);
    widgets::form::addPair(conditionsGrid, 2, 1, Label4, FlatEdit1);
    widgets::form::addPair(conditionsGrid, 3, 0, Label5, FlatEdit2);
    widgets::form::addPair(conditionsGrid, 3, 1, Label6, FlatEdit3);
    widgets::form::addPair(conditionsGrid, 4, 0, Label7, FlatEdit4);
    widgets::form::addPair(conditionsGrid, 5, 0, lblStartDate, startdate);
    widgets::form::addPair(conditionsGrid, 5, 1, lblEndDate, enddate);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {FlatButton, BitBtn1, BitBtn3, BitBtn4, BitBtn2})
        buttons->addWidget(b);
    buttons->addStretch(1);

    // The boxes a kind hides leave no gaps: the rows keep to the top.
    auto *conditions = new QVBoxLayout;
    conditions->addLayout(conditionsGrid);
    conditions->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(conditions, 1);
    top->addSpacing(12);
    top->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(LblResult);
    layout->addWidget(dxDBGrid1, 1);
    resize(900, 600);

    // Only a choice of the user rearranges the window; putting the kind back after a delete
    // keeps the conditions.
    connect(FlatComboBoxFind, &QComboBox::activated, this, [this] { run([this] { FlatComboBoxFindChange(); }); });
    // Enter in any condition box starts a search.
    for (QLineEdit *edit : {fedtCondition, fedtCondition2, fedtCondition3, FlatEdit1, FlatEdit2, FlatEdit3, FlatEdit4})
        connect(edit, &QLineEdit::returnPressed, this, [this] { run([this] { search(); }); });
    connect(dxDBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            run([this] {
                if (BitBtn1Click())
                    accept();
            });
    });

    // Nothing chosen yet: the customer kind's boxes, dates off.
    startdate->setEnabled(false);
    enddate->setEnabled(false);
}

// Every handler goes through sys::guarded with this dialog as its window.
void TfrmFind::run(const std::function<void()> &handler) { sys::guarded(this, handler); }

void TfrmFind::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgets::centerOnScreen(this);
    // Only the last kind is forgotten, so open and delete do nothing until a new search. The last
    // statement, the combo and the boxes keep what they had.
    m_lastKind.reset();
}

void TfrmFind::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // On losing activation, this records whether the newly active window is this dialog or a
    // window under it, found by walking parentWidget up from the active window.
    if (!isActiveWindow()) {
        m_awayToOwnWindow = false;
        for (const QWidget *w = QApplication::activeWindow(); w; w = w->parentWidget())
            m_awayToOwnWindow = m_awayToOwnWindow || w == this;
        return;
    }
    if (!chosenKind())
        return;
    // Coming back from another program the data may have changed: search again, staying on the
    // row the user was on. Our own message boxes and previews change nothing.
    if (m_awayToOwnWindow)
        return;
    run([this] {
        const db::Query &q = resultQuery(m_dm, *chosenKind());
        // The current row is read before the search replaces the result. Row 0 or no result needs
        // no restoring. The search uses the boxes as they are now, so edits not yet searched take
        // effect.
        const int row = q.isActive() ? q.recNo() : -1;
        search();
        db::Query &again = resultQuery(m_dm, *chosenKind());
        if (row > 0 && again.isActive() && !again.isEmpty())
            again.moveTo(std::min(row, again.recordCount() - 1));
    });
}

std::optional<FindKind> TfrmFind::chosenKind() const
{
    const int index = FlatComboBoxFind->currentIndex();
    // Covers -1 as well as any index past the end of the kinds.
    if (index < 0 || index >= findKinds().size())
        return std::nullopt;
    return findKinds().at(index).kind;
}

FindConditions TfrmFind::conditions() const
{
    // Every box is read, whether it is shown or not.
    return {.first = fedtCondition->text(),
            .second = fedtCondition2->text(),
            .third = fedtCondition3->text(),
            .type = FlatEdit1->text(),
            .custom1 = FlatEdit2->text(),
            .custom2 = FlatEdit3->text(),
            .custom3 = FlatEdit4->text(),
            .startDate = startdate->date(),
            .endDate = enddate->date()};
}

void TfrmFind::FlatComboBoxFindChange()
{
    const auto kind = chosenKind();
    if (!kind)
        return;
    showKind(findKind(*kind));
}

void TfrmFind::showKind(const FindKindLayout &layout)
{
    // The three shared boxes are cleared on every change of kind. The customer boxes are cleared
    // and recaptioned only when the kind shows them, so they keep their text while hidden.
    for (QLineEdit *edit : {fedtCondition, fedtCondition2, fedtCondition3})
        edit->clear();
    lblCondition->setText(layout.labels.value(0));
    lblCondition2->setText(layout.labels.value(1));
    lblCondition3->setText(layout.labels.value(2));
    // A kind with no third label hides the third box and its caption.
    const bool third = !layout.labels.value(2).isEmpty();
    lblCondition3->setVisible(third);
    fedtCondition3->setVisible(third);
    for (QWidget *w : std::initializer_list<QWidget *>{Label4, FlatEdit1, Label5, FlatEdit2, Label6, FlatEdit3, Label7,
                                                       FlatEdit4})
        w->setVisible(layout.customerBoxes);
    startdate->setEnabled(layout.dates);
    enddate->setEnabled(layout.dates);
    if (!layout.customerBoxes)
        return;
    for (QLineEdit *edit : {FlatEdit1, FlatEdit2, FlatEdit3, FlatEdit4})
        edit->clear();
    // The captions are read again each time, so a change made in the custom-field dialog shows the
    // next time the kind is chosen.
    const QStringList captions = customFieldCaptions(*m_dm.tlbCustomSet);
    Label5->setText(captions.value(0) + u':');
    Label6->setText(captions.value(1) + u':');
    Label7->setText(captions.value(2) + u':');
}

void TfrmFind::FlatButtonClick() { search(); }

void TfrmFind::search()
{
    const auto kind = chosenKind();
    if (!kind)
        return;
    const FindKindLayout &layout = findKind(*kind);
    // The kind may have been set without showKind running (the delete handler sets the index
    // directly), so the date boxes are brought in line here.
    startdate->setEnabled(layout.dates);
    enddate->setEnabled(layout.dates);
    const FindConditions typed = conditions();
    // A refused condition stops before the query is touched, so the previous result stays in the
    // grid.
    if (const auto refusal = findRefusal(typed)) {
        sys::warn(*refusal);
        return;
    }
    const FindStatement statement = findStatement(*kind, typed);
    db::Query &query = resultQuery(m_dm, *kind);
    loadStatement(query, statement);
    query.open();
    dxDBGrid1->setDataset(&query, layout.columns);
    LblResult->setText(layout.title);
    // These are recorded only after the query opened. If opening fails, the previous kind and
    // statement are kept.
    m_lastKind = kind;
    m_lastStatement = statement;
    dxDBGrid1->setFocus();
}

bool TfrmFind::BitBtn1Click()
{
    // Works on the kind last searched, not on the combo, so the result shown is what gets opened.
    if (!m_lastKind)
        return false;
    const OpenedResult opened = openResult(m_dm, *m_lastKind);
    switch (opened.outcome) {
    case OpenedResult::Outcome::Nothing:
        return false;
    case OpenedResult::Outcome::NotFound:
        sys::warn(opened.message);
        return false;
    case OpenedResult::Outcome::Customer:
        emit customerOpened(opened.shortName, opened.createTimeText);
        break;
    case OpenedResult::Outcome::Business:
        emit businessOpened(opened.shortName, opened.createTimeText);
        break;
    }
    // After either signal, the attachment panel follows the opened record's folder.
    m_dm.syncAttachmentPanel(opened.folder);
    return true;
}

void TfrmFind::BitBtn3Click()
{
    if (!m_lastKind)
        return;
    const FindKind kind = *m_lastKind;
    const db::Query &query = resultQuery(m_dm, kind);
    if (!query.isActive() || query.isEmpty())
        return;
    // The row is remembered so the list can return near it once it is rebuilt.
    const int row = query.recNo();
    // Nothing is deleted without confirmation, and a failed delete leaves the list as it was.
    if (!sys::confirm(deleteQuestion(m_dm, kind)) || !deleteResult(m_dm, kind))
        return;
    // Restores the kind the record was deleted from. setCurrentIndex does not fire activated, so
    // the conditions stay and the search repeats them.
    FlatComboBoxFind->setCurrentIndex(int(kind));
    search();
    db::Query &again = resultQuery(m_dm, kind);
    if (again.isActive() && !again.isEmpty())
        again.moveTo(std::min(row, again.recordCount() - 1));
}

void TfrmFind::BitBtn4Click()
{
    const auto kind = chosenKind();
    // Printing needs a chosen kind and a past search. The layout and query come from the combo's
    // kind, while the statement comes from the last search.
    if (!kind || !m_lastStatement)
        return;
    const FindKindLayout &layout = findKind(*kind);
    // The last search's statement, whatever kind it was, with the dates as the boxes hold them now.
    FindStatement statement = *m_lastStatement;
    const FindConditions typed = conditions();
    // The dates are replaced only when the kind uses dates, both boxes hold a date and the
    // statement has date parameters. Otherwise the statement prints as it was searched.
    if (layout.dates && typed.startDate.isValid() && typed.endDate.isValid()
        && statement.params.contains(u"StartDate"_s)) {
        statement.params.insert(u"StartDate"_s, typed.startDate);
        statement.params.insert(u"EndDate"_s, typed.endDate);
    }
    db::Query &query = resultQuery(m_dm, *kind);
    // The kind's result query is reloaded with the print statement, and the grid shows this query
    // when it is the kind last searched.
    loadStatement(query, statement);
    query.open();
    const QStringList values{typed.first, typed.second, typed.third};
    datamodule::ReportVariables variables;
    // Report variable i takes the text of condition box i, pairing the layout's names with the
    // first, second and third boxes in order.
    for (int i = 0; i < layout.reportVariables.size(); ++i)
        variables.append({layout.reportVariables.at(i), values.at(i)});
    datamodule::printReport(report::ReportEngine::instance(), layout.reportTemplate, &query, variables);
}

} // namespace customers
