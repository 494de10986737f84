#pragma once
#include "platform/widgets/DetailDialog.h"

namespace attachments {

// The detail frame of a customer, contact or business record: "获取附件(&G)" opens the
// fetch-files window on the current record's folder, "帮助(&H)" the program's help file.
class RecordDetailDialog : public widgets::DetailDialog
{
    Q_OBJECT
public:
    using widgets::DetailDialog::DetailDialog;

protected:
    void fetchFiles() override;
    void openHelp() override;
};

} // namespace attachments
