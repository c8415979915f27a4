/*
 * Exercises Laden, which reads the file given by state_.f into state_.zeilen, and its refusals.
 * Each test writes bytes into a temporary folder, assigns a FolderItem for that path through Load,
 * and then checks the lines (converted to Mac Roman, trimmed and stripped of double quotes),
 * anz_zeilen, and the messages collected by the RecordingDisplay. One ImportState lives through
 * each test, so a test can see what a later load leaves of an earlier one. A refused or unreadable
 * file empties the list, while a path that does not exist leaves it as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "booking/Laden.h"
#include "framework/core/Exceptions.h"
#include "framework/display/RecordingDisplay.h"
#include "support/Commands.h"
#include "support/TempFolder.h"

namespace valtaro {
namespace {

using namespace std::string_literals;

class LadenTest : public testing::Test {
 protected:
  // Nothing is assigned to state_.f here, so calling Laden straight away throws
  // NilObjectException. The list pointer left by Init is expected to survive every later load.
  LadenTest() { state_.Init(); }

  // Chooses the file and loads it, as the window does.
  void Load(const std::string& path) {
    // A new FolderItem replaces the earlier one on every call, so even a path that does not exist
    // reaches Laden, which then reports it.
    state_.f = std::make_shared<fw::FolderItem>(path);
    Laden(state_);
  }
  void LoadBytes(const std::string& latin1) { Load(folder_.Write("export.csv", latin1)); }

  std::vector<std::string> LinesInUTF8() const {
    std::vector<std::string> lines;
    // ToUTF8 converts from each line's own encoding, so expected values can be written as UTF-8
    // literals although the lines are held in Mac Roman.
    for (const fw::Text& line : state_.zeilen->Items()) lines.push_back(line.ToUTF8());
    return lines;
  }

  testsupport::TempFolder folder_;
  // Tests compare Messages() on this display against what Laden is expected to report.
  fw::RecordingDisplay display_;
  ImportState state_;
};

TEST_F(LadenTest, EveryLineIsConvertedTrimmedAndLosesItsQuotes) {
  struct Case {
    std::string latin1, expectedUTF8;
  };
  // Traced for the second case: the trailing blank and tab are trimmed first, so the closing quote
  // is then stripped along with every other quote, and the blank inside the quotes stays. Quotes
  // go wherever they stand, even around a semicolon. Each byte that Mac Roman lacks becomes a
  // question mark.
  const std::vector<Case> cases = {
      {"\"Buchungstag\";\"Beg\xFCnstigter/Absender - Name\";\"Betrag\"",
       "Buchungstag;Begünstigter/Absender - Name;Betrag"},
      {"\"01.02.2024\";\"M\xFCller, Hans \"  \t", "01.02.2024;Müller, Hans "},  // trim, then quotes
      {"   leading; blanks stay", "   leading; blanks stay"},
      {"", ""},
      {"a\"b\"c;\"x;y\";\"\"", "abc;x;y;"},
      {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF \xE9\xE8\xE7", "ÄÖÜäöüß éèç"},
      {"Mac Roman lacks: \xA6\xB2\xD7\xDE\x80", "Mac Roman lacks: ?????"},
  };
  std::string file;
  // Every line ends in CRLF. The final line end adds no empty line, so anz_zeilen comes out one
  // below the number of cases: 7 lines give 6.
  for (const Case& c : cases) file += c.latin1 + "\r\n";
  LoadBytes(file);

  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(c.expectedUTF8);
  EXPECT_EQ(LinesInUTF8(), expected);
  EXPECT_EQ(state_.anz_zeilen, static_cast<std::int32_t>(cases.size()) - 1);
  for (const fw::Text& line : state_.zeilen->Items())
    EXPECT_EQ(line.Encoding(), fw::Encodings::MacRoman());
  EXPECT_EQ((*state_.zeilen)[5].Bytes().substr(0, 3), "\x80\x85\x86");  // Ä Ö Ü in Mac Roman
  EXPECT_TRUE(display_.Messages().empty());
}

TEST_F(LadenTest, LineEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // CR, LF and CRLF all end a line. A final line end adds no line, but an empty line between two
  // line ends does: a header followed by two CRLFs gives the header and one empty line.
  const std::vector<Case> cases = {
      {"Buchungstag;Betrag", {"Buchungstag;Betrag"}},
      {"Buchungstag;Betrag\n", {"Buchungstag;Betrag"}},
      {"Buchungstag;Betrag\r\n1\r\n2\r\n", {"Buchungstag;Betrag", "1", "2"}},
      {"Buchungstag;Betrag\r1\r2\r", {"Buchungstag;Betrag", "1", "2"}},
      {"Buchungstag;Betrag\n1\n\n2", {"Buchungstag;Betrag", "1", "", "2"}},
      {"Buchungstag;Betrag\r\n\r\n", {"Buchungstag;Betrag", ""}},
  };
  for (const Case& c : cases) {
    // All cases load into the same state, so each also checks that the previous case's lines are
    // replaced, not appended to.
    LoadBytes(c.bytes);
    EXPECT_EQ(LinesInUTF8(), c.lines) << testing::PrintToString(c.bytes);
    EXPECT_EQ(state_.anz_zeilen, static_cast<std::int32_t>(c.lines.size()) - 1);
  }
}

TEST_F(LadenTest, ASecondLoadReplacesTheLinesInTheSameList) {
  // The pointer is taken before the first load. A load refills this list rather than setting a new
  // one, and the final comparison checks exactly that.
  const auto list = state_.zeilen;
  LoadBytes("Buchungstag;Betrag\n1\n2\n3\n");
  EXPECT_EQ(state_.anz_zeilen, 3);
  Load(folder_.Write("second.csv", "Buchungsdatum;Betrag\n"));
  EXPECT_EQ(LinesInUTF8(), (std::vector<std::string>{"Buchungsdatum;Betrag"}));
  EXPECT_EQ(state_.anz_zeilen, 0);
  EXPECT_EQ(state_.zeilen, list);
}

TEST_F(LadenTest, AFileThatIsGoneChangesNothing) {
  LoadBytes("Buchungstag;Betrag\n1\n");
  const std::string gone = folder_.PathOf("gone.csv");
  // A missing path gives exactly one message and keeps both the lines and anz_zeilen of the
  // earlier load. This differs from the unreadable and refused cases below, which empty them.
  Load(gone);
  ASSERT_EQ(display_.Messages().size(), 1u);
  EXPECT_EQ(display_.Messages()[0], "Datei " + gone + " ist nicht vorhanden");
  EXPECT_EQ(LinesInUTF8(), (std::vector<std::string>{"Buchungstag;Betrag", "1"}));
  EXPECT_EQ(state_.anz_zeilen, 1);
}

TEST_F(LadenTest, AFileThatCannotBeReadLeavesNoLineAndIsReported) {
  // PathOf with an empty name gives the temporary folder itself, which exists but cannot be read
  // as a file.
  std::vector<std::string> unreadable = {folder_.PathOf("")};  // a folder
  if (::geteuid() != 0) {  // root reads whatever the permissions say
    const std::string locked = folder_.Write("locked.csv", "Buchungstag;Betrag\n");
    // chmod must succeed, or this case would load a readable file and fail for the wrong reason.
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    unreadable.push_back(locked);
  }
  // A regular file that opens but whose first read fails (EIO), as on a damaged medium.
  if (fw::FolderItem("/proc/self/mem").OpenAsTextFile()) unreadable.push_back("/proc/self/mem");
  for (const std::string& path : unreadable) {
    // A good file is loaded before each path, so the test can see that the failure empties the
    // list that load left.
    LoadBytes("Buchungstag;Betrag\n1\n");
    const std::size_t shown = display_.Messages().size();
    Load(path);
    ASSERT_EQ(display_.Messages().size(), shown + 1) << path;
    EXPECT_EQ(display_.Messages().back(),
              "Datei " + state_.f->AbsolutePath().ToUTF8() + " kann nicht gelesen werden");
    EXPECT_EQ(state_.zeilen->UBound(), -1);
    // UBound -1 means an empty list, and anz_zeilen follows it to -1.
    EXPECT_EQ(state_.anz_zeilen, -1);
  }
}

// A file that is no export would book 0.00 under today's date for each of its lines. It is
// refused, and neither its lines nor those of the file loaded before are left to send.
TEST_F(LadenTest, AFileWithoutTheBookingColumnsIsRefusedAndLeavesNoLine) {
  // This message names both columns. The two single-column cases below name only the one that is
  // missing.
  const std::string both =
      "keine Spalte „Buchungstag“ oder „Buchungsdatum“ und keine Spalte „Betrag“";
  // The example journal is UTF-8 but lacks the columns, and it is expected to get the column
  // refusal rather than the UTF-8 one. The same holds for the UTF-8 case without a date below, so
  // the columns are checked first.
  std::ifstream journal(std::string(VALTARO_SOURCE_DIR) + "/examples/example.journal",
                        std::ios::binary);
  struct Case {
    const char* name;
    std::string bytes;
    std::string lacks;
  };
  const std::vector<Case> cases = {
      {"another bank's list",
       "Datum;Empf\xE4nger;Umsatz;Verwendungszweck\r\n01.02.2024;Miete GmbH;-850,00;Miete\r\n",
       both},
      {"the example journal (UTF-8)",
       {std::istreambuf_iterator<char>(journal), std::istreambuf_iterator<char>()},
       both},
      {"a binary file",
       "\x7F"
       "ELF\x02\x01\x01\0\0\0\0;\xFF\xFE\n\0\x01"s,
       both},
      {"an empty file", "", both},
      {"no amount", "Buchungstag;Wertstellungstag;Umsatz\n01.02.2024;01.02.2024;-5,00\n",
       "keine Spalte „Betrag“"},
      {"no booking date", "\"Valuta\";\"Betrag\"\n01.02.2024;-5,00\n",
       "keine Spalte „Buchungstag“ oder „Buchungsdatum“"},
      {"no booking date, saved as UTF-8", "Valuta;Betrag;Empf\xC3\xA4nger\n",
       "keine Spalte „Buchungstag“ oder „Buchungsdatum“"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A valid export is loaded first, proving that the refusal also clears lines left by the
    // earlier load.
    LoadBytes("Buchungstag;Betrag\n01.02.2024;-5,00\n");
    const std::size_t shown = display_.Messages().size();
    const std::string path = folder_.Write("fremd.csv", c.bytes);
    Load(path);
    ASSERT_EQ(display_.Messages().size(), shown + 1);
    EXPECT_EQ(display_.Messages().back(), "Datei " + path +
                                              " ist kein Export aus Valtaro: ihre "
                                              "Kopfzeile nennt " +
                                              c.lacks + ". Aus ihr wird nichts gesendet.");
    EXPECT_EQ(state_.zeilen->UBound(), -1);
    EXPECT_EQ(state_.anz_zeilen, -1);
  }
}

// An export saved as UTF-8 would lose every name and garble every umlaut. It is refused with a
// command that, pasted into a shell, turns the file back into the export it was.
TEST_F(LadenTest, AnExportSavedAsUtf8IsRefusedWithTheCommandThatTurnsItBack) {
  // The same export in both encodings: running the offered command on utf8 must give latin1 byte
  // for byte.
  const std::string latin1 =
      "Buchungstag;Betrag;Beg\xFCnstigter/Absender - Name\r\n01.02.2024;-3,50;B\xE4"
      "ckerei\r\n";
  const std::string utf8 =
      "Buchungstag;Betrag;Beg\xC3\xBCnstigter/Absender - Name\r\n01.02.2024;-3,50;B\xC3\xA4"
      "ckerei\r\n";
  const std::string euroNote =
      "\nSie enthält Zeichen, die es in ISO-8859-1 nicht gibt; der Befehl schreibt sie um (etwa "
      "„€“ als „EUR“) oder setzt „?“ an ihre Stelle.";
  struct Case {
    const char* name;
    std::string file, bytes;
    std::string convertedBack = "";
    std::string note = "";
  };
  // The file name with quotes, a dollar sign, a semicolon and backticks is run in a real shell
  // below. It proves that the command quotes the path well enough to convert the right file.
  const std::vector<Case> cases = {
      {"saved as UTF-8", "export.csv", utf8},
      {"with a byte-order mark", "export.csv", "\xEF\xBB\xBF" + utf8},
      {"a name to be quoted", "Konto 'Giro' $HOME; `x`.csv", utf8},
      // A spreadsheet adds what Latin-1 lacks: the command still converts the whole file.
      {"with a euro sign", "export.csv", utf8 + "02.02.2024;-5,00;Caf\xC3\xA9 5 \xE2\x82\xAC\r\n",
       latin1 + "02.02.2024;-5,00;Caf\xE9 5 EUR\r\n", euroNote},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBytes("Buchungstag;Betrag\n01.02.2024;-5,00\n");
    const std::size_t shown = display_.Messages().size();
    const std::string path = folder_.Write(c.file, c.bytes);
    Load(path);
    ASSERT_EQ(display_.Messages().size(), shown + 1);
    const std::string message = display_.Messages().back();
    const std::string intro =
        "Datei " + path +
        " ist in UTF-8 gespeichert (wie es ein Editor oder eine "
        "Tabellenkalkulation tut), ein Export aus Valtaro aber in ISO-8859-1 (Latin-1): Namen und "
        "Umlaute kämen falsch an. Aus ihr wird nichts gesendet. Zurückwandeln lässt sie sich zum "
        "Beispiel mit:\n";
    ASSERT_EQ(message.substr(0, intro.size()), intro);
    EXPECT_EQ(state_.zeilen->UBound(), -1);
    EXPECT_EQ(state_.anz_zeilen, -1);

    // The message is the intro, then the command, then the note when there is one. The command is
    // cut out as what lies between them.
    ASSERT_TRUE(message.ends_with(c.note));
    const std::string command =
        message.substr(intro.size(), message.size() - intro.size() - c.note.size());
    EXPECT_NE(command.find("iconv -f UTF-8 -t ISO-8859-1//TRANSLIT "), std::string::npos);
    // The locale is fixed, so iconv's transliteration gives the same replacement on every machine.
    const testsupport::CommandResult converted =
        testsupport::RunCommand("LC_ALL=C; export LC_ALL; " + command);
    ASSERT_EQ(converted.status, 0) << command << "\n" << converted.output;
    const std::string back = c.convertedBack.empty() ? latin1 : c.convertedBack;
    EXPECT_EQ(folder_.Read(c.file), back);
    // Once converted, the file loads without a further message. Its anz_zeilen follows from the
    // line feeds in the converted bytes: the two in latin1 give 1.
    Load(path);
    EXPECT_EQ(display_.Messages().size(), shown + 1);  // nothing more to say
    EXPECT_EQ(state_.anz_zeilen, std::count(back.begin(), back.end(), '\n') - 1);
  }
}

TEST_F(LadenTest, NoFileIsANilObject) { EXPECT_THROW(Laden(state_), fw::NilObjectException); }

TEST_F(LadenTest, AnyBytesLoadWithoutHarm) {
  // A fixed seed makes the megabyte of random bytes the same on every run, so a failure can be
  // repeated.
  std::mt19937 random(7);
  std::string binary(1 << 20, '\0');
  for (char& c : binary) c = static_cast<char>(random() & 0xFF);
  const std::string header = "Buchungstag;Betrag\n";
  // The inputs are NUL bytes, a 10 MiB line with no line end that ends in a blank and a quote, and
  // random bytes. After the header, each must load without a message and leave no quote, CR or LF
  // in any line.
  const std::vector<std::string> inputs = {
      "a\0b;\"\0\"\n\0"s,
      std::string(10 * 1024 * 1024, 'x') + " \"",
      binary,
  };
  for (const std::string& input : inputs) {
    LoadBytes(header + input);
    EXPECT_TRUE(display_.Messages().empty());
    ASSERT_GE(state_.anz_zeilen, 0);
    // anz_zeilen must equal UBound for any input, not only for text.
    EXPECT_EQ(state_.anz_zeilen, state_.zeilen->UBound());
    for (const fw::Text& line : state_.zeilen->Items()) {
      EXPECT_EQ(line.Bytes().find_first_of("\"\r\n"), std::string::npos);
    }
  }
  LoadBytes(header + inputs[1]);
  // The long line keeps its trailing blank. Trimming runs while the quote is still last, and only
  // then is the quote removed.
  EXPECT_EQ(LinesInUTF8(), (std::vector<std::string>{"Buchungstag;Betrag",
                                                     std::string(10 * 1024 * 1024, 'x') + " "}));
  LoadBytes(header + inputs[0]);
  // NUL bytes pass through. The second line keeps both of them once the quotes are gone, and the
  // lone NUL after the last line end forms a third line.
  EXPECT_EQ(LinesInUTF8(), (std::vector<std::string>{"Buchungstag;Betrag", "a\0b;\0"s, "\0"s}));
}

}  // namespace
}  // namespace valtaro
