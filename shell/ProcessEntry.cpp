#include <cstdio>
#include <memory>

#include "framework/display/DisplayFailure.h"
#include "framework/display/terminal/TerminalDisplay.h"
#include "shell/Process.h"

int main() {
  std::unique_ptr<fw::terminal::TerminalDisplay> display;
  try {
    display = std::make_unique<fw::terminal::TerminalDisplay>();
    return valtaro::RunProcess(*display);
  } catch (const fw::DisplayFailure& failure) {
    // The failed display can show nothing: its terminal is given back, then the line is written.
    display.reset();
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
}
