// libFuzzer entry of the move engine target: see EngineInput.h for the encoding.
#include <cstdio>
#include <cstdlib>

#include "fuzz/EngineInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = talvo::fuzz::playEngineInput(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "INVARIANT FAILURE: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
