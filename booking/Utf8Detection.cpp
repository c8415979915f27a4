#include "booking/Utf8Detection.h"

#include <cstddef>

namespace valtaro {

namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence that begins at `at` (a byte above ASCII), or 0
// when there is none: no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) -> unsigned char {
    return at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0;
  };
  const unsigned char lead = byte(0);
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  std::size_t length = 0;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  } else {
    return 0;
  }
  if (!InRange(byte(1), secondLow, secondHigh)) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!InRange(byte(i), 0x80, 0xBF)) return 0;
  return length;
}

}  // namespace

void Utf8Evidence::Add(std::string_view piece) {
  std::size_t at = 0;
  if (first_) {
    first_ = false;
    byteOrderMark_ = piece.starts_with(kUtf8ByteOrderMark);
    if (byteOrderMark_) at = kUtf8ByteOrderMark.size();  // no character of the text
  }
  if (latin1Bytes_) return;  // the verdict stands
  while (at < piece.size()) {
    if (static_cast<unsigned char>(piece[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = SequenceLength(piece, at);
    if (length == 0) {
      latin1Bytes_ = true;
      return;
    }
    sequences_ = true;
    // Two bytes led by C2 or C3 are U+0080 to U+00FF; every other sequence lies above.
    if (length > 2 || static_cast<unsigned char>(piece[at]) > 0xC3) beyondLatin1_ = true;
    at += length;
  }
}

bool SavedAsUtf8(std::string_view bytes) {
  Utf8Evidence evidence;
  evidence.Add(bytes);
  return evidence.SavedAsUtf8();
}

}  // namespace valtaro
