#pragma once
#include "envelopes/EnvelopeFiles.h"

#include <QDialog>
#include <QVector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace envelopes {

// "自定义信封设置": the printing positions of one settings file's types in 26 boxes, each with
// its counter. The custom and the standard window differ in their file, buttons and messages.
class PositionWindow : public QDialog
{
    Q_OBJECT
public:
    // Loads the section into the boxes (a missing key leaves its box empty).
    void loadSection(const QString &section);
    // "保存设置": writes the boxes as they stand; false when refused for want of a name.
    bool Button2Click();
    QStringList boxTexts() const;

signals:
    // A type was written to the file (the designer's list of it is refilled).
    void saved(EnvelopeFile file);

protected:
    PositionWindow(EnvelopeFile file, QWidget *parent);
    void fillList();

    EnvelopeFile m_file;
    QListWidget *ListBox1;
    QLineEdit *edtEnvName;
    QVector<QLineEdit *> m_boxes;  // Edit1..Edit26
    QVector<QSpinBox *> m_counters; // UpDown1..UpDown26
    QPushButton *Button1;           // "新增格式" / "确定"
    QPushButton *Button2;           // "保存设置"
    QPushButton *Button3;           // "关闭"
};

// The user's own types in "EnvIni.ini".
class TFrmPosSet : public PositionWindow
{
    Q_OBJECT
public:
    explicit TFrmPosSet(QWidget *parent = nullptr);
    void Button1Click(); // "新增格式"
};

// The standard types in "EnvStd.ini".
class TFrmPosSet1 : public PositionWindow
{
    Q_OBJECT
public:
    explicit TFrmPosSet1(QWidget *parent = nullptr);
};

} // namespace envelopes
