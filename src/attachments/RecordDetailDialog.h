#pragma once
#include "platform/widgets/DetailDialog.h"

namespace datamodule { class TDMOrvane; }

namespace attachments {

// The detail frame of a customer, contact or business record: "获取附件(&G)" opens the
// fetch-files window on the current record's folder, "帮助(&H)" the program's help file.
class RecordDetailDialog : public widgets::DetailDialog
{
    Q_OBJECT
public:
    RecordDetailDialog(datamodule::TDMOrvane &dm, const QString &caption, const QString &saveName, int noteWidth,
                       QWidget *parent);

protected:
    void fetchFiles() override;
    void openHelp() override;

private:
    datamodule::TDMOrvane &m_filesDm; // where the fetch-files window finds the record's folder
};

} // namespace attachments
