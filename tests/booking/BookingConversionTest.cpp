/*
 * Tests how semicolon-separated bank export lines become booking script runs, and how a header
 * line is mapped to column numbers. Each fixture test follows the same order: Lines loads Latin-1
 * lines as Mac Roman text into state_.zeilen, Convert runs buchung_erzeugen with a popup callback
 * that counts its reads, and Bookings decodes the runs recorded by host_ into eight-field Booking
 * values. A fixed clock makes fallback dates predictable, and the fixture's destructor clears it
 * again. The MapColumns tests are parameterized over header texts and compare whole ColumnMapping
 * values.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "booking/BookingConversion.h"
#include "booking/ColumnMapping.h"
#include "framework/core/Date.h"
#include "framework/core/Exceptions.h"
#include "framework/script/RecordingScriptHost.h"
#include "framework/text/TextFunctions.h"

namespace valtaro {
namespace {

// A line as loading leaves it: the file's ISO Latin-1 bytes converted to Mac Roman.
fw::Text Loaded(const std::string& latin1) {
  return fw::ConvertEncoding(fw::Text::FromBytes(latin1, fw::Encodings::ISOLatin1()),
                             fw::Encodings::MacRoman());
}

// Puts ';' only between fields, with none at the end: {"a","b"} gives "a;b", a single field gives
// itself, and an empty vector gives "".
std::string Join(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i > 0 ? ";" : "") + fields[i];
  return line;
}

// The usual header: seven named columns, then the 13 further purpose lines.
enum Column : std::size_t {
  kBuchungstag,
  kWertstellungstag,
  kName,
  kBetrag,
  kKategorie,
  kUnterkategorie,
  kZweck,
  kColumns = kZweck + 14
};

// Builds 6 named fields plus "Verwendungszweckzeile 1" to "14", 20 fields in all, matching
// kColumns.
std::string StandardHeader() {
  std::vector<std::string> fields = {
      "Buchungstag", "Wertstellungstag", "Beg\xFCnstigter/Absender - Name",
      "Betrag",      "Kategorie",        "Unterkategorie"};
  for (int k = 1; k <= 14; ++k) fields.push_back("Verwendungszweckzeile " + std::to_string(k));
  return Join(fields);
}

// A data line of the usual header with the given fields filled.
std::string Row(const std::map<std::size_t, std::string>& filled) {
  // Unfilled fields stay empty, so Row({}) is 19 separators and nothing else.
  std::vector<std::string> fields(kColumns);
  for (const auto& [column, value] : filled) fields[column] = value;
  return Join(fields);
}

// The eight values of one booking, in UTF-8.
struct Booking {
  std::string buchungstag, wertstellungstag, betrag, von, an, kategorie, name, zweck;
  friend bool operator==(const Booking&, const Booking&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Booking& b) {
    return out << testing::PrintToString(std::vector<std::string>{b.buchungstag, b.wertstellungstag,
                                                                  b.betrag, b.von, b.an,
                                                                  b.kategorie, b.name, b.zweck});
  }
};

class BookingConversionTest : public testing::Test {
 protected:
  // Init must run before Lines appends to state_.zeilen. The fixed clock is the date that
  // conversion falls back to when no date has been parsed yet.
  BookingConversionTest() {
    state_.Init();
    fw::Date::SetClock([] { return fw::Date(2011, 7, 14, 9, 30, 0); });
  }
  // Resetting the clock keeps the fixed date from reaching tests outside this fixture.
  ~BookingConversionTest() override { fw::Date::SetClock({}); }

  void Lines(const std::vector<std::string>& latin1) {
    for (const std::string& line : latin1) state_.zeilen->Append(Loaded(line));
    // anz_zeilen is set to the list's upper bound after every append, so it counts the header line
    // as well.
    state_.anz_zeilen = state_.zeilen->UBound();
  }

  void Convert() {
    // The callback stands in for the account popup: it always answers "Girokonto" and counts each
    // read in popupReads_.
    buchung_erzeugen(state_, [this] {
      ++popupReads_;
      return fw::Text("Girokonto");
    });
  }

  // Every run must be one of the booking script, through the parameter path, with eight texts.
  std::vector<Booking> Bookings() const {
    std::vector<Booking> bookings;
    for (const fw::ScriptRun& run : host_.Runs()) {
      EXPECT_EQ(run.number, 168);
      EXPECT_TRUE(run.withParameters);
      std::vector<std::string> v;
      for (const fw::ScriptParameter& parameter : run.parameters) {
        const auto* text = std::get_if<fw::Text>(&parameter);
        EXPECT_NE(text, nullptr);
        v.push_back(text != nullptr ? text->ToUTF8() : "");
      }
      EXPECT_EQ(v.size(), 8u);
      v.resize(8);
      bookings.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }
    return bookings;
  }

  // Records each script run and can be told to fail or stop a given run.
  fw::RecordingScriptHost host_;
  ImportState state_;
  int popupReads_ = 0;
};

// The table pins the amount text byte for byte. For "-7,25", the leading minus is dropped and the
// comma removed, giving "725", and the minus makes Girokonto the sending account. Only one leading
// minus is consumed, so "--7" keeps "-700" and still books from Girokonto, while a plus sign stays
// in the text and books to Girokonto.
TEST_F(BookingConversionTest, AmountRulesAndTheSignChoosingTheAccounts) {
  struct Case {
    std::string field, betrag, von, an;
  };
  const std::vector<Case> cases = {
      {"7,25", "725", "Unbekannt", "Girokonto"},
      {"-7,25", "725", "Girokonto", "Unbekannt"},
      {"7,5", "750", "Unbekannt", "Girokonto"},
      {"7", "700", "Unbekannt", "Girokonto"},
      {"-7", "700", "Girokonto", "Unbekannt"},
      {"0,1", "010", "Unbekannt", "Girokonto"},
      {"", "00", "Unbekannt", "Girokonto"},
      {"7,", "7", "Unbekannt", "Girokonto"},
      {"1.234,56", "1.23456", "Unbekannt", "Girokonto"},
      {"1,2,3", "12,3", "Unbekannt", "Girokonto"},
      {"+7,25", "+725", "Unbekannt", "Girokonto"},
      {"-0,05", "005", "Girokonto", "Unbekannt"},
      {"--7", "-700", "Girokonto", "Unbekannt"},
      {"7,255", "7255", "Unbekannt", "Girokonto"},
      {"- 7,2", " 720", "Girokonto", "Unbekannt"},
  };
  std::vector<std::string> lines = {StandardHeader()};
  // The name gives the line with the empty amount some content.
  for (const Case& c : cases) lines.push_back(Row({{kBetrag, c.field}, {kName, "n"}}));
  Lines(lines);
  Convert();

  const std::vector<Booking> bookings = Bookings();
  ASSERT_EQ(bookings.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Labels each failure with the amount field that produced it.
    SCOPED_TRACE(cases[i].field);
    EXPECT_EQ(bookings[i].betrag, cases[i].betrag);
    EXPECT_EQ(bookings[i].von, cases[i].von);
    EXPECT_EQ(bookings[i].an, cases[i].an);
  }
}

TEST_F(BookingConversionTest, EveryLineBecomesOneRunInFileOrder) {
  Lines({StandardHeader(),
         Row({{kBuchungstag, "5.3.2008"},
              {kWertstellungstag, "2008-03-07"},
              {kName, "M\xFCller & S\xF6hne"},
              {kBetrag, "-12,34"},
              {kKategorie, "Haushalt"},
              {kUnterkategorie, "Energie"},
              {kZweck, "Abschlag M\xE4rz"},
              {kZweck + 1, "Kundennr. 4711"}}),
         Row({{kBuchungstag, "31.12.99"}, {kBetrag, "100"}, {kKategorie, "Gehalt"}})});
  Convert();

  // Dates are written as dd.mm.yyyy: "5.3.2008", ISO "2008-03-07" and two-digit "31.12.99" all
  // normalize. The second line has no value date and takes its own booking date. The subcategory
  // wins over the category, names come out as UTF-8, and purpose lines are joined with line feeds.
  EXPECT_EQ(Bookings(),
            (std::vector<Booking>{
                {"05.03.2008", "07.03.2008", "1234", "Girokonto", "Unbekannt", "Energie",
                 "Müller & Söhne", "Abschlag März\nKundennr. 4711"},
                {"31.12.1999", "31.12.1999", "10000", "Unbekannt", "Girokonto", "Gehalt", "", ""},
            }));
  // Two converted lines but one popup read: the account is asked for once per conversion here, not
  // once per line.
  EXPECT_EQ(popupReads_, 1);
}

TEST_F(BookingConversionTest, LinesWithoutContentSendNothingAndLeaveTheDateAsItWas) {
  Lines({StandardHeader(),
         Row({{kBuchungstag, "5.3.2008"}, {kWertstellungstag, "7.3.2008"}, {kBetrag, "1"}}), "",
         ";", " ", " ;; ; ", Row({}),
         Row({{kBuchungstag, "morgen"}, {kBetrag, "2"}}),  // carries the date of the line before
         Row({{kZweck, "x"}}), " ; ;x"});
  Convert();
  // Empty lines and lines of only separators and spaces produce no run. " ; ;x" has "x" in its
  // third field, kName, so it books with that name. An empty amount becomes "00" and a missing
  // category becomes "Sonstiges".
  EXPECT_EQ(Bookings(),
            (std::vector<Booking>{
                {"05.03.2008", "07.03.2008", "100", "Unbekannt", "Girokonto", "Sonstiges", "", ""},
                {"07.03.2008", "07.03.2008", "200", "Unbekannt", "Girokonto", "Sonstiges", "", ""},
                {"07.03.2008", "07.03.2008", "00", "Unbekannt", "Girokonto", "Sonstiges", "", "x"},
                {"07.03.2008", "07.03.2008", "00", "Unbekannt", "Girokonto", "Sonstiges", "x", ""},
            }));
}

TEST_F(BookingConversionTest, CategoryFallsBackToTheCategoryThenToSonstiges) {
  Lines({StandardHeader(), Row({{kKategorie, "Haushalt"}, {kUnterkategorie, "Energie"}}),
         Row({{kKategorie, "Haushalt"}}), Row({{kUnterkategorie, "Energie"}}),
         Row({{kBetrag, "1"}})});
  Convert();
  std::vector<std::string> kategorien;
  for (const Booking& b : Bookings()) kategorien.push_back(b.kategorie);
  // Order of preference: subcategory, then category, then "Sonstiges".
  EXPECT_EQ(kategorien, (std::vector<std::string>{"Energie", "Haushalt", "Energie", "Sonstiges"}));
}

TEST_F(BookingConversionTest, NeitherCategoryColumnPresentGivesSonstiges) {
  // This header has no category column at all, so every booking takes "Sonstiges".
  Lines({"Betrag;Buchungstag", "1,00;1.1.2008"});
  Convert();
  ASSERT_EQ(Bookings().size(), 1u);
  EXPECT_EQ(Bookings()[0].kategorie, "Sonstiges");
}

TEST_F(BookingConversionTest, DateNotUnderstoodKeepsTheLastParsedDate) {
  Lines({StandardHeader(),
         Row({{kBuchungstag, "31.02.2008"}, {kWertstellungstag, "morgen"}}),  // nothing yet
         Row({{kBuchungstag, "5.3.2008"}, {kWertstellungstag, "29.02.2007"}}),
         Row({{kBuchungstag, ""}, {kWertstellungstag, "2008-03-09"}}),
         Row({{kBuchungstag, "1.13.2008"}, {kWertstellungstag, "10.3.08x"}})});
  Convert();
  std::vector<std::pair<std::string, std::string>> dates;
  for (const Booking& b : Bookings()) dates.emplace_back(b.buchungstag, b.wertstellungstag);
  // A single last parsed date is shared by both columns and updated in order, booking date first
  // and then value date. In the second line, "5.3.2008" is parsed, so the invalid "29.02.2007"
  // takes 05.03.2008. In the fourth line, neither date parses, so both take 09.03.2008 from the
  // line before.
  EXPECT_EQ(dates, (std::vector<std::pair<std::string, std::string>>{
                       {"14.07.2011", "14.07.2011"},  // the clock's date
                       {"05.03.2008", "05.03.2008"},  // value date: the booking date of the line
                       {"05.03.2008", "09.03.2008"},  // booking date: the line before's
                       {"09.03.2008", "09.03.2008"},
                   }));
}

TEST_F(BookingConversionTest, PurposeJoinsTheNonEmptyLinesWithLineFeeds) {
  Lines({StandardHeader(), Row({{kZweck, "A"}, {kZweck + 2, "C"}}), Row({{kZweck + 1, "B"}}),
         Row({{kZweck, "1"}, {kZweck + 6, "7"}, {kZweck + 13, "14"}})});
  Convert();
  std::vector<std::string> purposes;
  for (const Booking& b : Bookings()) purposes.push_back(b.zweck);
  EXPECT_EQ(purposes, (std::vector<std::string>{"A\nC", "\nB", "1\n7\n14"}));
}

// With no purpose column the purpose column is 0, so the purpose lines are columns 0 to 13. Column
// 0 does not exist and reads empty, which gives the leading line feed. Columns 1, 3 and 13 hold a,
// c and m, and column 14, holding n, is outside the range.
TEST_F(BookingConversionTest, WithoutAPurposeColumnFieldsOneToThirteenArePurposeLines) {
  std::vector<std::string> header;
  for (int j = 1; j <= 14; ++j) header.push_back("Feld " + std::to_string(j));
  header.push_back("Betrag");
  Lines({Join(header), "a;;c;;;;;;;;;;m;n;5"});
  Convert();
  ASSERT_EQ(Bookings().size(), 1u);
  EXPECT_EQ(Bookings()[0].zweck, "\na\nc\nm");  // field 14 is not a purpose line
  EXPECT_EQ(Bookings()[0].betrag, "500");
}

TEST_F(BookingConversionTest, PurposeLinesPastTheHeadersLastFieldReadEmpty) {
  // Only two columns after the first purpose line; the data line has more fields than the header.
  Lines({"Betrag;Verwendungszweckzeile 1;Verwendungszweckzeile 2;Verwendungszweckzeile 3",
         "1;eins;zwei;drei;vier;f\xFCnf"});
  Convert();
  ASSERT_EQ(Bookings().size(), 1u);
  // The header has 4 fields, so columns 5 and 6 read empty even though the data line holds "vier"
  // and "fünf" there.
  EXPECT_EQ(Bookings()[0].zweck, "eins\nzwei\ndrei");
}

// The header has three columns. A one-field line leaves the amount and subcategory empty. The
// fourth field of "zu viel" is ignored, and an empty third field lets the category fall back to
// "Haushalt".
TEST_F(BookingConversionTest, LinesWithFewerOrMoreFieldsThanTheHeader) {
  Lines({"Kategorie;Betrag;Unterkategorie", "Haushalt", "Haushalt;3,5;Energie;zu viel",
         "Haushalt;3,5;;Energie"});
  Convert();
  const std::vector<Booking> bookings = Bookings();
  ASSERT_EQ(bookings.size(), 3u);
  EXPECT_EQ(bookings[0].kategorie, "Haushalt");
  EXPECT_EQ(bookings[0].betrag, "00");
  EXPECT_EQ(bookings[1].kategorie, "Energie");
  EXPECT_EQ(bookings[1].betrag, "350");
  EXPECT_EQ(bookings[2].kategorie, "Haushalt");  // the fourth field lies beyond the header
}

TEST_F(BookingConversionTest, HeaderWithoutSeparatorStillSendsEveryLineWithDefaults) {
  // A header without a separator maps no column (see the "Betrag" case below), so each data line
  // books only defaults.
  Lines({"Betrag", "7,25", "Haushalt;M\xFCller;1,00;Zweck"});
  Convert();
  const Booking defaults{"14.07.2011", "14.07.2011", "00", "Unbekannt",
                         "Girokonto",  "Sonstiges",  "",   ""};
  EXPECT_EQ(Bookings(), (std::vector<Booking>{defaults, defaults}));
}

TEST_F(BookingConversionTest, HeaderOnlySendsNothing) {
  Lines({StandardHeader()});
  Convert();
  EXPECT_TRUE(host_.Runs().empty());
}

TEST_F(BookingConversionTest, NothingLoadedSendsNothing) {
  Convert();
  EXPECT_TRUE(host_.Runs().empty());
}

TEST_F(BookingConversionTest, FailingRunEndsTheConversionAndPassesOn) {
  Lines({StandardHeader(), Row({{kBetrag, "1"}}), Row({{kBetrag, "2"}}), Row({{kBetrag, "3"}})});
  // Run 1, the second booking, fails. It is still recorded, and the third booking is never
  // attempted.
  host_.FailRun(1);
  EXPECT_THROW(Convert(), fw::RuntimeException);
  const std::vector<Booking> bookings = Bookings();
  ASSERT_EQ(bookings.size(), 2u);  // the first booking and the attempt of the second
  EXPECT_EQ(bookings[0].betrag, "100");
  EXPECT_EQ(bookings[1].betrag, "200");
}

// Whoever sends again after a failure must know which bookings went in: the report says at
// which line of the file the send broke off and how many of its bookings are in the journal. A
// booking script stopped from outside may have written its booking: the report does not claim
// that it did not.
TEST_F(BookingConversionTest, AFailingRunReportsHowManyBookingsOfTheSendWentIn) {
  const std::string cause = "\nUrsache: Script 168 ist fehlgeschlagen: Testfehler";
  const std::string notThese =
      " im Journal, die Buchung dieser Zeile und die der Zeilen danach nicht.";
  const std::string mayBeIn =
      " sicher im Journal, die der Zeilen danach nicht; ob die Buchung dieser Zeile darin steht, "
      "ist nicht bekannt, denn das Buchungsscript wurde von außen beendet. Vor einem neuen Senden "
      "am Ende der Journaldatei nachsehen, ob sie darin steht";
  struct Case {
    std::size_t failingRun;
    std::string message;
    bool stopped = false;
  };
  const std::vector<Case> cases = {
      {0, "Senden bei Zeile 2 der Datei abgebrochen: 0 Buchungen dieses Sendens stehen" + notThese +
              cause},
      {1, "Senden bei Zeile 4 der Datei abgebrochen: 1 Buchung dieses Sendens steht" + notThese +
              " Vor einem neuen Senden die Zeilen vor Zeile 4 außer der Kopfzeile aus der Datei "
              "entfernen, sonst stehen ihre Buchungen doppelt im Journal." +
              cause},
      {3, "Senden bei Zeile 6 der Datei abgebrochen: 3 Buchungen dieses Sendens stehen" + notThese +
              " Vor einem neuen Senden die Zeilen vor Zeile 6 außer der Kopfzeile aus der Datei "
              "entfernen, sonst stehen ihre Buchungen doppelt im Journal." +
              cause},
      {0,
       "Senden bei Zeile 2 der Datei abgebrochen: 0 Buchungen dieses Sendens stehen" + mayBeIn +
           ", und wenn ja, Zeile 2 aus der Datei entfernen, sonst steht sie doppelt im Journal." +
           cause,
       true},
      {3,
       "Senden bei Zeile 6 der Datei abgebrochen: 3 Buchungen dieses Sendens stehen" + mayBeIn +
           "; dann die Zeilen vor Zeile 6 außer der Kopfzeile aus der Datei entfernen, und Zeile 6 "
           "mit, wenn ihre Buchung darin steht, sonst stehen Buchungen doppelt im Journal." +
           cause,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.failingRun) + (c.stopped ? ", stopped" : ""));
    // Empties the loaded lines, so each case starts from the same seven lines.
    state_.zeilen->Resize(-1);
    // The empty third line books nothing: lines and bookings are counted apart.
    Lines({StandardHeader(), Row({{kBetrag, "1"}}), "", Row({{kBetrag, "2"}}),
           Row({{kBetrag, "3"}}), Row({{kBetrag, "4"}}), Row({{kBetrag, "5"}})});
    // A fresh host for each case keeps the run counts of earlier cases out of this one.
    fw::RecordingScriptHost host;
    if (c.stopped) {
      host.StopRun(c.failingRun);
    } else {
      host.FailRun(c.failingRun);
    }
    try {
      Convert();
      ADD_FAILURE() << "no failure reported";
    } catch (const fw::RuntimeException& failure) {
      EXPECT_EQ(failure.Message().ToUTF8(), c.message);
    }
    // The failing run is recorded and none after it.
    EXPECT_EQ(host.Runs().size(), c.failingRun + 1);
  }
}

struct MappingCase {
  std::string header;  // ISO Latin-1, loaded as Mac Roman
  ColumnMapping expected;
};

class MapColumnsTest : public testing::TestWithParam<MappingCase> {};

// Only a field that equals a known header text exactly counts. Leading or trailing spaces,
// prefixes and longer names do not match, and for a repeated column the last occurrence wins,
// whichever alias it uses.
TEST_P(MapColumnsTest, FindsColumnsByTheirWholeHeaderText) {
  EXPECT_EQ(MapColumns(Loaded(GetParam().header)), GetParam().expected) << GetParam().header;
}

// std::map::operator[] yields 0 for any column not given, so 0 in a ColumnMapping means the column
// was not found. Column numbers are 1-based.
ColumnMapping Mapping(std::int32_t anzFelder, std::map<std::string, std::int32_t> columns) {
  ColumnMapping m;
  m.anz_felder = anzFelder;
  m.spalte_name = columns["name"];
  m.spalte_kategorie = columns["kategorie"];
  m.spalte_unterkategorie = columns["unterkategorie"];
  m.spalte_buchungstag = columns["buchungstag"];
  m.spalte_wertstellungstag = columns["wertstellungstag"];
  m.spalte_betrag = columns["betrag"];
  m.spalte_zweck = columns["zweck"];
  return m;
}

INSTANTIATE_TEST_SUITE_P(
    Headers, MapColumnsTest,
    testing::Values(
        MappingCase{"Buchungstag;Wertstellungstag;Betrag",
                    Mapping(3, {{"buchungstag", 1}, {"wertstellungstag", 2}, {"betrag", 3}})},
        MappingCase{"x;Buchungsdatum;x;x;Buchungstag", Mapping(5, {{"buchungstag", 5}})},
        MappingCase{"x;Buchungstag;x;x;Buchungsdatum", Mapping(5, {{"buchungstag", 5}})},
        MappingCase{"x;x;x;Betrag;x;x;x;x;Betrag", Mapping(9, {{"betrag", 9}})},
        MappingCase{"Beg\xFCnstigter/Absender - Name;x;Empf\xE4nger/Absender - Name",
                    Mapping(3, {{"name", 3}})},
        MappingCase{"Empf\xE4nger/Absender - Name;x;Beg\xFCnstigter/Absender - Name",
                    Mapping(3, {{"name", 3}})},
        MappingCase{"Unterkategorie;Verwendungszweckzeile 1;Kategorie;Notiz",
                    Mapping(4, {{"unterkategorie", 1}, {"zweck", 2}, {"kategorie", 3}})},
        MappingCase{"Betrag", Mapping(0, {})}, MappingCase{"", Mapping(0, {})},
        MappingCase{" Betrag;Betrag ;Betra;Betrag x;Verwendungszweckzeile 10", Mapping(5, {})},
        MappingCase{";", Mapping(2, {})}));

// The same header given as Latin-1 bytes, as Mac Roman bytes and as a UTF-8 literal maps
// identically, so matching compares the text, not its encoded bytes.
TEST(MapColumns, HeaderTextsMatchInEveryEncoding) {
  const std::string header = "Beg\xFCnstigter/Absender - Name;Betrag";
  const ColumnMapping expected = Mapping(2, {{"name", 1}, {"betrag", 2}});
  EXPECT_EQ(MapColumns(fw::Text::FromBytes(header, fw::Encodings::ISOLatin1())), expected);
  EXPECT_EQ(MapColumns(fw::Text::FromBytes("Beg\x9Fnstigter/Absender - Name;Betrag",
                                           fw::Encodings::MacRoman())),
            expected);
  EXPECT_EQ(MapColumns(fw::Text("Begünstigter/Absender - Name;Betrag")), expected);
}

}  // namespace
}  // namespace valtaro
