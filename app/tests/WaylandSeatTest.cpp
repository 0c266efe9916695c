// Qt's Wayland input method is left out only where it would crash: Qt on Wayland taking its
// own input method, on a compositor without a seat.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/WaylandSeat.h"

using namespace talvo::ui;

namespace {

struct SeatCase {
  std::string platformOption;  // -platform's value ("" not given)
  std::map<std::string, std::string> environment;
  std::optional<bool> hasSeat;  // what the compositor says (nullopt: not reached)
  std::optional<std::string> module;
  bool seatAsked;
};

const std::map<std::string, std::string> kWayland = {{"QT_QPA_PLATFORM", "wayland"}};

class InputMethodWithoutSeat : public ::testing::TestWithParam<SeatCase> {};

TEST_P(InputMethodWithoutSeat, IsComposeOnlyWhereQtsWaylandOneWouldCrash) {
  const SeatCase& c = GetParam();
  CommandLine line;
  line.platform = c.platformOption;
  const auto environment = [&c](const char* name) -> const char* {
    const auto found = c.environment.find(name);
    return found == c.environment.end() ? nullptr : found->second.c_str();
  };
  bool asked = false;
  const auto hasSeat = [&] {
    asked = true;
    return c.hasSeat;
  };
  EXPECT_EQ(inputMethodInsteadOfWayland(line, environment, hasSeat), c.module);
  EXPECT_EQ(asked, c.seatAsked);  // no compositor is looked at where Qt will not use one
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputMethodWithoutSeat,
    ::testing::Values(
        SeatCase{"", kWayland, false, "compose", true}, SeatCase{"", kWayland, true, std::nullopt, true},
        SeatCase{"", kWayland, std::nullopt, std::nullopt, true},
        // A module of the user's: Qt does not take its Wayland one.
        SeatCase{"", {{"QT_QPA_PLATFORM", "wayland"}, {"QT_IM_MODULE", "ibus"}}, false, std::nullopt, false},
        SeatCase{"", {{"QT_QPA_PLATFORM", "wayland"}, {"QT_IM_MODULE", ""}}, false, "compose", true},
        SeatCase{"", {{"QT_QPA_PLATFORM", "wayland-egl"}}, false, "compose", true},
        SeatCase{
            "", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false, std::nullopt, false},
        SeatCase{"", {{"QT_QPA_PLATFORM", "xcb;wayland"}}, false, std::nullopt, false},
        SeatCase{"", {{"QT_QPA_PLATFORM", "offscreen"}}, false, std::nullopt, false},
        // -platform before QT_QPA_PLATFORM.
        SeatCase{"wayland", {{"QT_QPA_PLATFORM", "xcb"}}, false, "compose", true},
        SeatCase{"xcb", kWayland, false, std::nullopt, false},
        // Neither names one: Qt takes Wayland where there is a Wayland display.
        SeatCase{"", {{"WAYLAND_DISPLAY", "wayland-0"}}, false, "compose", true},
        SeatCase{"", {{"DISPLAY", ":0"}}, false, std::nullopt, false}));

}  // namespace
