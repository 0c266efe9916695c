// Qt 6.4's Wayland input method reaches for the compositor's seat without looking whether
// there is one: on a compositor that has none (a headless one, as in a test or a kiosk
// without a keyboard) the first empty text field painted, such as the file dialogs' name
// field, crashes the program. Without a seat there is no keyboard, so no input method is
// lost by leaving the Wayland one out.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Language.h"

namespace talvo::ui {

// Whether Qt may run on Wayland: the first platform -platform or QT_QPA_PLATFORM names is a
// Wayland one, or neither names one and WAYLAND_DISPLAY is set.
bool mayUseWayland(const CommandLine& line, const EnvironmentReader& environment);

// Whether the Wayland compositor offers a seat; nullopt when none could be reached (Qt then
// says why itself).
std::optional<bool> waylandCompositorHasSeat();

// The input method Qt is to use instead of its Wayland one (QT_IM_MODULE), or nothing to
// change: only where Qt would take its Wayland one (QT_IM_MODULE not set) on a compositor
// that `hasSeat` says has no seat.
std::optional<std::string> inputMethodInsteadOfWayland(const CommandLine& line,
                                                       const EnvironmentReader& environment,
                                                       const std::function<std::optional<bool>()>& hasSeat);

// Sets QT_IM_MODULE as inputMethodInsteadOfWayland says, before the application is made.
void avoidSeatlessWaylandInputMethod(const CommandLine& line);

}  // namespace talvo::ui
