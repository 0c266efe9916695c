/*
 * Chooses an input method for Qt when the Wayland compositor has no seat. The decision checks the
 * environment and command line first and asks the compositor last, over a connection of its own
 * that is closed before the answer is returned. The environment reader and the seat probe are
 * passed in, so the decision can run without a real compositor.
 */
#include "app/WaylandSeat.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

namespace talvo::ui {

namespace {

// A variable set to an empty string counts as not set.
const char* valueOf(const EnvironmentReader& environment, const char* name) {
  const char* value = environment(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

void announced(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

// Needed though it does nothing: libwayland aborts on an event whose listener entry is null.
void withdrawn(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {announced, withdrawn};

}  // namespace

bool mayUseWayland(const CommandLine& line, const EnvironmentReader& environment) {
  const char* fromEnvironment = valueOf(environment, "QT_QPA_PLATFORM");
  const std::string platforms = !line.platform.empty() ? line.platform
                                : fromEnvironment      ? fromEnvironment
                                                       : "";
  if (platforms.empty()) return valueOf(environment, "WAYLAND_DISPLAY") != nullptr;
  // Only the front of the list counts: "wayland;xcb" passes, "xcb;wayland" does not.
  return platforms.starts_with("wayland");
}

std::optional<bool> waylandCompositorHasSeat() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return std::nullopt;
  bool seat = false;
  wl_registry* registry = wl_display_get_registry(display);
  // Added before the round trip, which calls announced for each global and so fills seat.
  wl_registry_add_listener(registry, &kRegistryListener, &seat);
  // One round trip: the compositor has announced every global it has by its end.
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  if (!answered) return std::nullopt;
  return seat;
}

std::optional<std::string> inputMethodInsteadOfWayland(const CommandLine& line,
                                                       const EnvironmentReader& environment,
                                                       const std::function<std::optional<bool>()>& hasSeat) {
  // A module the user chose is not Qt's Wayland one, which is taken only when none is chosen.
  if (valueOf(environment, "QT_IM_MODULE") != nullptr) return std::nullopt;
  if (!mayUseWayland(line, environment)) return std::nullopt;
  const std::optional<bool> seat = hasSeat();
  // An unknown answer changes nothing; only a definite lack of a seat goes on.
  if (!seat || *seat) return std::nullopt;
  // Qt's own compose-key module, which asks nothing of the compositor.
  return "compose";
}

void avoidSeatlessWaylandInputMethod(const CommandLine& line) {
  const std::optional<std::string> module = inputMethodInsteadOfWayland(
      line, [](const char* name) { return std::getenv(name); }, waylandCompositorHasSeat);
  // Overwrites, because the variable may be present but empty, which valueOf took as not set.
  if (module) setenv("QT_IM_MODULE", module->c_str(), 1);
}

}  // namespace talvo::ui
