/*
 * Runs a numbered script as a child process from the scripts folder and turns the outcome into a
 * result text or a ScriptRunFailure. Before anything starts, Run checks two things: that the
 * arguments fit the system limits together with the environment and the path, and that the file is
 * a regular executable file. A child that never started or that exited nonzero fails with
 * effectUnknown false. One ended by a signal or by the time limit fails with it true and carries
 * its standard error. Exit status 0 gives the text of its standard output.
 */
#include "framework/script/ProcessScriptHost.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/core/SystemError.h"
#include "framework/script/ChildProcess.h"
#include "framework/script/ScriptArguments.h"
#include "framework/script/ScriptOutput.h"
#include "framework/script/ScriptRunFailure.h"

extern char** environ;

namespace fw {

namespace {

[[noreturn]] void Fail(std::int32_t number, const std::string& cause,
                       const std::string& standardError = std::string()) {
  throw ScriptRunFailure(ScriptFailureMessage(number, cause, standardError), false);
}

// The script was stopped before it ended by itself: it may have done its work.
[[noreturn]] void FailStopped(std::int32_t number, const std::string& cause,
                              const std::string& standardError) {
  throw ScriptRunFailure(ScriptFailureMessage(number, cause, standardError), true);
}

// Copies every entry of the process environment; a null environ gives an empty list.
std::vector<std::string> Environment() {
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
    entries.emplace_back(*entry);
  return entries;
}

// Missing or not executable, told before anything is started.
std::optional<std::string> ProgramProblem(const std::string& path) {
  struct stat info {};
  // ENOENT and ENOTDIR both mean some part of the path is missing; other stat errors keep their
  // system text.
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return "nicht vorhanden (" + path + ")";
    return "nicht lesbar (" + path + "): " + SystemErrorText(errno);
  }
  // S_ISREG turns away directories and devices, which access() could still report as executable.
  if (!S_ISREG(info.st_mode) || ::access(path.c_str(), X_OK) != 0)
    return "nicht ausführbar (" + path + ")";
  return std::nullopt;
}

std::string StartCause(int error, const std::string& path) {
  if (error == ENOENT) return "nicht vorhanden (" + path + ")";
  if (error == EACCES || error == ENOEXEC || error == EPERM)
    return "nicht ausführbar (" + path + ")";
  return "konnte nicht gestartet werden (" + path + "): " + SystemErrorText(error);
}

}  // namespace

ProcessScriptHost::ProcessScriptHost(std::string scriptsFolder, std::chrono::milliseconds timeLimit)
    : scriptsFolder_(std::move(scriptsFolder)), timeLimit_(timeLimit) {}

Text ProcessScriptHost::Run(const ScriptRun& run) {
  const std::string path = scriptsFolder_ + "/" + std::to_string(run.number);
  const std::vector<std::string> arguments = ScriptArguments(run);
  // Bytes that count against the argument limit besides the arguments themselves: the environment,
  // the path, and two more pointer slots.
  const std::size_t fixedBytes =
      ArgumentBytes(Environment()) + ArgumentBytes({path}) + sizeof(char*) * 2;
  if (auto problem = ArgumentProblem(arguments, fixedBytes, SystemArgumentLimits()))
    Fail(run.number, *problem);
  if (auto problem = ProgramProblem(path)) Fail(run.number, *problem);

  const ChildOutcome outcome = RunChildProcess(path, arguments, timeLimit_);
  // Every Fail and FailStopped call throws, so no case falls into the next one.
  switch (outcome.end) {
    case ChildOutcome::End::NotStarted:
      Fail(run.number, StartCause(outcome.code, path));
    case ChildOutcome::End::Signalled:
      FailStopped(run.number, SignalCause(outcome.code), outcome.standardError);
    case ChildOutcome::End::TimedOut:
      FailStopped(run.number, TimeLimitCause(timeLimit_), outcome.standardError);
    case ChildOutcome::End::Exited:
      if (outcome.code != 0) Fail(run.number, ExitStatusCause(outcome.code), outcome.standardError);
      break;
  }
  return ScriptResultText(outcome.standardOutput);
}

std::string ScriptsFolderBesideExecutable() {
  std::vector<char> buffer(4096);
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0) {
    throw RuntimeException(Text("Der Ordner des Programms ist nicht zu ermitteln: " +
                                std::string(SystemErrorText(errno))));
  }
  // readlink() adds no terminator, and a result that fills the whole buffer may have been cut off,
  // so it is refused.
  if (static_cast<std::size_t>(length) >= buffer.size())
    throw RuntimeException(Text("Der Pfad des Programms ist zu lang"));
  std::string executable(buffer.data(), static_cast<std::size_t>(length));
  // Drops the file name after the last slash: /opt/app/bin/prog gives /opt/app/bin/scripts.
  return executable.substr(0, executable.rfind('/')) + "/scripts";
}

ScriptHost& DefaultScriptHost() {
  static ProcessScriptHost host(ScriptsFolderBesideExecutable());
  return host;
}

}  // namespace fw
