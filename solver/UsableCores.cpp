/*
 * Settles on a thread count by taking the smaller of two limits: the CPUs in the process's
 * affinity mask and the tightest cgroup v2 quota above it. The mask is counted first, with the
 * hardware's count as the fallback. The cpu.max files are then read from the cgroup root down to
 * the process's own group, one line parsed from each. Where no quota is found, the first count
 * stands.
 */
#include "solver/UsableCores.h"

#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace talvo::solver {

std::optional<int> coresOfQuota(const std::string& cpuMax) {
  std::istringstream in(cpuMax);
  std::string quotaText;
  long long period = 0;
  if (!(in >> quotaText >> period) || period <= 0 || quotaText == "max") return std::nullopt;
  std::size_t used = 0;
  long long quota = 0;
  try {
    quota = std::stoll(quotaText, &used);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // stoll stops at the first character that is no digit, so "100x" is refused by comparing the
  // length it used.
  if (used != quotaText.size() || quota <= 0) return std::nullopt;
  // Rounds up in integers: 150000 over 100000 is 249999 / 100000 = 2, and 50000 over 100000 is 1.
  return static_cast<int>(std::max(1LL, (quota + period - 1) / period));
}

std::optional<int> cgroupCores() {
  namespace fs = std::filesystem;
  // cgroup v2: the line "0::/path" of /proc/self/cgroup.
  std::ifstream self("/proc/self/cgroup");
  std::string path;
  for (std::string line; std::getline(self, line);)
    if (line.rfind("0::", 0) == 0) path = line.substr(3);
  if (path.empty()) return std::nullopt;
  // The quota of each cgroup from the root down to the process's own.
  std::optional<int> least;
  fs::path at = "/sys/fs/cgroup";
  auto take = [&] {
    std::ifstream file(at / "cpu.max");
    std::string text;
    if (file && std::getline(file, text))
      if (const std::optional<int> cores = coresOfQuota(text))
        least = std::min(least.value_or(*cores), *cores);
  };
  take();
  for (const fs::path& part : fs::path(path).relative_path()) {
    if (part.empty() || part == "..") continue;
    at /= part;
    take();
  }
  return least;
}

int usableCores() {
  int cores = 0;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
  if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
  if (const std::optional<int> quota = cgroupCores()) cores = std::min(cores, *quota);
  return std::max(1, cores);
}

}  // namespace talvo::solver
