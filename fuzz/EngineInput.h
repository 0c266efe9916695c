// The move engine fuzz input: bytes decoded into a game of board gestures, zooms,
// resets and starts, played from start-up with the invariants checked after every
// handler.
//
// Byte 0: bit 0 set = every event reaches the model, whatever the controls' states.
// Then operations, each an operation byte and its operands; a point is four bytes,
// x = (b0 | b1 << 8) mod 441 and y = (b2 | b3 << 8) mod 401, any pixel of the board image.
// Missing bytes at the end read as 0.
//   op % 16   0 left press P         1 left release P (click, then release)
//             2 right press P        3 right release P
//             4 middle press P       5 middle release P
//             6 left click P         7 repeat the last two operations n times: n = 1 + (op >> 4),
//                                      but 80 for op 0xF7
//             8, 9 right click P (press and release there)
//             10, 11 double click P d (second press at P moved by d: x += (d & 7) - 4,
//                    y += ((d >> 3) & 7) - 4, kept on the image)
//             15 move: left click P, then right click Q
//             12 zoom, 13 reset, 14 start: these redraw the whole board, so they are
//                    kept rare: only op 12, op 13 (29: press save in the record-files
//                    window) and op 14 are them; any other op of these three kinds is
//                    a left click P. A repeat skips them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace talvo::fuzz {

class CheckedGame;

// Plays the input on a fresh game; the first failure found, or an empty string.
std::string playEngineInput(const std::uint8_t* data, std::size_t size);
// The same on the given game, which is started up first; its failure tells the result.
void playEngineInput(CheckedGame& game, const std::uint8_t* data, std::size_t size);

// The encoding, for building inputs by hand.
namespace engine_input {
enum Op : std::uint8_t {
  LeftPress = 0,
  LeftRelease = 1,
  RightPress = 2,
  RightRelease = 3,
  MiddlePress = 4,
  MiddleRelease = 5,
  LeftClick = 6,
  Repeat = 7,
  RightClick = 8,
  DoubleClick = 10,
  Zoom = 12,
  Reset = 13,
  Start = 14,
  Move = 15,
};
// The bit of a reset that presses save in the record-files window, and the repeat of
// the last two operations 80 times more.
constexpr int SAVE_BIT = 16;
constexpr int LONG_REPEAT = Repeat | 0xF0;
// Appends a point.
void appendPoint(std::string& bytes, int x, int y);
}  // namespace engine_input

}  // namespace talvo::fuzz
