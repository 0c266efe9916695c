/*
 * Measures the memory of the machine and the process and derives from it a number of bytes to stay
 * under. A figure that memoryFacts() cannot get keeps its default of 0, and memoryBudget() takes a
 * 0 in physical or addressLimit as no bound from that side; with neither known the budget is
 * SIZE_MAX.
 */
#include "solver/MemoryBudget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace talvo::solver {

MemoryFacts memoryFacts() {
  MemoryFacts f;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0)
    f.physical = static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    f.addressLimit = static_cast<std::size_t>(limit.rlim_cur);
  // The first field of statm: the pages of address space the process maps.
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    unsigned long mappedPages = 0;
    if (std::fscanf(statm, "%lu", &mappedPages) == 1 && pageSize > 0)
      f.mapped = static_cast<std::size_t>(mappedPages) * static_cast<std::size_t>(pageSize);
    std::fclose(statm);
  }
  return f;
}

std::size_t memoryBudget(const MemoryFacts& f, std::size_t reserved) {
  std::size_t budget = f.physical != 0 ? f.physical / 2 : SIZE_MAX;
  if (f.addressLimit != 0) {
    const std::size_t taken = f.mapped + reserved;
    // The comparison comes before the subtraction because the unsigned difference would wrap round
    // to a huge budget; with nothing left the budget is 0. A limit of 10 GiB with 2 GiB mapped and
    // 1 GiB reserved gives 3.5 GiB.
    budget = std::min(budget, f.addressLimit > taken ? (f.addressLimit - taken) / 2 : 0);
  }
  return budget;
}

std::size_t threadStacks(int threads) {
  // A thread's stack is as large as the stack limit, 8 MiB when there is none.
  rlimit limit{};
  std::size_t stack = std::size_t{8} << 20;
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    stack = static_cast<std::size_t>(limit.rlim_cur);
  // A negative count becomes 0 before the cast, which would make it enormous.
  return static_cast<std::size_t>(std::max(threads, 0)) * stack;
}

std::size_t memoryBudget() { return memoryBudget(memoryFacts()); }

}  // namespace talvo::solver
