#pragma once

#include <string>

namespace valtaro {

// The word as sh reads it back, whatever it holds: in single quotes, each of its own single
// quotes written as '\''.
std::string ShellQuote(const std::string& word);

}  // namespace valtaro
