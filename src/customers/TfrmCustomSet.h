#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace datamodule { class TDMOrvane; }

namespace customers {

// "自定义字段设置": the captions the customer detail window and the find window give the three
// custom fields. Construct and exec().
class TfrmCustomSet : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCustomSet(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);

    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton *FbtnSave;

    void FbtnSaveClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    datamodule::TDMOrvane &m_dm;
};

} // namespace customers
