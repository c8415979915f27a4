// Fuzzes a send: the input is an export file, loaded as the program loads it and turned into
// bookings with a script host that records the runs. A file that the load refuses gives no run;
// any other gives exactly one run of the booking script per loaded line that holds a booking, each
// with eight texts that are valid in their encodings, the two dates as DD.MM. and the year of a
// real calendar day, and the chosen account on one side of the booking and "Unbekannt" on the
// other.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "booking/BookingConversion.h"
#include "booking/Laden.h"
#include "framework/core/DateParser.h"
#include "framework/display/RecordingDisplay.h"
#include "framework/script/RecordingScriptHost.h"
#include "framework/text/CharacterSet.h"
#include "fuzz/ScratchFile.h"

namespace {

using fuzzing::Require;

constexpr std::int32_t kBookingScript = 168;
constexpr std::size_t kBookingValues = 8;
constexpr char kAccount[] = "Girokonto Müller";
constexpr char kUnknownAccount[] = "Unbekannt";

bool HoldsBooking(const fw::Text& line) {
  return line.Bytes().find_first_not_of("; ") != std::string::npos;
}

std::size_t LinesHoldingBookings(const valtaro::ImportState& state) {
  std::size_t count = 0;
  const auto& lines = state.zeilen->Items();
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (HoldsBooking(lines[i])) ++count;
  return count;
}

// Every character well-formed: a byte that begins none is decoded alone, as U+FFFD.
bool IsUTF8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t start = i;
    const char32_t code = fw::DecodeUTF8(bytes, i);
    if (code >= 0x80 && i == start + 1) return false;
  }
  return true;
}

bool IsValidText(const fw::Text& text) {
  // Every byte is a character in ISO Latin-1 and in Mac Roman.
  return text.Encoding() != fw::Encodings::UTF8() || IsUTF8(text.Bytes());
}

int Digits(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// DD.MM. and the year in decimal without leading zeros, of a day that the calendar has. The
// booking script reads years of four digits; it refuses a year below 1000, with a message that
// names the booking, as it refuses any year before 1400.
bool IsBookingDate(const fw::Text& text) {
  const std::string_view bytes = text.Bytes();
  if (bytes.size() < 7 || bytes.size() > 10 || bytes[2] != '.' || bytes[5] != '.') return false;
  const std::string_view yearDigits = bytes.substr(6);
  const int day = Digits(bytes.substr(0, 2));
  const int month = Digits(bytes.substr(3, 2));
  const int year = Digits(yearDigits);
  return yearDigits.front() != '0' && fw::IsCalendarDate(year, month, day);
}

void CheckRun(const fw::ScriptRun& run) {
  Require(run.number == kBookingScript && run.withParameters);
  Require(run.parameters.size() == kBookingValues);
  for (const fw::ScriptParameter& parameter : run.parameters) {
    Require(std::holds_alternative<fw::Text>(parameter));
    Require(IsValidText(std::get<fw::Text>(parameter)));
  }
  const auto value = [&run](std::size_t k) { return std::get<fw::Text>(run.parameters[k]); };
  Require(IsBookingDate(value(0)) && IsBookingDate(value(1)));
  const fw::Text account(kAccount);
  const fw::Text unknown(kUnknownAccount);
  Require((value(3) == account && value(4) == unknown) ||
          (value(3) == unknown && value(4) == account));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::WriteScratch(std::string_view(reinterpret_cast<const char*>(data), size));
  fw::RecordingDisplay display;
  fw::RecordingScriptHost host;
  valtaro::ImportState state;
  state.Init();
  state.f = std::make_shared<fw::FolderItem>(fuzzing::ScratchFile());
  valtaro::Laden(state);
  const bool refused = !display.Messages().empty();
  Require(!refused || state.anz_zeilen == -1);

  if (!refused) valtaro::buchung_erzeugen(state, [] { return fw::Text(kAccount); });
  Require(host.Runs().size() == (refused ? 0 : LinesHoldingBookings(state)));
  for (const fw::ScriptRun& run : host.Runs()) CheckRun(run);
  return 0;
}
