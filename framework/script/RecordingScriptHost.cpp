/*
 * A test script host that installs itself on construction and removes itself on destruction; it
 * records each run and answers from queued results.
 */
#include "framework/script/RecordingScriptHost.h"

#include <string>

#include "framework/script/ScriptRunFailure.h"

namespace fw {

RecordingScriptHost::RecordingScriptHost() { SetScriptHost(this); }

RecordingScriptHost::~RecordingScriptHost() { SetScriptHost(nullptr); }

Text RecordingScriptHost::Run(const ScriptRun& run) {
  const std::size_t index = runs_.size();
  runs_.push_back(run);
  // The run is recorded before this check, so a failed run also appears in Runs().
  if (index == failingRun_) {
    throw ScriptRunFailure(
        Text("Script " + std::to_string(run.number) + " ist fehlgeschlagen: Testfehler"),
        failingRunStopped_);
  }
  if (results_.empty()) return Text();
  Text result = results_.front();
  results_.pop_front();
  return result;
}

}  // namespace fw
