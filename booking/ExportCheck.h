#pragma once

#include <optional>

#include "booking/Utf8Detection.h"
#include "framework/text/Text.h"

namespace valtaro {

// The columns without which no line of a file gives a right booking: a booking date and an
// amount. A file that is no export (a journal, another bank's list, a binary file) lacks them,
// and each of its lines would book 0.00 under today's date.
struct MissingColumns {
  bool buchungstag = false;  // neither "Buchungstag" nor "Buchungsdatum"
  bool betrag = false;       // no "Betrag"

  bool Any() const { return buchungstag || betrag; }
  friend bool operator==(const MissingColumns&, const MissingColumns&) = default;
};

MissingColumns MissingBookingColumns(const fw::Text& header);

// Why the loaded file at `path` must not be sent, or none when it may: a header without the
// booking columns, or an export saved as UTF-8 (with the command that turns it back).
std::optional<fw::Text> ExportRefusal(const fw::Text& path, const fw::Text& header,
                                      const Utf8Evidence& encoding);

}  // namespace valtaro
