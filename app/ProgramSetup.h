// What the program sets on Qt before it makes its first window.
#pragma once

namespace talvo::ui {

// The windows ask for the Japanese face of the original system, which the IPA P Gothic
// face matches metric for metric; what Qt itself shows (the file dialogs, the message
// boxes' buttons) is in Japanese too; the application's name is the title of its message
// boxes. Call once a QApplication exists.
void prepareApplication();

}  // namespace talvo::ui
