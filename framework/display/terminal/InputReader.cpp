/*
 * Reads the bytes of an input descriptor: Read waits with poll, takes at most 4096 bytes in one
 * read, and maps signals, timeouts and the end of input to a ReadStatus. The end is remembered in
 * ended_.
 */
#include "framework/display/terminal/InputReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "framework/core/SystemError.h"
#include "framework/display/DisplayFailure.h"

namespace fw::terminal {

namespace {

constexpr std::size_t kChunkSize = 4096;

[[noreturn]] void ThrowReadError() {
  throw DisplayFailure(std::string("Die Eingabe lässt sich nicht lesen: ") +
                       SystemErrorText(errno));
}

}  // namespace

ReadResult InputReader::Read(std::optional<std::chrono::milliseconds> timeout) {
  if (ended_) return ReadResult{ReadStatus::EndOfInput, {}};
  pollfd watched{fd_, POLLIN, 0};
  // poll takes -1 as waiting without limit.
  const int waitMs = timeout ? static_cast<int>(timeout->count()) : -1;
  const int ready = ::poll(&watched, 1, waitMs);
  if (ready < 0) {
    // A signal during the wait is no error: the caller gets Interrupted and can redraw before
    // waiting again.
    if (errno == EINTR) return ReadResult{ReadStatus::Interrupted, {}};
    ThrowReadError();
  }
  if (ready == 0) return ReadResult{ReadStatus::Timeout, {}};

  // Bytes beyond one chunk stay in the descriptor, and poll reports them ready on the next call.
  std::string bytes(kChunkSize, '\0');
  const ssize_t count = ::read(fd_, bytes.data(), bytes.size());
  if (count < 0) {
    if (errno == EINTR || errno == EAGAIN) return ReadResult{ReadStatus::Interrupted, {}};
    if (errno != EIO) ThrowReadError();  // EIO: the terminal has gone away
  }
  // A read of 0 bytes, such as the end of a pipe, and EIO both end the input for good.
  if (count <= 0) {
    ended_ = true;
    return ReadResult{ReadStatus::EndOfInput, {}};
  }
  bytes.resize(static_cast<std::size_t>(count));
  return ReadResult{ReadStatus::Data, std::move(bytes)};
}

}  // namespace fw::terminal
