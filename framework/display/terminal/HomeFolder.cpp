/*
 * Finds the home folder and expands a leading "~/" in typed paths.
 */
#include "framework/display/terminal/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fw::terminal {

std::optional<std::string> HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = ::getpwuid(::getuid());
      user != nullptr && user->pw_dir != nullptr && *user->pw_dir != '\0') {
    return user->pw_dir;
  }
  return std::nullopt;
}

std::string ExpandHome(const std::string& typed) {
  if (!typed.starts_with("~/")) return typed;
  const std::optional<std::string> home = HomeFolder();
  // substr(1) keeps the slash: "~/a" with home "/home/x" gives "/home/x/a"; "~" alone stays as
  // typed.
  return home ? *home + typed.substr(1) : typed;
}

}  // namespace fw::terminal
