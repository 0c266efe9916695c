#pragma once

#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace talvo::bench {

// The figures are for two cores, as a player's laptop gives the hint: the process keeps to the
// first two it may use, unless TALVO_BENCH_CPUS=all.
inline void keepToTwoCores(const char* program) {
  const char* v = std::getenv("TALVO_BENCH_CPUS");
  if (v != nullptr && std::string(v) == "all") return;
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  cpu_set_t two;
  CPU_ZERO(&two);
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &two);
      ++taken;
    }
  if (taken == 2 && sched_setaffinity(0, sizeof two, &two) == 0)
    std::fprintf(stderr, "%s: on two cores\n", program);
}

}  // namespace talvo::bench
