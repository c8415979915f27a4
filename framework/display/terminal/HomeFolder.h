#pragma once

#include <optional>
#include <string>

namespace fw::terminal {

// The home folder, as a shell takes it for "~": HOME when it is set and not empty, else the home
// folder that the password database gives the user; none when neither names one.
std::optional<std::string> HomeFolder();

// The typed path with a leading "~/" taken from the home folder, as a shell reads it. Without a
// home folder, and for any other text, the path stays as typed.
std::string ExpandHome(const std::string& typed);

}  // namespace fw::terminal
