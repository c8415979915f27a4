/*
 * Quotes a word for sh: it's becomes 'it'\''s', closing the quote, escaping the apostrophe,
 * reopening.
 */
#include "booking/ShellQuote.h"

namespace valtaro {

std::string ShellQuote(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace valtaro
