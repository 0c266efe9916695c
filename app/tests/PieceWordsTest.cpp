// The words a screen reader says of a piece: its shape whatever way it is turned, and the
// rows and columns it covers, never the same for two pieces on one board.
#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/MoveFeedback.h"
#include "model/GameRules.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"

using namespace talvo::model;
using talvo::ui::pieceCells;
using talvo::ui::pieceWords;

namespace {

std::string words(int type, int row = 0, int col = 0) { return pieceWords({type, row, col}).toStdString(); }

struct Named {
  int type;  // each in one of its turns
  const char* words;
};

// clang-format off
const Named kShapes[] = {
    {22, "1 マス、行 1 列 1"},
    {13, "横一列の 2 マス、行 1 列 1–2"},      {14, "縦一列の 2 マス、行 1–2 列 1"},
    { 9, "横一列の 3 マス、行 1 列 1–3"},      {10, "縦一列の 3 マス、行 1–3 列 1"},
    {11, "横一列の 4 マス、行 1 列 1–4"},      {12, "縦一列の 4 マス、行 1–4 列 1"},
    {15, "正方形の 4 マス、行 1–2 列 1–2"},
    {16, "横長の 6 マス、行 1–2 列 1–3"},      {17, "縦長の 6 マス、行 1–3 列 1–2"},
    {18, "L 字の 3 マス、行 1–2 列 1–2"},      {21, "L 字の 3 マス、行 1–2 列 1–2"},
    {29, "L 字の 4 マス、行 1–2 列 1–3"},      {32, "L 字の 4 マス、行 1–3 列 1–2"},
    { 6, "T 字の 4 マス、行 1–2 列 1–3"},      { 7, "T 字の 4 マス、行 1–3 列 1–2"},
    {27, "S 字の 4 マス、行 1–2 列 1–3"},      {28, "S 字の 4 マス、行 1–3 列 1–2"},
    { 1, "P 字の 5 マス、行 1–2 列 1–3"},      { 2, "P 字の 5 マス、行 1–3 列 1–2"},
    {23, "U 字の 5 マス、行 1–3 列 1–2"},      {26, "U 字の 5 マス、行 1–2 列 1–3"},
    {33, "台形の 6 マス、行 1–2 列 1–4"},      {34, "台形の 6 マス、行 1–4 列 1–2"},
};
// clang-format on

TEST(PieceWordsTest, EachShapeIsNamedWhateverWayItIsTurned) {
  for (const Named& n : kShapes) EXPECT_EQ(words(n.type), n.words) << "type " << n.type;
  // Every type has a name of its own shape, none the general one.
  for (int type = FIRST_PIECE_TYPE; type <= LAST_PIECE_TYPE; ++type)
    EXPECT_EQ(words(type).find("マスの駒"), std::string::npos) << "type " << type << ": " << words(type);
  // Counted from 1: the origin at row 5, column 2 is said as row 6, column 3.
  EXPECT_EQ(words(29, 5, 2), "L 字の 4 マス、行 6–7 列 3–5");
}

// Two pieces named alike would cover the same rows and columns with the same shape: on no
// board can two pieces that do not overlap be so, whatever their types and places.
TEST(PieceWordsTest, NoTwoPiecesThatDoNotOverlapAreNamedAlike) {
  std::map<std::string, std::vector<std::set<std::pair<int, int>>>> named;  // words, and the cells
  int checked = 0;
  for (int a = FIRST_PIECE_TYPE; a <= LAST_PIECE_TYPE; ++a)
    for (int ra = 0; ra < BOX_ROWS; ++ra)
      for (int ca = 0; ca < BOX_COLUMNS; ++ca) {
        const auto cellsA = pieceCells({a, ra, ca});
        const std::set<std::pair<int, int>> setA(cellsA.begin(), cellsA.end());
        const std::string w = words(a, ra, ca);
        // Named alike: overlapping cells, so never two pieces of one board.
        for (const auto& other : named[w]) {
          bool overlap = false;
          for (const auto& cell : setA) overlap = overlap || other.count(cell) > 0;
          EXPECT_TRUE(overlap) << w << ": type " << a << " at " << ra << "," << ca;
          ++checked;
        }
        named[w].push_back(setA);
      }
  EXPECT_GT(checked, 0) << "some shapes have two types of one outline";
}

}  // namespace
