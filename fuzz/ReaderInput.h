// The record reader fuzz input: the bytes are the content of a record file, opened
// through the reader the game uses (a file name) in two games:
//   1. at start-up, with a piece picked: open the file, then right clicks and moves on
//      the board it leaves (the loaded puzzle's start, or puzzle 1 when the file is
//      refused); when it is accepted, replay it tick by tick to its end;
//   2. during the replay of a record of puzzle 3: gestures after the first tick, then
//      open the file, zoom in and out around the next tick, let the replay run on over
//      what it loaded, and replay the record in memory once more when the replay
//      button comes back.
// The moves are a fixed round of gestures on every piece. After a replay they must
// leave the game as it is (the game takes no board gesture from the start of a replay
// until the next puzzle start); then the board is reset and a game started, and play
// must keep its invariants.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace talvo::fuzz {

// Plays the input; the first failure found, or an empty string.
std::string playReaderInput(const std::uint8_t* data, std::size_t size);

// The record of puzzle 3 the second game replays: two steps and a turn, then the end
// mark, saved as the game saves it.
std::string puzzle3RecordFile();

}  // namespace talvo::fuzz
