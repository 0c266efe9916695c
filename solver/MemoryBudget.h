// How much memory the searches may take. A search that would need more stops and says
// so instead of being killed, or of failing an allocation part way: half the physical
// memory, and half of what the process's address-space limit (RLIMIT_AS, `ulimit -v`)
// leaves beside what it maps already. The other half is for the moment a table grows
// (the old and the new one at once), the threads' stacks and the allocator's arenas.
#pragma once

#include <cstddef>

namespace talvo::solver {

struct MemoryFacts {
  std::size_t physical = 0;      // bytes of physical memory
  std::size_t addressLimit = 0;  // the soft RLIMIT_AS in bytes; 0 when there is none
  std::size_t mapped = 0;        // bytes of address space the process maps now
};

// The facts of this process, now.
MemoryFacts memoryFacts();
// `reserved` bytes are set aside from the address space left before it is halved.
std::size_t memoryBudget(const MemoryFacts& facts, std::size_t reserved = 0);
// The address space the stacks of this many threads take.
std::size_t threadStacks(int threads);
// The budget of this process, now.
std::size_t memoryBudget();

}  // namespace talvo::solver
