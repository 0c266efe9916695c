// The cores a search may use: the cgroup quota's text, and the affinity of the thread asking.
#include "solver/UsableCores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

namespace {

using talvo::solver::coresOfQuota;
using talvo::solver::usableCores;

TEST(UsableCores, AQuotaIsItsCoresRoundedUp) {
  struct Case {
    const char* text;
    std::optional<int> cores;
  };
  const Case cases[] = {
      {"max 100000", std::nullopt}, {"max", std::nullopt},      {"200000 100000", 2},
      {"150000 100000", 2},         {"50000 100000", 1},        {"100000 100000\n", 1},
      {"800000 100000", 8},         {"0 100000", std::nullopt}, {"-1 100000", std::nullopt},
      {"12x 100000", std::nullopt}, {"100000 0", std::nullopt}, {"", std::nullopt},
      {"100000", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(coresOfQuota(c.text), c.cores);
  }
}

// A thread kept to one core counts one; the calling thread's own mask is not touched.
TEST(UsableCores, FollowTheAffinityOfTheThreadAsking) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  int first = 0;
  while (!CPU_ISSET(first, &allowed)) ++first;
  int inside = 0;
  std::thread([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof one, &one) == 0) inside = usableCores();
  }).join();
  EXPECT_EQ(inside, 1);
  EXPECT_GE(usableCores(), 1);
  EXPECT_LE(usableCores(), CPU_COUNT(&allowed));
}

}  // namespace
