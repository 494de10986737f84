#pragma once

namespace sys {

// Loads Qt's Simplified Chinese translation, so the standard dialogs and buttons ("确定",
// "取消", the file chooser, the print dialog) speak the program's language. False when the
// translation is not installed; the program then runs with Qt's English texts.
bool installChineseTranslation();

} // namespace sys
