#pragma once

#include <cstdint>

#include "framework/text/Text.h"

namespace valtaro {

// A send that a failing booking broke off: the line of the file (counted from 1, the header
// being line 1) whose booking failed, how many bookings of this send went in before it, whether
// the failing booking itself may have gone in (its script was stopped from outside, after it may
// have written), and the cause. The bookings before stay in, those after it are not booked.
struct BrokenOffSend {
  std::int32_t failedLine;
  std::int32_t booked;
  bool failedBookingMayBeIn;
};

// The report of such a send: what stands in the journal, what to do so that no booking stands
// there twice, and the cause.
fw::Text BrokenOffSendMessage(const BrokenOffSend& send, const fw::Text& cause);

}  // namespace valtaro
