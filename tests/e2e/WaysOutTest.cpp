// The built program when its display fails (output that cannot be written, input that cannot be
// read, a screen too large for the memory) and when it gets a signal: a display failure ends it
// with one German line and status 1, the terminal given back; a signal ignored at its start stays
// ignored; a crash reaches the handler there was before, a sanitizer's report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "e2e/ProgramRun.h"
#include "support/PseudoTerminal.h"
#include "support/TempFolder.h"

#if defined(__SANITIZE_ADDRESS__)
#define VALTARO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VALTARO_ADDRESS_SANITIZER 1
#endif
#endif

namespace e2e {
namespace {

constexpr char kRestore[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr auto kTimeout = std::chrono::seconds(60);

class WaysOutTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(Executable())) GTEST_SKIP() << "no executable built";
    journal = folder.PathOf("ledger.journal");
    std::filesystem::copy_file(std::string(VALTARO_SOURCE_DIR) + "/examples/example.journal",
                               journal);
  }

  // Starts the program with standard output in a file and standard error in another; `inChild`
  // then changes the child's descriptors, signals or limits before the program starts.
  pid_t Start(const std::function<void()>& inChild) {
    const std::string outPath = folder.PathOf(".screen");
    const std::string errPath = folder.PathOf(".errors");
    std::filesystem::remove(outPath);  // what a run before drew is not this one's
    const pid_t child = ::fork();
    if (child == 0) {
      const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || err < 0 || ::chdir(folder.PathOf("").c_str()) != 0) ::_exit(120);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      ::close(out);
      ::close(err);
      ::setenv("LEDGER_FILE", journal.c_str(), 1);
      inChild();
      const std::string program = Executable();
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return child;
  }
  // The exit status once the program has ended by itself, else -1 (it is then killed).
  static int ExitStatus(pid_t child) {
    const std::optional<int> status = WaitForChild(child, kTimeout);
    if (!status) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      return -1;
    }
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  }
  // Waits until the program has taken over its output, and with it its signals.
  bool WaitUntilDrawing() const {
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (ReadFile(folder.PathOf(".screen")).find("Valtaro-Import") == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  std::string Errors() const { return ReadFile(folder.PathOf(".errors")); }

  testsupport::TempFolder folder;
  std::string journal;
};

struct DisplayFailureCase {
  const char* name;
  int columns;
  int rows;
  // Sets up the child's input and output, given the terminal's side for programs.
  void (*inChild)(int terminal);
  const char* line;  // how the line on standard error begins
};

void PrintTo(const DisplayFailureCase& c, std::ostream* out) { *out << c.name; }

class DisplayFailureTest : public WaysOutTest,
                           public testing::WithParamInterface<DisplayFailureCase> {};

TEST_P(DisplayFailureTest, EndsWithOneGermanLineAndTheTerminalGivenBack) {
  const DisplayFailureCase& c = GetParam();
#if defined(VALTARO_ADDRESS_SANITIZER)
  if (c.columns > 10000) {
    GTEST_SKIP() << "the sanitizer's allocator ends the process itself when memory runs out";
  }
#endif
  testsupport::PseudoTerminal pty(c.columns, c.rows);
  const termios before = pty.Modes();
  const pid_t child = Start([&] { c.inChild(pty.Slave()); });
  ASSERT_GT(child, 0);
  EXPECT_EQ(ExitStatus(child), 1);
  const std::string errors = Errors();
  EXPECT_EQ(errors.rfind(c.line, 0), 0u) << errors;
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line alone:\n" << errors;
  const termios after = pty.Modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  const std::string output = pty.Output();
  EXPECT_TRUE(output.empty() || output.ends_with(kRestore)) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DisplayFailureTest,
    testing::Values(
        DisplayFailureCase{
            "output_to_a_full_device", 80, 24,
            [](int terminal) {
              ::dup2(terminal, STDIN_FILENO);
              const int full = ::open("/dev/full", O_WRONLY);
              ::dup2(full, STDOUT_FILENO);
            },
            "Die Ausgabe an das Terminal ist fehlgeschlagen: kein Platz mehr auf dem Gerät\n"},
        DisplayFailureCase{"input_closed", 80, 24,
                           [](int terminal) {
                             ::dup2(terminal, STDOUT_FILENO);
                             ::close(STDIN_FILENO);
                           },
                           "Die Eingabe lässt sich nicht lesen: nicht geöffnet\n"},
        DisplayFailureCase{"screen_too_large_for_the_memory", 65535, 65535,
                           [](int terminal) {
                             ::dup2(terminal, STDIN_FILENO);
                             ::dup2(terminal, STDOUT_FILENO);
                             const rlimit limit{4000000000, 4000000000};
                             ::setrlimit(RLIMIT_AS, &limit);
                           },
                           "Der Bildschirm von 65535 x 65535 Zeichen lässt sich nicht anlegen"}),
    [](const auto& param) { return std::string(param.param.name); });

// The program, with its keys from a pipe that stays open until the end of the test, drawing.
class SignalTest : public WaysOutTest {
 protected:
  void TearDown() override {
    if (keys_[1] >= 0) ::close(keys_[1]);
  }
  pid_t StartDrawing(const std::function<void()>& inChild) {
    if (::pipe(keys_) != 0) return -1;
    const pid_t child = Start([&] {
      inChild();
      ::dup2(keys_[0], STDIN_FILENO);
      ::close(keys_[0]);
      ::close(keys_[1]);
    });
    ::close(keys_[0]);
    return WaitUntilDrawing() ? child : -1;
  }
  // The end of the keys ends the program.
  void EndKeys() {
    ::close(keys_[1]);
    keys_[1] = -1;
  }

 private:
  int keys_[2] = {-1, -1};
};

TEST_F(SignalTest, ASignalIgnoredAtTheStartLeavesTheProgramRunning) {
  for (const int ignored : {SIGHUP, SIGINT}) {
    const pid_t child = StartDrawing([&] { ::signal(ignored, SIG_IGN); });
    ASSERT_GT(child, 0);
    ::kill(child, ignored);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EndKeys();
    EXPECT_EQ(ExitStatus(child), 0) << "signal " << ignored << "\n" << Errors();
  }
}

TEST_F(SignalTest, ASegmentationFaultReachesTheSanitizersReport) {
#if !defined(VALTARO_ADDRESS_SANITIZER)
  GTEST_SKIP() << "built without AddressSanitizer";
#else
  const pid_t child = StartDrawing([] { ::setenv("ASAN_OPTIONS", "handle_segv=1", 1); });
  ASSERT_GT(child, 0);
  ::kill(child, SIGSEGV);
  ExitStatus(child);
  EXPECT_NE(Errors().find("ERROR: AddressSanitizer: SEGV"), std::string::npos) << Errors();
#endif
}

}  // namespace
}  // namespace e2e
