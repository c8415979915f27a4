#pragma once

#include "booking/ImportState.h"

namespace valtaro {

// Reads the export file `f` into `zeilen`, one cleaned line each (converted from ISO Latin-1 to
// Mac Roman, trailing white space removed, then every double quote deleted), and sets
// `anz_zeilen` to the index of the last line. A file that is gone is reported and changes
// nothing. A file that cannot be read, and one that must not be sent (no export, or an export
// saved as UTF-8), is reported and leaves no line, so that nothing of it, nor of a file loaded
// before, can be sent.
void Laden(ImportState& state);

}  // namespace valtaro
