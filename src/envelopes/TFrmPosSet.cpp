/*
 * Lays out a dialog that edits one envelope settings file: a list of its sections, a name box, and
 * one text box with a spin counter for each setting key, indexed alike so that box i holds key i.
 * Choosing a list entry loads that section into the boxes. Saving checks the name and every box
 * against its key's range, writes the texts as they stand, refills the list and emits saved. Each
 * counter and its box mirror each other, and signal blockers keep an update on one side from
 * echoing back. The custom window adds a button that resets the boxes for a new type.
 */
#include "envelopes/TFrmPosSet.h"

#include "envelopes/EnvelopeLayout.h"
#include "platform/services/Services.h"
#include "platform/widgets/BoxCaption.h"
#include "platform/widgets/FormBuilders.h"
#include "platform/widgets/GbkValidator.h"
#include "platform/widgets/NumericText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace envelopes {

namespace {

// The tip naming a key's allowed range, shared by the validator while typing and by the check at
// saving.
QString rangeText(const SettingKey &key) { return u"只能输入 %1 到 %2 之间的整数。"_s.arg(key.minimum).arg(key.maximum); }

// A position box takes whole numbers within its key's range as they are typed (full-width digits
// too); anything else is refused at once with a tip naming the box, not found out at printing.
class PositionValidator : public QValidator
{
public:
    PositionValidator(const SettingKey &key, QLineEdit *box) : QValidator(box), m_key(key), m_box(box) {}

    // The input is rewritten to trimmed ASCII digits before checking. Empty text, and a lone "-"
    // when negatives are allowed, are Intermediate so typing can go on. With a range of 0..300,
    // "25" is Acceptable, while "400" and "+5" are Invalid.
    State validate(QString &input, int &) const override
    {
        input = widgets::asciiNumberText(input).trimmed();
        if (input.isEmpty() || (input == u"-"_s && m_key.minimum < 0))
            return Intermediate;
        bool ok = false;
        const qlonglong v = input.toLongLong(&ok);
        // More digits only move a number further from zero, so a value out of range stays out.
        if (ok && !input.startsWith(u'+') && v >= m_key.minimum && v <= m_key.maximum)
            return Acceptable;
        // The refusal tip appears only while this box has focus.
        if (m_box->hasFocus())
            widgets::GbkValidator::showRefusal(m_box, rangeText(m_key));
        return Invalid;
    }

private:
    SettingKey m_key;
    QLineEdit *m_box;
};

} // namespace

PositionWindow::PositionWindow(EnvelopeFile file, QWidget *parent) : QDialog(parent), m_file(file)
{
    setWindowTitle(u"自定义信封设置"_s);
    ListBox1 = new QListWidget;
    ListBox1->setObjectName(u"ListBox1"_s);
    ListBox1->setFixedWidth(140);
    // An empty current text, as when no row is current, loads nothing.
    connect(ListBox1, &QListWidget::currentTextChanged, this, [this](const QString &s) {
        if (!s.isEmpty())
            loadSection(s);
    });
    edtEnvName = new QLineEdit;
    edtEnvName->setObjectName(u"edtEnvName"_s);

    const QVector<SettingKey> &keys = settingKeys();
    // Box and counter i are built for key i, and the counter's range matches the validator's.
    for (int i = 0; i < keys.size(); ++i) {
        auto *box = new QLineEdit;
        box->setObjectName(u"Edit%1"_s.arg(i + 1));
        box->setValidator(new PositionValidator(keys[i], box));
        box->setFixedWidth(56);
        auto *counter = new QSpinBox;
        counter->setObjectName(u"UpDown%1"_s.arg(i + 1));
        counter->setRange(keys[i].minimum, keys[i].maximum);
        counter->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        counter->setFixedWidth(20); // the arrows alone: the box beside it holds the text
        connect(counter, &QSpinBox::valueChanged, box, [box](int v) { box->setText(QString::number(v)); });
        // A file without types shows the defaults, ready to be saved as a first one.
        counter->setValue(keys[i].defaultValue);
        box->setText(QString::number(keys[i].defaultValue));
        // The counter is set under a blocker, so its valueChanged does not rewrite the box in the
        // middle of typing; text that does not parse leaves the counter as it was.
        connect(box, &QLineEdit::textEdited, counter, [counter](const QString &t) {
            bool ok = false;
            const int v = t.toInt(&ok);
            if (ok) {
                QSignalBlocker b(counter);
                counter->setValue(v);
            }
        });
        m_boxes << box;
        m_counters << counter;
    }
    // Joins box i and its counter into one widget with no gap, so the arrows sit against the text.
    auto pair = [this](int i) {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(m_boxes[i]);
        l->addWidget(m_counters[i]);
        return w;
    };
    // Row r takes box first+2r for Left and first+2r+1 for Top, so a group of n rows uses 2n boxes
    // starting at first.
    auto positions = [&](const QString &title, const QStringList &rows, int first) {
        auto *group = new QGroupBox(title);
        auto *grid = new QGridLayout(group);
        for (int r = 0; r < rows.size(); ++r) {
            // Named for the tips: "收信人地址（Left）", "发信人电话（Top）".
            const QString side = title.left(3);
            QString row = QString(rows[r]).remove(u'：');
            if (!row.startsWith(side))
                row.prepend(side);
            m_boxes[first + 2 * r]->setAccessibleName(row + u"（Left）"_s);
            m_boxes[first + 2 * r + 1]->setAccessibleName(row + u"（Top）"_s);
            grid->addWidget(new QLabel(rows[r]), r, 0);
            grid->addWidget(new QLabel(u"Left:"_s), r, 1);
            grid->addWidget(pair(first + 2 * r), r, 2);
            grid->addWidget(new QLabel(u"Top:"_s), r, 3);
            grid->addWidget(pair(first + 2 * r + 1), r, 4);
        }
        return group;
    };
    auto *size = new QGroupBox(u"信封尺寸"_s);
    auto *sizeGrid = new QGridLayout(size);
    // Boxes 0 and 1 are the size, the recipient rows take 2..11 and the sender rows 12..25, so the
    // layout needs at least 26 keys.
    m_boxes[0]->setAccessibleName(u"信封长度"_s);
    m_boxes[1]->setAccessibleName(u"信封宽度"_s);
    sizeGrid->addWidget(new QLabel(u"信封长度："_s), 0, 0);
    sizeGrid->addWidget(pair(0), 0, 1);
    sizeGrid->addWidget(new QLabel(u"信封宽度："_s), 0, 2);
    sizeGrid->addWidget(pair(1), 0, 3);
    sizeGrid->setColumnStretch(4, 1);

    // Only the caption is set here; the custom window connects Button1's click itself.
    Button1 = widgets::form::button(file == EnvelopeFile::Custom ? u"新增格式"_s : u"确定"_s, u"Button1"_s);
    Button2 = widgets::form::button(u"保存设置"_s, u"Button2"_s, this, [this] { Button2Click(); });
    Button3 = widgets::form::button(u"关闭"_s, u"Button3"_s, this, [this] { close(); });

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(u"自定义信封列表："_s));
    left->addWidget(ListBox1, 1);
    auto *right = new QVBoxLayout;
    auto *name = new QHBoxLayout;
    name->addWidget(new QLabel(u"自定义信封名称："_s));
    name->addWidget(edtEnvName, 1);
    right->addLayout(name);
    right->addWidget(size);
    right->addWidget(positions(u"收信人位置设置"_s, {u"邮政编码："_s, u"收信人地址："_s, u"公司名称："_s, u"收信人名称："_s, u"(收)："_s}, 2));
    right->addWidget(positions(u"发信人位置设置"_s,
                               {u"发信人名称："_s, u"发信人地址："_s, u"电话："_s, u"传真："_s, u"Email："_s, u"HomePage："_s, u"邮政编码："_s},
                               12));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
}

void PositionWindow::fillList()
{
    // Blocked so that refilling loads no section; the boxes keep what they showed.
    QSignalBlocker block(ListBox1);
    ListBox1->clear();
    ListBox1->addItems(sectionNames(m_file));
}

void PositionWindow::loadSection(const QString &section)
{
    edtEnvName->setText(section);
    // A missing or non-numeric value leaves its counter at the previous number, since only parsed
    // numbers reach the counter, while the box shows the raw value.
    const QStringList values = sectionValues(m_file, section);
    for (int i = 0; i < m_boxes.size(); ++i) {
        bool ok = false;
        const int v = values.value(i).toInt(&ok);
        if (ok) {
            QSignalBlocker b(m_counters[i]);
            m_counters[i]->setValue(v);
        }
        m_boxes[i]->setText(values.value(i));
    }
}

QStringList PositionWindow::boxTexts() const
{
    QStringList texts;
    for (QLineEdit *box : m_boxes)
        texts << box->text();
    return texts;
}

// Checks the name first, then each box in order. The first failure warns, then focuses and selects
// that box, and nothing is written. The custom window asks for a name to be typed; the standard
// one asks for a choice from the list.
bool PositionWindow::Button2Click()
{
    const QString name = edtEnvName->text();
    if (name.isEmpty()) {
        if (m_file == EnvelopeFile::Custom) {
            sys::warn(u"请输入自定义信封名称"_s);
            edtEnvName->setFocus();
        } else {
            sys::warn(u"请选择定义的信封名称"_s);
            ListBox1->setFocus();
        }
        return false;
    }
    // A box left empty or short of its range is found here, before anything is written.
    const QVector<SettingKey> &keys = settingKeys();
    for (int i = 0; i < m_boxes.size(); ++i) {
        bool ok = false;
        // Normalised as in the validator, so the range check sees the same number the box
        // accepted.
        const int v = widgets::asciiNumberText(m_boxes[i]->text()).trimmed().toInt(&ok);
        if (!ok || v < keys[i].minimum || v > keys[i].maximum) {
            sys::warn(widgets::boxMessage(m_boxes[i], rangeText(keys[i])));
            m_boxes[i]->setFocus();
            m_boxes[i]->selectAll();
            return false;
        }
    }
    // saved is emitted only after the write returns and the list has been refilled.
    writeSection(m_file, name, boxTexts());
    fillList();
    emit saved(m_file);
    return true;
}

TFrmPosSet::TFrmPosSet(QWidget *parent) : PositionWindow(EnvelopeFile::Custom, parent)
{
    setObjectName(u"FrmPosSet"_s);
    widgets::form::onClick(Button1, this, [this] { Button1Click(); });
    fillList();
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

// Sets every counter under a blocker and writes "0" to the box directly. A 0 outside a key's range
// is caught when saving.
void TFrmPosSet::Button1Click()
{
    edtEnvName->clear();
    for (int i = 0; i < m_boxes.size(); ++i) {
        QSignalBlocker block(m_counters[i]);
        m_counters[i]->setValue(0);
        m_boxes[i]->setText(u"0"_s);
    }
    edtEnvName->setFocus();
}

TFrmPosSet1::TFrmPosSet1(QWidget *parent) : PositionWindow(EnvelopeFile::Standard, parent)
{
    setObjectName(u"FrmPosSet1"_s);
    fillList();
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

} // namespace envelopes
