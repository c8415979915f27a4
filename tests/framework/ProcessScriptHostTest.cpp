/*
 * Tests a host that runs numbered shell scripts from a folder as child processes. Parameters go in
 * as UTF-8 arguments, standard output becomes the result, and standard error becomes the message
 * of a failure. Each test writes its scripts into a ScriptsFolder, wraps the call in a ScriptRun
 * through RunOf and calls Run on a ProcessScriptHost. FailureOf and EffectUnknownOf catch the
 * exception to check its text or whether the script may have acted. Also checked are the argument
 * size limits, the shortening of long error output, and where the default scripts folder lies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "framework/core/Exceptions.h"
#include "framework/script/ProcessScriptHost.h"
#include "framework/script/ScriptArguments.h"
#include "framework/script/ScriptOutput.h"
#include "framework/script/ScriptRunFailure.h"
#include "support/TempFolder.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A scripts folder of its own for each test, removed afterwards.
class ScriptsFolder {
 public:
  // The file is named only by the number and starts with a /bin/sh line; with executable false it
  // gets owner read only, which is how script 11 below comes to fail as not executable.
  void Add(int number, const std::string& body, bool executable = true) const {
    const std::string file = folder_.Write(std::to_string(number), "#!/bin/sh\n" + body);
    fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read);
  }
  fs::path Path() const { return folder_.Path(); }
  std::string Read(const std::string& name) const { return folder_.Read(name); }

 private:
  testsupport::TempFolder folder_;
};

// An empty parameter list also clears withParameters, so RunOf(3, {}) runs the script with no
// arguments at all.
ScriptRun RunOf(int number, std::vector<ScriptParameter> parameters) {
  ScriptRun run;
  run.number = number;
  run.withParameters = !parameters.empty();
  run.parameters = std::move(parameters);
  return run;
}

// Any RuntimeException becomes its UTF-8 message; a run that succeeds gives the fixed text "(no
// exception)", so the comparison fails with a readable value.
std::string FailureOf(ScriptHost& host, const ScriptRun& run) {
  try {
    host.Run(run);
  } catch (const RuntimeException& e) {
    return e.Message().ToUTF8();
  }
  return "(no exception)";
}

// Whether the failure of the run leaves it open if the script did its work.
bool EffectUnknownOf(ScriptHost& host, const ScriptRun& run) {
  // Only ScriptRunFailure is caught here; any other exception leaves the test, and a run that
  // succeeds is reported as a failure.
  try {
    host.Run(run);
  } catch (const ScriptRunFailure& e) {
    return e.EffectUnknown();
  }
  ADD_FAILURE() << "no ScriptRunFailure";
  return false;
}

TEST(ProcessScriptHost, ArgumentsArriveByteForByteInUTF8) {
  ScriptsFolder folder;
  // Each argument into a file of its own, so nothing in them is reinterpreted.
  folder.Add(1,
             "i=0\nfor a in \"$@\"; do i=$((i+1)); printf '%s' \"$a\" > \"$(dirname "
             "\"$0\")/arg$i\"; done\n"
             "printf '%s' \"$#\"\n");
  ProcessScriptHost host(folder.Path().string());
  const std::string tricky = "a \"b\" 'c' $HOME `id` \\ ;|&\nzweite Zeile\t*";
  const Text result =
      host.Run(RunOf(1, {Text("Grüße"), Text::FromBytes("\xe4\xf6\xfc\xdf", Encodings::ISOLatin1()),
                         Text::FromBytes("\x8a", Encodings::MacRoman()), Text(tricky), Text("-n"),
                         Text(""), std::int32_t{-42}, std::int32_t{7}}));
  // The script prints only its argument count, 8, so the empty string and "-n" each still count as
  // an argument of their own.
  EXPECT_EQ(result.Bytes(), "8");
  EXPECT_EQ(folder.Read("arg1"), "Grüße");
  EXPECT_EQ(folder.Read("arg2"), "äöüß");
  EXPECT_EQ(folder.Read("arg3"), "ä");
  EXPECT_EQ(folder.Read("arg4"), tricky);
  EXPECT_EQ(folder.Read("arg5"), "-n");
  EXPECT_EQ(folder.Read("arg6"), "");
  EXPECT_EQ(folder.Read("arg7"), "-42");
  EXPECT_EQ(folder.Read("arg8"), "7");
}

TEST(ProcessScriptHost, ResultLosesOnlyTrailingLineEndsAndInvalidBytesAreReplaced) {
  ScriptsFolder folder;
  folder.Add(1, "printf '  Giro, Spar \\n\\r\\n'\n");
  folder.Add(2, "printf 'a\\n\\nb\\377\\n\\n'\n");
  folder.Add(3, "exit 0\n");
  // Far more output on both pipes than a pipe holds: must not block.
  const std::string line(88, 'x');
  folder.Add(4, "i=0; while [ $i -lt 2000 ]; do echo " + line + "; echo " + line +
                    " >&2; i=$((i+1)); done\n");
  ProcessScriptHost host(folder.Path().string());
  // The output ends in "\n\r\n"; all three line-end bytes are dropped, while the spaces at both
  // ends stay.
  EXPECT_EQ(host.Run(RunOf(1, {})).Bytes(), "  Giro, Spar ");
  const Text second = host.Run(RunOf(2, {}));
  // The trailing "\n\n" is dropped, but the blank line inside stays; the invalid byte becomes the
  // three UTF-8 bytes of the replacement character.
  EXPECT_EQ(second.Bytes(), "a\n\nb\xef\xbf\xbd");
  EXPECT_EQ(second.Encoding(), Encodings::UTF8());
  EXPECT_EQ(host.Run(RunOf(3, {})).Bytes(), "");
  // Each standard-output line is 88 x's plus a newline, 89 bytes; 2000 lines make 178000, less the
  // final newline gives 177999.
  EXPECT_EQ(host.Run(RunOf(4, {})).Bytes().size(), 2000u * 89u - 1u);
}

TEST(ProcessScriptHost, FailuresNameScriptCauseAndErrorOutput) {
  ScriptsFolder folder;
  folder.Add(11, "echo nie\n", false);
  folder.Add(12, "echo 'Konto fehlt' >&2\nexit 1\n");
  folder.Add(13, "echo sterbe >&2\nkill -9 $$\n");
  folder.Add(14, "echo warte >&2\nsleep 30\n");
  folder.Add(15, "exit 3\n");
  // A 300 ms limit, so script 14, which sleeps 30 seconds, is cut off quickly.
  ProcessScriptHost host(folder.Path().string(), std::chrono::milliseconds(300));
  const std::string base = folder.Path().string();

  // A missing script and one that is not executable both name the full path in the message.
  EXPECT_EQ(FailureOf(host, RunOf(10, {})),
            "Script 10 fehlgeschlagen: nicht vorhanden (" + base + "/10). Meldung: (keine)");
  EXPECT_EQ(FailureOf(host, RunOf(11, {})),
            "Script 11 fehlgeschlagen: nicht ausführbar (" + base + "/11). Meldung: (keine)");
  EXPECT_EQ(FailureOf(host, RunOf(12, {Text("x")})),
            "Script 12 fehlgeschlagen: Exit-Status 1. Meldung: Konto fehlt");
  EXPECT_EQ(FailureOf(host, RunOf(13, {})),
            "Script 13 fehlgeschlagen: durch Signal 9 (SIGKILL) beendet. Meldung: sterbe");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(FailureOf(host, RunOf(14, {})),
            "Script 14 fehlgeschlagen: nicht innerhalb von 300 Millisekunden beendet, abgebrochen. "
            "Meldung: warte");
  // The sleeping child was killed with its group, not waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  EXPECT_EQ(FailureOf(host, RunOf(15, {})),
            "Script 15 fehlgeschlagen: Exit-Status 3. Meldung: (keine)");

  // A script that ended by itself did nothing; one stopped by a signal or the time limit may
  // have done its work.
  EXPECT_FALSE(EffectUnknownOf(host, RunOf(10, {})));
  EXPECT_FALSE(EffectUnknownOf(host, RunOf(12, {})));
  EXPECT_TRUE(EffectUnknownOf(host, RunOf(13, {})));
  EXPECT_TRUE(EffectUnknownOf(host, RunOf(14, {})));
}

TEST(ProcessScriptHost, UnpassableParametersRaiseBeforeAnythingRuns) {
  ScriptsFolder folder;
  folder.Add(1, "touch \"$(dirname \"$0\")/ran\"\n");
  ProcessScriptHost host(folder.Path().string());
  const ArgumentLimits limits = SystemArgumentLimits();

  EXPECT_EQ(FailureOf(host, RunOf(1, {Text("ok"), Text(std::string("a\0b", 3))})),
            "Script 1 fehlgeschlagen: Parameter 2 enthält ein NUL-Zeichen. Meldung: (keine)");
  EXPECT_THAT(FailureOf(host, RunOf(1, {Text(std::string(limits.perArgument, 'x'))})),
              StartsWith("Script 1 fehlgeschlagen: Parameter 1 ist zu lang ("));
  // Each piece is half the per-argument limit, and there is one more than fits in the total; with
  // a total of 1000 and a per-argument limit of 100: 21 pieces of 50 bytes, 1050 in all.
  std::vector<ScriptParameter> many(limits.total / (limits.perArgument / 2) + 1,
                                    Text(std::string(limits.perArgument / 2, 'x')));
  EXPECT_THAT(FailureOf(host, RunOf(1, many)),
              StartsWith("Script 1 fehlgeschlagen: Parameter sind zusammen zu lang ("));
  // None of the three refusals started the script, since the file it would create is absent.
  EXPECT_FALSE(fs::exists(folder.Path() / "ran"));

  // Just below the limit for one argument still runs.
  host.Run(RunOf(1, {Text(std::string(limits.perArgument - 1, 'x'))}));
  EXPECT_TRUE(fs::exists(folder.Path() / "ran"));
}

TEST(ScriptOutput, FailureMessageCutsLongErrorOutput) {
  const std::string message =
      ScriptFailureMessage(168, "Exit-Status 1", std::string(5000, 'e') + "\n").ToUTF8();
  // The 5000-byte error output is cut and marked with an ellipsis, keeping the whole message under
  // 2100 bytes.
  EXPECT_THAT(message, StartsWith("Script 168 fehlgeschlagen: Exit-Status 1. Meldung: eee"));
  EXPECT_THAT(message, HasSubstr("e…"));
  EXPECT_LT(message.size(), 2100u);
}

TEST(ProcessScriptHost, DefaultHostLooksBesideTheExecutable) {
  const std::string folder = ScriptsFolderBesideExecutable();
  EXPECT_EQ(fs::path(folder).filename(), "scripts");
  // /proc/self/exe is the test binary itself on Linux, so the folder must be a "scripts" directory
  // next to it.
  EXPECT_TRUE(fs::equivalent(fs::path(folder).parent_path(),
                             fs::canonical("/proc/self/exe").parent_path()));
}

}  // namespace
}  // namespace fw
