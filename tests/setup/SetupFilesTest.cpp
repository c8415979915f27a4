// The set-up scripts as files, and what the README tells a person setting the project up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/text/CharacterSet.h"
#include "framework/text/Text.h"
#include "framework/text/TextFunctions.h"
#include "setup/Checkout.h"
#include "support/Commands.h"
#include "support/TempFolder.h"

namespace setuptest {
namespace {

using ::testing::HasSubstr;
using testsupport::CommandResult;
using testsupport::RunCommand;

// shell-quote.sh is checked by shellcheck but is not in this list, so it is not required to be
// executable.
const char* const kSetUpScripts[] = {
    "install-packages.sh", "prepare-folder.sh", "run.sh", "test.sh",
    "bench/run",           "fuzz/run",          ".ci/run"};

TEST(SetUpScripts, ShellcheckFindsNothing) {
  const auto shellcheck = testsupport::FindProgram("shellcheck");
  ASSERT_TRUE(shellcheck) << testsupport::kMissingTool;
  // "-s sh" checks every script as POSIX sh, whatever its shebang says.
  std::string command = shellcheck->string() + " -s sh";
  for (const char* name : kSetUpScripts) command += " " + ShellQuote((kSource / name).string());
  command += " " + ShellQuote((kSource / "shell-quote.sh").string());
  const CommandResult result = RunCommand(command);
  EXPECT_EQ(result.status, 0) << result.output;
}

TEST(SetUpScripts, AreExecutable) {
  for (const char* name : kSetUpScripts) {
    // Only the owner's execute bit is required.
    const fs::perms perms = fs::status(kSource / name).permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << name;
  }
}

// The README's section "What it does not do", up to the next heading.
std::string WhatItDoesNotDo() {
  const std::string readme = ReadText(kSource / "README.md");
  const std::string heading = "## What it does not do\n";
  const std::size_t start = readme.find(heading);
  // A missing heading gives "", so each HasSubstr check fails with the text shown instead of the
  // test crashing.
  if (start == std::string::npos) return "";
  // Searching for "\n## " ends the section at the next level-two heading. A "### " line does not
  // match, so subsections stay in.
  const std::size_t end = readme.find("\n## ", start + heading.size());
  return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Line breaks in the README's prose are not part of what it says.
std::string Unwrapped(std::string text) {
  std::string joined;
  bool blank = false;
  // Runs of blanks and line breaks become one space; for example "a\n  b" gives "a b".
  for (const char c : text) {
    const bool space = c == ' ' || c == '\n';
    if (space && blank) continue;
    joined += space ? ' ' : c;
    blank = space;
  }
  return joined;
}

TEST(Readme, SaysWhichEncodingTheExportMustHave) {
  const std::string section = Unwrapped(WhatItDoesNotDo());
  EXPECT_THAT(section, HasSubstr("ISO Latin-1"));
  EXPECT_THAT(section, HasSubstr("saved as UTF-8"));
  EXPECT_THAT(section, HasSubstr("is refused when it is chosen"));
  EXPECT_THAT(section, HasSubstr("\"Begünstigter/Absender - Name\""));
  EXPECT_THAT(section, HasSubstr("iconv -f UTF-8 -t ISO-8859-1"));
}

TEST(Readme, SaysThatASemicolonInsideQuotesSeparatesFields) {
  EXPECT_THAT(Unwrapped(WhatItDoesNotDo()),
              HasSubstr("every \";\" separates fields, also one inside quotes"));
}

// The Latin-1 characters that the README names as arriving as "?" are exactly those that the
// conversion to Mac Roman turns into "?".
TEST(Readme, NamesTheCharactersThatArriveAsQuestionMarks) {
  // The whole README is unwrapped, since the sentence may break across lines.
  const std::string readme = Unwrapped(ReadText(kSource / "README.md"));
  const std::string before = "arrive as \"?\", namely ";
  const std::size_t start = readme.find(before);
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = readme.find(" (\"m²\"", start);
  ASSERT_NE(end, std::string::npos);
  std::string named = readme.substr(start + before.size(), end - start - before.size());
  // The README writes the invisible soft hyphen in words, so the words are swapped for the
  // character. If the words are missing, find gives npos and replace throws std::out_of_range.
  named.replace(named.find("the soft hyphen"), std::string("the soft hyphen").size(), "\u00AD");

  std::string lost;
  // Latin-1 code points equal their byte, so one byte from 0xA0 to 0xFF stands for each character.
  for (char32_t code = 0xA0; code <= 0xFF; ++code) {
    const fw::Text latin1 =
        fw::Text::FromBytes(std::string(1, static_cast<char>(code)), fw::Encodings::ISOLatin1());
    // A character that Mac Roman has keeps a byte other than "?" and is skipped.
    if (fw::ConvertEncoding(latin1, fw::Encodings::MacRoman()).Bytes() != "?") continue;
    if (!lost.empty()) lost += ' ';
    fw::AppendUTF8(lost, code);
  }
  // Both are space-separated and in ascending code order, so the README must list them in that
  // order.
  EXPECT_EQ(named, lost);
}

// The command that the README gives turns the example export, saved as UTF-8, back into the
// very bytes that the program reads.
TEST(Readme, ConversionItGivesRestoresTheExport) {
  const std::string section = WhatItDoesNotDo();
  const std::size_t start = section.find("`iconv ");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = section.find('`', start + 1);
  ASSERT_NE(end, std::string::npos);
  const std::string command = section.substr(start + 1, end - start - 1);
  // The command is pinned to the exact text, so the test runs what the README says.
  ASSERT_EQ(command,
            "iconv -f UTF-8 -t ISO-8859-1//TRANSLIT < export.csv > export.csv.neu && mv "
            "export.csv.neu export.csv");

  testsupport::TempFolder folder;
  const std::string original = (kSource / "examples" / "export.csv").string();
  const CommandResult saved = RunCommand("iconv -f ISO-8859-1 -t UTF-8 " + ShellQuote(original) +
                                         " >" + ShellQuote(folder.PathOf("export.csv")));
  ASSERT_EQ(saved.status, 0) << saved.output;
  // Shows that the example export has bytes that change in UTF-8, so that the round trip proves
  // something.
  ASSERT_NE(folder.Read("export.csv"), ReadText(original));
  const CommandResult back =
      RunCommand("cd " + ShellQuote(folder.Path().string()) + " && " + command);
  ASSERT_EQ(back.status, 0) << back.output;
  EXPECT_EQ(folder.Read("export.csv"), ReadText(original));
}

}  // namespace
}  // namespace setuptest
