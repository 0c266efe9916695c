// The bound's carried parts against a full evaluation, for the bound's tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "solver/LowerBound.h"

namespace solvertest {

// Every part the search carries from parent to child, triples' included, is the fresh one.
inline void expectSameParts(const talvo::solver::TilingBound::Parts& carried,
                            const talvo::solver::TilingBound::Parts& fresh, const std::string& where) {
  EXPECT_EQ(carried.singles, fresh.singles) << where;
  EXPECT_EQ(carried.single, fresh.single) << where;
  EXPECT_EQ(carried.excess, fresh.excess) << where;
  EXPECT_EQ(carried.blocked, fresh.blocked) << where;
  EXPECT_EQ(carried.blockedSingles, fresh.blockedSingles) << where;
  EXPECT_EQ(carried.partners, fresh.partners) << where;
  EXPECT_EQ(carried.best, fresh.best) << where;
  EXPECT_EQ(carried.bestWithout, fresh.bestWithout) << where;
  EXPECT_EQ(carried.bestWithoutTwo, fresh.bestWithoutTwo) << where;
  EXPECT_EQ(carried.tripleExcess, fresh.tripleExcess) << where;
  EXPECT_EQ(carried.tripleBlocked, fresh.tripleBlocked) << where;
  EXPECT_EQ(carried.bestWithoutTriple, fresh.bestWithoutTriple) << where;
}

}  // namespace solvertest
