#pragma once

#include <utility>

#include "framework/core/Exceptions.h"

namespace fw {

// A script run that failed, raised by the script host. A script that ended by itself (any exit
// status but 0) or never started is taken at its word: it did nothing. One that was stopped from
// outside (a signal, the time limit) may have got as far as its effect before it was stopped, so
// whether it did is not known. To the program it is a RuntimeException like any other.
class ScriptRunFailure : public RuntimeException {
 public:
  ScriptRunFailure(Text message, bool effectUnknown)
      : RuntimeException(std::move(message)), effectUnknown_(effectUnknown) {}

  bool EffectUnknown() const { return effectUnknown_; }

 private:
  bool effectUnknown_;
};

}  // namespace fw
