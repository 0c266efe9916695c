// How many cores this process may run on: its CPU affinity, and the cgroup's CPU quota
// (cpu.max) where one is set. A search given more threads than that only takes turns.
#pragma once

#include <optional>
#include <string>

namespace talvo::solver {

// The cores of the quota "QUOTA PERIOD" of a cgroup v2 cpu.max file, rounded up
// ("150000 100000" is 2); none for "max ..." or text that is no quota.
std::optional<int> coresOfQuota(const std::string& cpuMax);

// The least quota on the way from this process's cgroup up to the root; none when no
// cgroup v2 file sets one.
std::optional<int> cgroupCores();

// The cores of the affinity mask, capped by the cgroup quota; at least 1.
int usableCores();

}  // namespace talvo::solver
