/*
 * Lists a folder for the open dialog and turns typed paths into absolute ones. ListFolder reads
 * the names with opendir/readdir, marks each as folder or file with IsFolder, and sorts them with
 * SortEntries. ResolvePath works on the text alone, without asking the file system.
 */
#include "framework/display/terminal/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "framework/core/SystemError.h"

namespace fw::terminal {

bool IsFolder(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a folder counts as a folder; a path stat cannot read
  // counts as a file.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void SortEntries(std::vector<FolderEntry>& entries) {
  // Order: ".." first, then folders, then files, each group by name as std::string compares it.
  std::stable_sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    const bool aUp = a.name == "..";
    const bool bUp = b.name == "..";
    if (aUp != bUp) return aUp;
    if (a.isFolder != b.isFolder) return a.isFolder;
    return a.name < b.name;
  });
}

FolderContents ListFolder(const std::string& folder) {
  FolderContents contents;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    contents.error = "Der Ordner " + folder + " lässt sich nicht öffnen: " + SystemErrorText(errno);
    return contents;
  }
  // Every folder but the root gets a ".." entry to go up.
  if (folder != "/") contents.entries.push_back(FolderEntry{"..", true});
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // Skips every name that starts with a dot: the "." and ".." from readdir, which the entry
    // above replaces, and hidden files.
    if (name.empty() || name[0] == '.') continue;
    contents.entries.push_back(FolderEntry{name, IsFolder(ResolvePath(folder, name))});
  }
  ::closedir(dir);
  SortEntries(contents.entries);
  return contents;
}

std::string ResolvePath(const std::string& folder, const std::string& typed) {
  // Example: folder "/home/a" and typed "../b/./c" give "/home/a/../b/./c"; the parts are home and
  // a, then a is dropped, then b and c, so the result is "/home/b/c". A ".." at the root stays at
  // the root, and nothing left gives "/".
  const std::string whole = !typed.empty() && typed[0] == '/' ? typed : folder + "/" + typed;
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The <= takes the part after the last slash too; empty parts from "//" or a trailing slash are
  // skipped.
  while (start <= whole.size()) {
    std::size_t slash = whole.find('/', start);
    if (slash == std::string::npos) slash = whole.size();
    const std::string part = whole.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string path;
  for (const std::string& part : parts) path += "/" + part;
  return path.empty() ? "/" : path;
}

}  // namespace fw::terminal
