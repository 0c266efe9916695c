// For tests of the real program (a build of app/main.cpp): once the work start-up posts
// has run, prints what the main window shows and ends the process at once:
//   message-box TEXT           each message box that came up, which it then closes
//   desktop-file-name NAME
//   button CAPTION             each button shown, in the order they were made
//   moves TEXT                 the move counter
#pragma once

class QWidget;

void reportShownWindowAndExit(QWidget* window);
