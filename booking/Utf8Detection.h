#pragma once

#include <string_view>

namespace valtaro {

// Tells an export that was saved as UTF-8 (by an editor or a spreadsheet) from one in ISO
// Latin-1, by its bytes alone. UTF-8 it is when it begins with the byte-order mark, or when it
// holds bytes above ASCII and all of them form UTF-8 sequences: in German Latin-1 text an umlaut
// or "ß" stands between letters, blanks or punctuation, which no UTF-8 sequence continues.
//
// The bytes may come in pieces, the first one from the start of the file, as long as every cut
// lies beside an ASCII byte: a line end, for instance, splits no UTF-8 sequence.
class Utf8Evidence {
 public:
  void Add(std::string_view piece);

  bool ByteOrderMark() const { return byteOrderMark_; }
  bool SavedAsUtf8() const { return byteOrderMark_ || (sequences_ && !latin1Bytes_); }
  // A character that ISO Latin-1 lacks ("€", typographic quotes): converting the file back must
  // write it otherwise.
  bool BeyondLatin1() const { return beyondLatin1_; }

 private:
  bool first_ = true;
  bool byteOrderMark_ = false;
  bool sequences_ = false;     // a sequence of two to four bytes that is UTF-8
  bool latin1Bytes_ = false;   // a byte above ASCII that no UTF-8 sequence explains
  bool beyondLatin1_ = false;  // a sequence for a character above U+00FF
};

// The verdict on a whole file's bytes.
bool SavedAsUtf8(std::string_view bytes);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace valtaro
