#pragma once
#include "envelopes/EnvelopeFiles.h"
#include "envelopes/EnvelopeLayout.h"
#include "envelopes/EnvelopePrinting.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace envelopes {

class TdmMailer;
struct SenderInfo;

// "信封设置": the envelope model with its twelve items, the type lists and the print commands.
// The window is never shown; its panel pnMailerset is the envelope frame's designer page.
class TfrmMailerSet : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMailerSet(TdmMailer &dm, QWidget *parent = nullptr);

    QWidget *pnMailerset;

    void ListBox1Click(); // standard selection (also "恢复默认格式")
    void ListBox2Click(); // custom selection
    void Button5Click();  // "打印"
    void Button7Click();  // "批量打印"

    // Refills a type list from its file (its selection goes).
    void refillList(EnvelopeFile file);
    // The sender window saved: new sender texts, the postcode as typed and remembered for spacing.
    void setSender(const SenderInfo &sender);
    // Gives an item a font (what "字体设置" does with the font dialog's answer).
    void setItemFont(Item item, const QFont &font);
    void chooseItemFont(Item item);
    // An item dropped at a canvas point: moved there, in front, its position told (positionChanged).
    void dropItem(Item item, QPoint at);

    QLabel *item(Item item) const { return m_items[size_t(item)]; }
    QFrame *canvas() const { return Panel1; }
    // The items as they would be printed now.
    EnvelopeContent content() const;
    // The file and section of the selected type, if any.
    std::optional<std::pair<EnvelopeFile, QString>> chosenType() const;

    static QString positionText(QPoint at) { return QStringLiteral("X=%1 ;Y=%2").arg(at.x()).arg(at.y()); }

signals:
    // An item was dropped: its position as the frame's status bar shows it.
    void positionChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildLists();
    QWidget *buildBottom();
    void applyScreenLayout(const ScreenLayout &layout);
    void setCanvasSize(QSize size);
    void centreCanvas();
    void updateRecipient();
    void updateSenderPostCode();
    // Reads the chosen layout; a bad file is told to the user (nullopt then).
    std::optional<EnvelopeLayout> readChosenLayout();
    void print(bool batch);
    void reportPrintFailure(const QString &detail);

    TdmMailer &m_dm;
    std::array<QLabel *, ItemCount> m_items{};
    std::array<QCheckBox *, ItemCount> m_switches{};
    QString m_senderPostCode;
    QPoint m_offset;
    int m_lastLeftRight = 0;
    int m_lastUpDown = 0;
    Item m_dragged = Item::RePostCode;
    QPoint m_grab;

    QWidget *canvasArea;
    QFrame *Panel1;
    QLabel *DBTxtPostCode;
    QListWidget *ListBox1;
    QListWidget *ListBox2;
    QPushButton *Button6;
    QPushButton *Button8;
    QPushButton *Button1;
    QPushButton *Button5;
    QPushButton *Button7;
    QLineEdit *Edit7;
    QSpinBox *UpDown1;
    QSpinBox *UpDown2;
    QSpinBox *UpDown3;
    QSpinBox *UpDown4;
    QSpinBox *UpDown5;
    QSpinBox *UpDown6;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QComboBox *cbOutput;
    QWidget *DBNavigator1;
};

} // namespace envelopes
