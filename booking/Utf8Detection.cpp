#include "booking/Utf8Detection.h"

#include <cstddef>

#include "framework/text/CharacterSet.h"

namespace valtaro {

void Utf8Evidence::Add(std::string_view piece) {
  std::size_t at = 0;
  if (first_) {
    first_ = false;
    byteOrderMark_ = piece.starts_with(kUtf8ByteOrderMark);
    if (byteOrderMark_) at = kUtf8ByteOrderMark.size();  // no character of the text
  }
  if (latin1Bytes_) return;  // the verdict stands
  while (at < piece.size()) {
    const std::size_t start = at;
    const char32_t code = fw::DecodeUTF8(piece, at);
    if (code < 0x80) continue;
    // A byte that begins no well-formed sequence (no overlong form, no surrogate, nothing above
    // U+10FFFF) is decoded alone.
    if (at == start + 1) {
      latin1Bytes_ = true;
      return;
    }
    sequences_ = true;
    if (code > 0xFF) beyondLatin1_ = true;
  }
}

bool SavedAsUtf8(std::string_view bytes) {
  Utf8Evidence evidence;
  evidence.Add(bytes);
  return evidence.SavedAsUtf8();
}

}  // namespace valtaro
