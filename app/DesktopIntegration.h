// What ties the running program to the desktop it is installed on: its desktop id, and a
// word when the fonts there cannot draw its Japanese captions.
#pragma once
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace talvo::ui {

class Prompts;

// The application id: the desktop entry, the icons and the metainfo are named after it.
extern const char* const kApplicationId;

// Gives the windows the desktop id (the application id), so that a desktop finds the entry,
// icon and name of the program from its windows.
void setDesktopIdentity();

// The texts shown by `window` (its title, buttons, labels, fields and menus) that no
// installed font can draw, each in its widget's own font.
std::vector<std::string> undrawableCaptions(QWidget* window);

// What the program says when the captions cannot be drawn.
extern const char* const kNoJapaneseFontMessage;

// When some caption of `window` cannot be drawn, says so, once in the process: on stderr
// and in one message box of `prompts`. Returns whether it said so now.
bool warnWhenCaptionsCannotBeDrawn(QWidget* window, talvo::ui::Prompts& prompts);

// Runs `then` from the event loop once `window` has been painted for the first time (or after
// a second at the latest, where no paint comes).
void afterFirstPaint(QWidget* window, std::function<void()> then);

}  // namespace talvo::ui
