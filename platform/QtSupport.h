// Small helpers shared by the platform's Qt-backed sources. Not for use outside platform/.
#pragma once
#include <QString>
#include <functional>
#include <string>

#include "Forms.h"

namespace platform_detail {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// Event handlers run through the application's guard; before it exists they run bare.
inline void Guarded(const std::function<void()>& handler) {
  if (Application)
    Application->Guard(handler);
  else
    handler();
}

}  // namespace platform_detail
