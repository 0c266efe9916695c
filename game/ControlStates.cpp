/*
 * Turns a Control into a reference to its bool, so that reading and setting an on/off state share
 * one mapping.
 */
#include "game/ControlStates.h"

#include <cassert>

namespace talvo::game {

bool& ControlStates::flag(Control c) {
  switch (c) {
    case Control::Board:
      return boardEnabled;
    case Control::Zoom:
      return zoomEnabled;
    case Control::Reset:
      return resetEnabled;
    case Control::StartShown:
      return startShown;
    case Control::Start:
      return startEnabled;
    case Control::ReplayShown:
      return replayShown;
    case Control::Stop:
      return stopEnabled;
    case Control::ReplayTimer:
      break;
    case Control::ZoomCaption:
    case Control::PuzzleChoice:
    case Control::ReplayInterval:
      // These three hold a text or a number, so callers must set their fields directly and never
      // ask for a flag.
      assert(false && "not an on/off state");
      break;
  }
  return replayTimerOn;
}

}  // namespace talvo::game
