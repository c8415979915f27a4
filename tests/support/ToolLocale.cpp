// Linked into every test executable. hledger reads a journal with umlauts only in a UTF-8 locale
// (in the C or POSIX locale of a bare environment it stops at "invalid byte sequence"), and the
// messages of the other tools depend on the locale too. So every tool that a test runs gets the
// one UTF-8 locale that every system has, whatever locale the tests were started in. A test that
// is about the locale itself sets its own environment for the command that it runs.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool kToolLocaleSet = [] { return ::setenv("LC_ALL", "C.UTF-8", 1) == 0; }();

}  // namespace
