#pragma once

#include <cstdint>

#include "framework/text/Text.h"

namespace valtaro {

// The report of a send that a failing booking broke off: the line of the file (counted from 1,
// the header being line 1) whose booking failed, how many bookings of this send went in before
// it, what to do so that none of them is booked twice, and the cause. The bookings before stay
// in; the failing one and those after it are not booked.
fw::Text BrokenOffSendMessage(std::int32_t failedLine, std::int32_t booked, const fw::Text& cause);

}  // namespace valtaro
