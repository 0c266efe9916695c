#include <gtest/gtest.h>

#include "PuzzleState.h"

TEST(PuzzleState, Placeholder) { EXPECT_EQ(PuzzleState().scale, 1); }
