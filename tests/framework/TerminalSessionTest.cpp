/*
 * Checks that a TerminalSession puts the terminal it is given into raw mode, writes kEnter when it
 * starts and kRestore when it ends, and brings the old modes back however the process leaves: end
 * of scope, an exception, signals, exit, std::terminate and faults with an earlier handler. Most
 * cases fork a child that holds the session on the slave side, and the parent then reads the
 * master side's modes and output after the child is gone. Pipes take the 80 by 24 fallback,
 * SIGWINCH sets a redraw flag, and KeyInput is fed keys through a pipe.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "framework/display/terminal/KeyInput.h"
#include "framework/display/terminal/TerminalSession.h"
#include "support/PseudoTerminal.h"

namespace fw::terminal {
namespace {

// The exact bytes a session must write when it is created. Every output check compares against
// this followed by kRestore, so a change to the session's start bytes must change this too.
constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l";
// The exact bytes written on leaving. They come after anything written through the session, and
// before an earlier signal handler's output.
constexpr char kRestore[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

// The session runs on the slave side; the test reads the master side.
struct PseudoTerminal : testsupport::PseudoTerminal {
  // Size() must report 132 by 43 here. Because this differs from the 80 by 24 pipe fallback, the
  // first test can tell a real size query from the fallback.
  PseudoTerminal() : testsupport::PseudoTerminal(132, 43) {}
};

// Compares the four flag words plus the VMIN and VTIME entries, not the speeds or other c_cc
// entries, so restoring is judged on what raw mode changes.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

TEST(TerminalSession, SetsRawModeAndRestoresEverythingWhenDestroyed) {
  PseudoTerminal pty;
  const termios before = pty.Modes();
  {
    // Both input and output are on the slave, so modes read through pty.Modes() show the session's
    // changes.
    TerminalSession session(pty.Slave(), pty.Slave());
    EXPECT_TRUE(session.InputIsTerminal());
    EXPECT_TRUE(session.OutputIsTerminal());
    EXPECT_EQ(session.Size(), (TerminalSize{132, 43}));
    const termios raw = pty.Modes();
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | IEXTEN), 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl+C still interrupts";
    EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u) << "Ctrl+Q and CR arrive unchanged";
    // A second session while one is alive throws std::logic_error. The final output check shows
    // that the refused one wrote nothing: the output is one kEnter and one kRestore.
    EXPECT_THROW(TerminalSession(pty.Slave(), pty.Slave()), std::logic_error);
  }
  EXPECT_TRUE(SameModes(pty.Modes(), before));
  EXPECT_EQ(pty.Output(), std::string(kEnter) + kRestore);
}

TEST(TerminalSession, RestoresWhenUnwoundByAnException) {
  PseudoTerminal pty;
  const termios before = pty.Modes();
  try {
    TerminalSession session(pty.Slave(), pty.Slave());
    session.Write("Bild");
    // The session's destructor runs during unwinding, before the catch, so "Bild" ends up between
    // the enter and restore bytes.
    throw std::runtime_error("Abbruch");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(SameModes(pty.Modes(), before));
  EXPECT_EQ(pty.Output(), std::string(kEnter) + "Bild" + kRestore);
}

// One way for a forked child to end while it holds a session, with the end the parent expects from
// waitpid.
struct WayOut {
  const char* name;
  std::function<void()> leave;  // runs in a child that holds a session
  int signal;                   // the child dies of this, or 0 when it exits
  int exitCode;
};

// gtest calls this to name a case in failure output.
void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

// Passed as a function pointer so that the throw happens inside ThrowUncaught's noexcept frame.
void Throw() { throw std::runtime_error("nicht gefangen"); }
// An exception that leaves a noexcept function ends in std::terminate, as an uncaught one does.
void ThrowUncaught(void (*thrower)()) noexcept { thrower(); }

class TerminalSessionWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(TerminalSessionWayOut, RestoresTheTerminal) {
  const WayOut& way = GetParam();
  PseudoTerminal pty;
  const termios before = pty.Modes();
  // Only the child holds the session and dies. The parent keeps the pty and checks what the child
  // left behind.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TerminalSession session(pty.Slave(), pty.Slave());
    way.leave();
    ::_exit(99);  // not reached when the way out works
  }
  int status = 0;
  // Where a signal is expected, the child must still die of that same signal after the session has
  // restored the terminal.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (way.signal != 0) {
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), way.signal);
  } else {
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), way.exitCode);
  }
  // The slave's modes belong to the terminal, not the process, so the parent sees whatever the
  // dead child left.
  EXPECT_TRUE(SameModes(pty.Modes(), before));
  EXPECT_EQ(pty.Output(), std::string(kEnter) + kRestore);
}

// The uncaught exception goes through std::terminate, which aborts by default, hence SIGABRT. The
// exit case expects code 3 together with a restored terminal, so restoring must also run on
// std::exit.
INSTANTIATE_TEST_SUITE_P(
    Ways, TerminalSessionWayOut,
    ::testing::Values(WayOut{"sigint", [] { std::raise(SIGINT); }, SIGINT, 0},
                      WayOut{"sigterm", [] { ::kill(::getpid(), SIGTERM); }, SIGTERM, 0},
                      WayOut{"sighup", [] { std::raise(SIGHUP); }, SIGHUP, 0},
                      WayOut{"uncaught_exception", [] { ThrowUncaught(Throw); }, SIGABRT, 0},
                      WayOut{"exit", [] { std::exit(3); }, 0, 3}),
    [](const auto& param) { return std::string(param.param.name); });

// Waits for the child; its status, a stop included (then the child is killed).
int WaitOrStop(pid_t child) {
  int status = 0;
  // WUNTRACED reports a child stopped by SIGTSTP instead of waiting forever. Such a child is then
  // killed and reaped, and the stop status is returned so the caller's WIFEXITED check fails.
  EXPECT_EQ(::waitpid(child, &status, WUNTRACED), child);
  if (WIFSTOPPED(status)) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  return status;
}

TEST(TerminalSession, ASignalIgnoredAtTheStartStaysIgnored) {
  // With SIGTSTP, a session that reinstated the default action would stop the child. WaitOrStop
  // turns that stop into a failure.
  for (const int ignored : {SIGHUP, SIGINT, SIGTSTP}) {
    PseudoTerminal pty;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(ignored, SIG_IGN);
      {
        TerminalSession session(pty.Slave(), pty.Slave());
        // Must stay ignored while the session lives, so the child goes on to leave the scope
        // normally.
        std::raise(ignored);
      }
      struct sigaction after {};
      ::sigaction(ignored, nullptr, &after);
      ::_exit(after.sa_handler == SIG_IGN ? 0 : 2);
    }
    const int status = WaitOrStop(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "signal " << ignored << ", status " << status;
    EXPECT_EQ(pty.Output(), std::string(kEnter) + kRestore);
  }
}

// The handler that a process had before the session, such as a sanitizer's report of a crash.
int handlerOutput = -1;
constexpr char kHandlerMark[] = "Bericht";
// Uses only write and _exit. Exit code 42 tells the parent that this handler, not the default
// action, ended the child.
void ReportAndExit(int, siginfo_t*, void*) {
  (void)::write(handlerOutput, kHandlerMark, sizeof kHandlerMark - 1);
  ::_exit(42);
}

void WriteToProtectedPage() {
  // Writing to a PROT_NONE page raises SIGSEGV from a real fault, unlike the case that sends
  // SIGSEGV with kill.
  void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile char*>(page) = 1;
}

struct FatalSignal {
  const char* name;
  int signal;
  void (*cause)();
};

void PrintTo(const FatalSignal& fatal, std::ostream* out) { *out << fatal.name; }

class TerminalSessionFatalSignal : public ::testing::TestWithParam<FatalSignal> {};

TEST_P(TerminalSessionFatalSignal, RestoresTheTerminalThenLetsTheHandlerBeforeAct) {
  const FatalSignal& fatal = GetParam();
  PseudoTerminal pty;
  const termios before = pty.Modes();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The handler is installed before the session, so the session finds it as the earlier action
    // to hand the signal on to.
    handlerOutput = pty.Slave();
    struct sigaction report {};
    report.sa_sigaction = ReportAndExit;
    report.sa_flags = SA_SIGINFO;
    sigemptyset(&report.sa_mask);
    ::sigaction(fatal.signal, &report, nullptr);
    TerminalSession session(pty.Slave(), pty.Slave());
    fatal.cause();
    ::_exit(99);
  }
  const int status = WaitOrStop(child);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 42);
  EXPECT_TRUE(SameModes(pty.Modes(), before));
  // kRestore before kHandlerMark shows that the session restored first and then let the earlier
  // handler run.
  EXPECT_EQ(pty.Output(), std::string(kEnter) + kRestore + kHandlerMark);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, TerminalSessionFatalSignal,
    ::testing::Values(FatalSignal{"segv_of_a_fault", SIGSEGV, WriteToProtectedPage},
                      FatalSignal{"segv_sent", SIGSEGV, [] { ::kill(::getpid(), SIGSEGV); }},
                      FatalSignal{"abort", SIGABRT, [] { std::abort(); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TerminalSession, PipesAreReadAsTheyAreAndDrawnAtEightyByTwentyFour) {
  int input[2];
  int output[2];
  ASSERT_EQ(::pipe(input), 0);
  ASSERT_EQ(::pipe(output), 0);
  {
    // Pipes are not terminals, yet the enter and restore bytes are still written to the output
    // pipe.
    TerminalSession session(input[0], output[1]);
    EXPECT_FALSE(session.InputIsTerminal());
    EXPECT_FALSE(session.OutputIsTerminal());
    EXPECT_EQ(session.Size(), (TerminalSize{80, 24}));
  }
  char buffer[64] = {};
  // Both sequences were written before the session ended, so one read collects them.
  const ssize_t count = ::read(output[0], buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(count)), std::string(kEnter) + kRestore);
  for (const int fd : {input[0], input[1], output[0], output[1]}) ::close(fd);
}

TEST(TerminalSession, AResizeAsksForARedraw) {
  PseudoTerminal pty;
  TerminalSession session(pty.Slave(), pty.Slave());
  // Static, so it can be set from a signal handler. Taking the request returns it and clears it,
  // which is why the third call gives false.
  EXPECT_FALSE(TerminalSession::TakeRedrawRequest());
  std::raise(SIGWINCH);
  EXPECT_TRUE(TerminalSession::TakeRedrawRequest());
  EXPECT_FALSE(TerminalSession::TakeRedrawRequest());
}

// Keys from a pipe, with the pipe's writer kept open or closed.
class KeyPipe {
 public:
  KeyPipe() {
    if (::pipe(fds_) != 0) throw std::runtime_error("no pipe");
  }
  // CloseWriter is guarded by -1, so destruction after an explicit CloseWriter does not close
  // twice.
  ~KeyPipe() {
    ::close(fds_[0]);
    CloseWriter();
  }
  void Write(const std::string& bytes) {
    if (::write(fds_[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("pipe write");
    }
  }
  void CloseWriter() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }
  int Reader() const { return fds_[0]; }

 private:
  int fds_[2] = {-1, -1};
};

// A non-key event records a test failure, but event.key is still returned so the caller can
// continue.
Key NextKey(KeyInput& input) {
  const InputEvent event = input.Next();
  EXPECT_EQ(event.kind, InputEvent::Kind::Key);
  return event.key;
}

TEST(KeyInput, GivesTheKeysThenTheEndOfInput) {
  KeyPipe pipe;
  // CR and LF together must give one Enter. The trailing ESC has no bytes after it, and the closed
  // writer lets end of input follow it.
  pipe.Write("\t\x1b[B\r\n\x1b");
  pipe.CloseWriter();
  KeyInput input(pipe.Reader());
  EXPECT_EQ(NextKey(input), Key::Of(KeyCode::Tab));
  EXPECT_EQ(NextKey(input), Key::Of(KeyCode::Down));
  EXPECT_EQ(NextKey(input), Key::Of(KeyCode::Enter));
  EXPECT_EQ(NextKey(input), Key::Of(KeyCode::Escape)) << "the lone ESC before the end";
  EXPECT_EQ(input.Next().kind, InputEvent::Kind::EndOfInput);
  EXPECT_EQ(input.Next().kind, InputEvent::Kind::EndOfInput);
}

TEST(KeyInput, ALoneEscFollowedByNothingIsEscWhileTheInputStaysOpen) {
  KeyPipe pipe;
  pipe.Write("\x1b");
  // The writer stays open, so Next must decide on a lone ESC without waiting for more bytes, or
  // the test would block.
  KeyInput input(pipe.Reader());
  EXPECT_EQ(NextKey(input), Key::Of(KeyCode::Escape));
  pipe.Write("\x1b[21~");
  EXPECT_EQ(NextKey(input), Key::Of(KeyCode::F10));
}

TEST(KeyInput, DiscardingForgetsTheKeysReadAndAnUnfinishedOne) {
  KeyPipe pipe;
  pipe.Write("ab\x1b[");
  KeyInput input(pipe.Reader());
  EXPECT_EQ(NextKey(input), Key::Char(U'a'));
  // Drops the buffered 'b' and the unfinished ESC [ prefix, so the later 'A' is read on its own as
  // a character.
  input.DiscardPending();
  pipe.Write("A");
  EXPECT_EQ(NextKey(input), Key::Char(U'A')) << "neither b nor the Up key that ESC [ A would be";
}

// Does nothing. Installing it keeps SIGALRM from ending the process; with sa_flags left at 0 (no
// SA_RESTART), the signal interrupts the blocking wait instead of it being restarted.
void IgnoreSignal(int) {}

TEST(KeyInput, ASignalWakesTheWait) {
  KeyPipe pipe;
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = IgnoreSignal;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(::sigaction(SIGALRM, &action, &previous), 0);
  itimerval timer{};
  // A single 20 ms shot, since it_interval stays zero.
  timer.it_value.tv_usec = 20000;
  ::setitimer(ITIMER_REAL, &timer, nullptr);
  KeyInput input(pipe.Reader());
  EXPECT_EQ(input.Next().kind, InputEvent::Kind::Interrupted);
  ::sigaction(SIGALRM, &previous, nullptr);
  pipe.Write("q");
  EXPECT_EQ(NextKey(input), Key::Char(U'q'));
}

}  // namespace
}  // namespace fw::terminal
