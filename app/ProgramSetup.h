// What the program sets on Qt before it makes its first window.
#pragma once
#include "app/Language.h"

namespace talvo::ui {

// The windows ask for the Japanese face of the original system, which the IPA P Gothic
// face matches metric for metric; the program's texts and Qt's own (the file dialogs, the
// message boxes' buttons) are in `language`; the application's name is the title of its
// message boxes. Call once a QApplication exists.
void prepareApplication(UiLanguage language = UiLanguage::Japanese);

}  // namespace talvo::ui
