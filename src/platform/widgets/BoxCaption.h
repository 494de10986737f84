#pragma once
#include <QString>

class QWidget;

namespace widgets {

// The caption the user sees beside a box ("客户全称"), without its colon and mnemonic: the
// label whose buddy is the box, else the label left of it in its grid row, else the box's
// accessible name. "该输入框" when it has none, never the field's internal name.
QString boxCaption(const QWidget *box);

// A value the box's field refused, told in the box's own words: "“客户全称”的内容过长 …".
QString boxMessage(const QWidget *box, const QString &reason);

} // namespace widgets
