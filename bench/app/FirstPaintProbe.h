// For start-up measurements only: when the window is first painted, prints the time
// (CLOCK_MONOTONIC, ns) and the resident memory, then ends the process at once:
//   first-paint-ns <ns> rss-kib <kib>
#pragma once

class QWidget;

void reportFirstPaintAndExit(QWidget* window);
