// A start given by its pieces: the rules it keeps and the state it loads, which for the
// five puzzles' pieces is the state the catalogue loads.
#include "model/PuzzleStart.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/PuzzleCatalogue.h"

using namespace talvo::model;

namespace {

class BuiltInStart : public testing::TestWithParam<int> {};

TEST_P(BuiltInStart, LoadsAsTheCatalogueLoadsThePuzzle) {
  const int p = GetParam();
  PuzzleState fromCatalogue(0), fromPieces(0);
  loadPuzzle(fromCatalogue, p);
  ASSERT_TRUE(checkStart(builtInStart(p)).ok());
  ASSERT_TRUE(loadStart(fromPieces, builtInStart(p)));
  // A start loaded from pieces is marked NOT_BUILT_IN even when the pieces are a built-in
  // puzzle's, so puzzleNo is checked apart from the catalogue's state.
  EXPECT_EQ(fromPieces.puzzleNo, NOT_BUILT_IN);
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLUMNS; ++c)
      EXPECT_EQ(fromPieces.board[r][c], fromCatalogue.board[r][c]) << "cell " << r << ", " << c;
  for (int i = 0; i < PIECES_IN_PLAY; ++i)
    EXPECT_EQ(fromPieces.activePieces[i], fromCatalogue.activePieces[i]);
  EXPECT_EQ(fromPieces.position().pieces, fromCatalogue.position().pieces);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, BuiltInStart, testing::Range(1, PUZZLE_COUNT + 1));

TEST(TurnFamily, IsTheLeastTypeItsTurnsReach) {
  const std::array<int, TURN_FAMILIES> least = {1, 5, 9, 11, 13, 15, 16, 18, 22, 23, 27, 29, 33};
  EXPECT_EQ(turnFamilies(), least);
  // clang-format off
  const struct { int type, family; } cases[] = {
      {1, 1}, {4, 1}, {8, 5}, {10, 9}, {12, 11}, {14, 13}, {15, 15}, {17, 16},
      {21, 18}, {22, 22}, {26, 23}, {28, 27}, {32, 29}, {36, 33}, {0, 0}, {37, 0}, {-1, 0},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(turnFamily(c.type), c.family) << "type " << c.type;
}

// pieces is taken by value, so the caller's start stays intact and each case differs from it in
// one piece.
StartPieces changed(StartPieces pieces, int piece, PieceAt to) {
  pieces[piece] = to;
  return pieces;
}

// Pieces are numbered from 0 in list order. When two clash, piece names the later one and other
// the earlier.
TEST(CheckStart, NamesTheFirstPieceAtFaultAndWhatIsWrong) {
  // Puzzle 1: 1 at (0,0), 5 at (0,2), 9 at (2,0), 11 at (3,0), 13 at (4,0), 15 at (4,2),
  // 17 at (5,0), 18 at (6,2), 22 at (6,2).
  const StartPieces one = builtInStart(1);
  struct Case {
    const char* name;
    StartPieces pieces;
    StartCheck want;
  };
  // Moving 13 from (4, 0) to (3, 0) puts it on 11, which gives Overlap for piece 4 with other 3. A
  // gap has no piece to blame, so piece and other are -1 and row and col give the empty cell.
  const Case cases[] = {
      {"the built-in start", one, {}},
      {"type 0", changed(one, 3, {0, 3, 0}), {StartFault::TypeOutOfRange, 3}},
      {"type 37", changed(one, 3, {37, 3, 0}), {StartFault::TypeOutOfRange, 3}},
      {"two of one family", changed(one, 8, {3, 6, 2}), {StartFault::SameFamily, 8, 0}},
      {"a cell right of the compartment", changed(one, 1, {5, 0, 3}), {StartFault::OutsideCompartment, 1}},
      {"a cell below the box", changed(one, 6, {17, 6, 0}), {StartFault::OutsideCompartment, 6}},
      {"an origin outside the box", changed(one, 6, {17, -1, 0}), {StartFault::OutsideCompartment, 6}},
      {"a piece on another", changed(one, 4, {13, 3, 0}), {StartFault::Overlap, 4, 3}},
      // Type 31 takes three of type 1's five cells and one more: (1, 1) is left empty.
      {"a gap", changed(one, 0, {31, 0, 0}), {StartFault::Gap, -1, -1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StartCheck got = checkStart(c.pieces);
    EXPECT_EQ(got.fault, c.want.fault);
    EXPECT_EQ(got.piece, c.want.piece);
    EXPECT_EQ(got.other, c.want.other);
    EXPECT_EQ(got.row, c.want.row);
    EXPECT_EQ(got.col, c.want.col);
  }
}

TEST(CheckPieces, TakesAPartOfAStartWithoutAGapAndRefusesATenth) {
  const StartPieces one = builtInStart(1);
  // Four pieces leave cells of the compartment empty, which checkStart would report as a Gap.
  EXPECT_TRUE(checkPieces(std::span<const PieceAt>(one.data(), 4)).ok());
  std::vector<PieceAt> ten(one.begin(), one.end());
  // Type 23 belongs to none of the nine families in puzzle 1, so SameFamily does not apply. Those
  // nine pieces already fill the compartment, so the tenth, index 9, can only overlap.
  ten.push_back({23, 0, 0});
  const StartCheck tenth = checkPieces(ten);
  EXPECT_EQ(tenth.fault, StartFault::Overlap);
  EXPECT_EQ(tenth.piece, 9);
}

TEST(LoadStart, RefusesABrokenStartAndLeavesTheState) {
  PuzzleState s(0);
  loadPuzzle(s, 2);
  const PuzzleState before = s;
  // The fault lies at piece 4, after four pieces that are in order, so this covers a start that
  // goes wrong partway through. The number, board and position of puzzle 2 must all survive.
  EXPECT_FALSE(loadStart(s, changed(builtInStart(1), 4, {13, 3, 0})));
  EXPECT_EQ(s.puzzleNo, 2);
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLUMNS; ++c) EXPECT_EQ(s.board[r][c], before.board[r][c]);
  EXPECT_EQ(s.position(), before.position());
}

}  // namespace
