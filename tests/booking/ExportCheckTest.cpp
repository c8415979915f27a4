/*
 * Checks how an export is recognised before it is loaded. SavedAsUtf8 and Utf8Evidence sort raw
 * bytes into UTF-8 or Latin-1, and MissingBookingColumns reports which of the two required header
 * columns a Mac Roman header lacks. Utf8Evidence takes a file one line at a time and must reach
 * the same verdict as SavedAsUtf8 on the joined text, so the two paths have to stay in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "booking/ExportCheck.h"
#include "booking/Utf8Detection.h"
#include "framework/text/TextFunctions.h"

namespace valtaro {
namespace {

TEST(Utf8DetectionTest, AnExportSavedAsUtf8IsToldFromLatin1) {
  struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
  };
  // A byte-order mark at the start decides for UTF-8 even when Latin-1 bytes follow. Any byte
  // sequence that is not well-formed UTF-8 turns the whole text into Latin-1. Text with no
  // multi-byte sequence at all, whether ASCII or empty, does not count as UTF-8.
  const std::vector<Case> cases = {
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "Buchungstag;Betrag",
       true},
      {"byte-order mark before Latin-1",
       "\xEF\xBB\xBF"
       "M\xFCller",
       true},
      {"two-byte umlauts",
       "M\xC3\xBCller;Stra\xC3\x9F"
       "e",
       true},
      {"three-byte euro sign", "5 \xE2\x82\xAC", true},
      {"four-byte character", "\xF0\x9F\x98\x80", true},
      {"Latin-1 umlauts",
       "M\xFCller;Stra\xDF"
       "e;\xC4pfel",
       false},
      {"Latin-1 capital umlaut before a letter", "\xC4nderung", false},
      {"Latin-1 at the very end", "Gr\xFC\xDF", false},
      {"pure ASCII", "Buchungstag;Betrag\r\n01.02.2024;-5,00", false},
      {"empty", "", false},
      {"UTF-8 and Latin-1 mixed", "M\xC3\xBCller;M\xFCller", false},
      {"byte-order mark not at the start", "Kopf\xEF\xBB\xBF", true},
      {"sequence cut short", "Gr\xC3", false},
      {"overlong form", "\xC0\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lone continuation byte", "\xBB", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SavedAsUtf8(c.bytes), c.utf8) << c.name;
}

// Characters above U+00FF cannot go back into Latin-1 as they are.
TEST(Utf8DetectionTest, TellsCharactersThatLatin1Lacks) {
  // The last case shows that a leading byte-order mark is not counted as a character beyond
  // Latin-1, even though it takes three bytes.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"M\xC3\xBCller", false},
      {"\xC2\xA0\xC3\xBF", false},
      {"\xC4\x80", true},
      {"5 \xE2\x82\xAC", true},
      {"\xF0\x9F\x98\x80", true},
      {"Bu\xC3\x9F \xE2\x80\x9Ex", true},
      {"\xEF\xBB\xBF"
       "M\xC3\xBCller",
       false},
  };
  for (const auto& [bytes, beyond] : cases) {
    Utf8Evidence evidence;
    evidence.Add(bytes);
    EXPECT_EQ(evidence.BeyondLatin1(), beyond) << testing::PrintToString(bytes);
  }
}

// Lines cut at their ends, as a file is read, give the verdict of the whole file.
TEST(Utf8DetectionTest, LinesGiveTheVerdictOfTheWholeFile) {
  // Each line is fed without its line end, while the whole text joins the lines with line feeds. A
  // line feed is ASCII and cannot change the verdict, so both must agree. The last two files show
  // that a mark counts only as the very first bytes fed.
  const std::vector<std::vector<std::string>> files = {
      {"Buchungstag;Betrag", "M\xC3\xBCller", ""},
      {"Buchungstag;Betrag", "M\xC3\xBCller", "M\xFCller"},
      {"\xEF\xBB\xBF"
       "Kopf",
       "M\xFCller"},
      {"Kopf",
       "\xEF\xBB\xBF"
       "M\xFCller"},
  };
  for (const auto& lines : files) {
    Utf8Evidence evidence;
    std::string whole;
    for (const std::string& line : lines) {
      evidence.Add(line);
      whole += line + "\n";
    }
    EXPECT_EQ(evidence.SavedAsUtf8(), SavedAsUtf8(whole)) << testing::PrintToString(lines);
  }
  // The Latin-1 line comes first here, so the three bytes fed later are an ordinary UTF-8 sequence
  // and cannot change the verdict back to UTF-8.
  Utf8Evidence latin1First;
  latin1First.Add("M\xFCller");
  latin1First.Add("\xEF\xBB\xBF");  // a mark after the start is no byte-order mark
  EXPECT_FALSE(latin1First.SavedAsUtf8());
  EXPECT_FALSE(latin1First.ByteOrderMark());
}

TEST(ExportCheckTest, TheBookingDateAndTheAmountColumnsMustBeNamed) {
  struct Case {
    std::string header;  // ISO Latin-1
    MissingColumns missing;
  };
  // Fields are separated by semicolons and compared whole. A name with a blank before or after it
  // therefore names no column. The date column may use either of two names, while a value-date
  // column does not count.
  const std::vector<Case> cases = {
      {"Buchungstag;Betrag", {}},
      {"Konto;Buchungsdatum;Wertstellungstag;Betrag;W\xE4hrung", {}},
      {"Buchungstag;Betrag;Beg\xFCnstigter/Absender - Name;Verwendungszweckzeile 1", {}},
      {"Datum;Empf\xE4nger;Umsatz;Verwendungszweck", {.buchungstag = true, .betrag = true}},
      {"Buchungstag;Umsatz", {.betrag = true}},
      {"Valuta;Betrag", {.buchungstag = true}},
      {"Wertstellungstag;Betrag", {.buchungstag = true}},
      {"Buchungstag", {.buchungstag = true, .betrag = true}},  // one field counts as none
      {"; Buchungstag;Betrag ;x", {.buchungstag = true, .betrag = true}},
      {"", {.buchungstag = true, .betrag = true}},
      {"account Girokonto", {.buchungstag = true, .betrag = true}},
  };
  for (const Case& c : cases) {
    // The Latin-1 bytes are first converted to Mac Roman, the encoding the loader gives its lines.
    const fw::Text header = fw::ConvertEncoding(
        fw::Text::FromBytes(c.header, fw::Encodings::ISOLatin1()), fw::Encodings::MacRoman());
    EXPECT_EQ(MissingBookingColumns(header), c.missing) << c.header;
  }
}

}  // namespace
}  // namespace valtaro
