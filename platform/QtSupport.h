// Small helpers shared by the platform's Qt-backed sources. Not for use outside platform/.
#pragma once
#include <QApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/Forms.h"

namespace platform_detail {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// Event handlers run through the application's guard; before it exists they run bare.
inline void Guarded(const std::function<void()>& handler) {
  if (Application)
    Application->Guard(handler);
  else
    handler();
}

// The window a message box or file dialog stands over: the modal window that is up, else
// the main window when it is shown.
inline QWidget* DialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (Application && Application->MainForm() && Application->MainForm()->Visible())
    return Application->MainForm()->Widget();
  return nullptr;
}

}  // namespace platform_detail
