// One scratch file for a fuzz target's whole run, rewritten for every input and removed at exit.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzing {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

inline const std::string& ScratchFile() {
  static const std::string path = [] {
    std::string pattern = "/tmp/valtaro-fuzz-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    Require(fd >= 0);
    ::close(fd);
    std::atexit([] { ::unlink(ScratchFile().c_str()); });
    return pattern;
  }();
  return path;
}

inline void WriteScratch(std::string_view bytes) {
  FILE* file = std::fopen(ScratchFile().c_str(), "wb");
  Require(file != nullptr);
  Require(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  Require(std::fclose(file) == 0);
}

}  // namespace fuzzing
