#pragma once

#include <string>

namespace fw {

// The cause that a failed system call left in errno, in German for a person: the C library's own
// text follows the locale, which the program does not set, so it would be English. A cause
// without a German text keeps the library's, with its number.
std::string SystemErrorText(int error);

}  // namespace fw
