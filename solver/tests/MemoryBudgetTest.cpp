// The searches' memory budget: half the physical memory, and half of what the
// address-space limit leaves beside what is mapped and what is set aside.
#include <gtest/gtest.h>

#include <cstdint>

#include "solver/MemoryBudget.h"

namespace {

using namespace talvo::solver;

// Works memoryBudget out on a table of invented facts, then asks the running process for its real
// ones. The table pins exact budgets; the last test can only hold relations, since its facts
// differ from machine to machine.
constexpr std::size_t MiB = std::size_t{1} << 20;

struct BudgetCase {
  const char* name;
  MemoryFacts facts;
  std::size_t reserved;
  std::size_t budget;
};

class Budget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(Budget, IsTheSmallerHalf) {
  const BudgetCase& c = GetParam();
  EXPECT_EQ(memoryBudget(c.facts, c.reserved), c.budget);
}

// Each brace lists physical memory, address limit (0 for none) and mapped memory. A limit of 117
// less 9 mapped leaves 108, half of it 54; setting 30 aside leaves 78, so 39. In NothingLeft 90 +
// 20 exceeds 100, and the unsigned difference must give 0, not wrap.
INSTANTIATE_TEST_SUITE_P(
    Facts, Budget,
    ::testing::Values(
        BudgetCase{"NoAddressLimit", {16384 * MiB, 0, 300 * MiB}, 40 * MiB, 8192 * MiB},
        BudgetCase{"AddressLimitBelowPhysical", {16384 * MiB, 117 * MiB, 9 * MiB}, 0, 54 * MiB},
        BudgetCase{"ReservedComesOffTheLimit", {16384 * MiB, 117 * MiB, 9 * MiB}, 30 * MiB, 39 * MiB},
        BudgetCase{"LimitAboveHalfThePhysical", {1024 * MiB, 8192 * MiB, 100 * MiB}, 0, 512 * MiB},
        BudgetCase{"NothingLeft", {16384 * MiB, 100 * MiB, 90 * MiB}, 20 * MiB, 0},
        BudgetCase{"PhysicalUnknown", {0, 0, 10 * MiB}, 0, SIZE_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Budget, OfThisProcessFollowsItsOwnFacts) {
  const MemoryFacts f = memoryFacts();
  EXPECT_GT(f.physical, 0u);
  EXPECT_GT(f.mapped, 0u);
  EXPECT_LE(memoryBudget(), f.physical / 2);
  EXPECT_EQ(threadStacks(0), 0u);
  EXPECT_EQ(threadStacks(4), 4 * threadStacks(1));
  EXPECT_GE(threadStacks(1), MiB);
}

}  // namespace
