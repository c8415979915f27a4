#pragma once

#include <exception>
#include <string>
#include <utility>

namespace fw {

// The display itself has failed: its output cannot be written, its input cannot be read, its
// screen cannot be allocated. This is no runtime exception of the program's: the program's
// exception helper lets it pass, and the report of unhandled exceptions does not show it through
// the display that failed. It ends the run; its message is one German line for standard error,
// written once the terminal is given back.
class DisplayFailure : public std::exception {
 public:
  explicit DisplayFailure(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace fw
