// libFuzzer entry of the record reader target: the input is a record file's content.
#include <cstdio>
#include <cstdlib>

#include "fuzz/ReaderInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = talvo::fuzz::playReaderInput(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "INVARIANT FAILURE: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
