/*
 * Runs the terminal open dialog. The constructor and EnterFolder fill the folder, its sorted
 * entries and the error from ListFolder. HandleKey moves the highlight or edits the input line; on
 * Enter it goes through Confirm, which either enters a folder (Open) or stores a path through
 * Choose (Chosen). Paint only reads this state, so it can draw it on every picture.
 */
#include "framework/display/terminal/OpenDialog.h"

#include <algorithm>

#include "framework/display/terminal/HomeFolder.h"
#include "framework/display/terminal/TextLayout.h"
#include "framework/text/CharacterSet.h"

namespace fw::terminal {

namespace {

// The end of a text cut to the width, starting with "…" when cut: of a path the end tells most.
std::string CutFromLeft(const std::string& utf8, int width) {
  // Counts characters, not cells: with width 5, "abcdefgh" keeps its last 4 characters and gives
  // "…efgh".
  const std::u32string characters = ToScreenCharacters(utf8);
  if (static_cast<int>(characters.size()) <= width) return utf8;
  std::string cut = "…";
  const std::size_t keep = static_cast<std::size_t>(std::max(width - 1, 0));
  for (std::size_t i = characters.size() - keep; i < characters.size(); ++i) {
    AppendUTF8(cut, characters[i]);
  }
  return cut;
}

void RemoveLastCharacter(std::string& utf8) {
  // Drops UTF-8 continuation bytes (10xxxxxx) until it has dropped the byte that starts the
  // character, so Backspace never leaves half a character; "ä", two bytes, goes in one step.
  while (!utf8.empty()) {
    const auto last = static_cast<unsigned char>(utf8.back());
    utf8.pop_back();
    if ((last & 0xC0) != 0x80) return;  // not a continuation byte: the character's start
  }
}

// The highlight starts on the first entry of the folder itself, past "..", when there is one.
int FirstEntryBelow(const std::vector<FolderEntry>& entries) {
  // With ".." the only entry, the highlight stays on it.
  return entries.size() > 1 && entries.front().name == ".." ? 1 : 0;
}

}  // namespace

OpenDialog::OpenDialog(std::string folder) : folder_(std::move(folder)) {
  // A starting folder that cannot be read still becomes the shown folder, with no entries and its
  // error shown.
  FolderContents contents = ListFolder(folder_);
  entries_ = std::move(contents.entries);
  error_ = std::move(contents.error);
  highlighted_ = FirstEntryBelow(entries_);
}

void OpenDialog::EnterFolder(const std::string& path) {
  FolderContents contents = ListFolder(path);
  // On failure the shown folder, its entries, the highlight and the typed input all stay, so the
  // person can correct the name; only the error changes.
  if (!contents.error.empty()) {
    error_ = std::move(contents.error);
    return;
  }
  folder_ = path;
  entries_ = std::move(contents.entries);
  error_.clear();
  highlighted_ = FirstEntryBelow(entries_);
  // The input is cleared only once a folder has been entered.
  input_.clear();
}

OpenDialog::Outcome OpenDialog::Choose(const std::string& path) {
  chosen_ = path;
  return Outcome::Chosen;
}

OpenDialog::Outcome OpenDialog::Confirm() {
  if (input_.empty()) {
    // An empty folder with nothing typed: Enter does nothing.
    if (entries_.empty()) return Outcome::Open;
    const FolderEntry& entry = entries_[static_cast<std::size_t>(highlighted_)];
    const std::string path = ResolvePath(folder_, entry.name);
    if (!entry.isFolder) return Choose(path);
    EnterFolder(path);
    return Outcome::Open;
  }
  // ExpandHome runs first, so "~/x" becomes absolute and ResolvePath keeps it; a relative name is
  // taken inside the shown folder.
  const std::string path = ResolvePath(folder_, ExpandHome(input_));
  // Anything that is not a folder is chosen, a path where nothing exists too.
  if (!IsFolder(path)) return Choose(path);
  EnterFolder(path);
  return Outcome::Open;
}

OpenDialog::Outcome OpenDialog::HandleKey(const Key& key) {
  const int last = static_cast<int>(entries_.size()) - 1;
  switch (key.code) {
    case KeyCode::Escape:
      return Outcome::Cancelled;
    case KeyCode::Enter:
      return Confirm();
    case KeyCode::Up:
      highlighted_ = std::max(highlighted_ - 1, 0);
      return Outcome::Open;
    case KeyCode::Down:
      // max(last, 0) gives clamp a high bound of 0 when there are no entries, so the highlight
      // stays at 0.
      highlighted_ = std::clamp(highlighted_ + 1, 0, std::max(last, 0));
      return Outcome::Open;
    case KeyCode::Backspace:
      RemoveLastCharacter(input_);
      return Outcome::Open;
    default:
      // Other keys are added to the input, as UTF-8, only when they type a character.
      if (key.TypesCharacter()) AppendUTF8(input_, key.character);
      return Outcome::Open;
  }
}

void OpenDialog::Paint(ScreenBuffer& screen) const {
  // Over the whole screen between the menu bar and the help line, so no window's frame shows
  // beside it.
  const CellRect box{1, 0, std::max(screen.Rows() - 2, 0), screen.Columns()};
  // Row 1 leaves the menu bar free and Rows() - 2 leaves the help line free; below 8 rows or 20
  // columns nothing of the dialog is drawn.
  if (box.height < 8 || box.width < 20) return;
  screen.Fill(box);
  screen.DrawFrame(box, "Datei öffnen", Style{.bold = true});
  const int left = box.column + 2;
  const int width = box.width - 4;
  const std::string folderLabel = "Ordner: ";
  const int labelWidth = CellCount(folderLabel);
  screen.PutText(box.row + 1, left, labelWidth, folderLabel, Style{.bold = true});
  // The folder is cut from the left, so its innermost folders stay readable.
  screen.PutText(box.row + 1, left + labelWidth, width - labelWidth,
                 CutFromLeft(folder_, width - labelWidth));

  // Rows below the list: a line, the input line, the error.
  const int listTop = box.row + 2;
  // Six rows of the box hold no list: the frame's top and bottom, the folder line, the separator,
  // the input line and the error line. The 8-row minimum leaves 2 list rows.
  const int listRows = box.height - 2 - 4;
  const int count = static_cast<int>(entries_.size());
  // Scrolls just far enough that the highlight sits on the last list row once it is past the first
  // page. With 10 rows, 30 entries and entry 14 highlighted, entries 5 to 14 are shown; moving up
  // to 13 shows 4 to 13, so the highlight stays on the last row.
  const int first = std::clamp(highlighted_ - listRows + 1, 0, std::max(count - listRows, 0));
  if (count == 0) screen.PutText(listTop, left, width, "(leer)", Style{.dim = true});
  for (int i = 0; i < listRows && first + i < count; ++i) {
    const FolderEntry& entry = entries_[static_cast<std::size_t>(first + i)];
    const bool highlighted = first + i == highlighted_;
    const Style style{.bold = entry.isFolder, .reverse = highlighted};
    const std::string name = entry.isFolder ? entry.name + "/" : entry.name;
    // The whole row is filled in the entry's style, so the highlight is a bar across the full
    // width.
    screen.Fill(CellRect{listTop + i, left, 1, width}, U' ', style);
    screen.PutText(listTop + i, left + 1, width - 1, name, style);
  }
  // The arrows in the right column tell that entries are hidden above or below.
  if (first > 0) screen.Set(listTop, left + width - 1, U'↑');
  if (first + listRows < count) screen.Set(listTop + listRows - 1, left + width - 1, U'↓');

  const int inputRow = box.Bottom() - 3;
  screen.DrawHorizontalLine(inputRow - 1, box.column + 1, box.width - 2);
  screen.Set(inputRow - 1, box.column, U'├', Style{.bold = true});
  screen.Set(inputRow - 1, box.Right() - 1, U'┤', Style{.bold = true});
  const std::string inputLabel = "Name: ";
  const int inputLabelWidth = CellCount(inputLabel);
  screen.PutText(inputRow, left, inputLabelWidth, inputLabel, Style{.bold = true});
  const int inputWidth = width - inputLabelWidth;
  // One column less, so the reverse-video cell after the text, where typing goes on, fits in the
  // line.
  const std::string shown = CutFromLeft(input_, inputWidth - 1);
  screen.PutText(inputRow, left + inputLabelWidth, inputWidth, shown);
  screen.Set(inputRow, left + inputLabelWidth + CellCount(shown), U' ', Style{.reverse = true});
  // The error stays shown until a folder is entered.
  if (!error_.empty()) screen.PutText(inputRow + 1, left, width, error_, Style{.bold = true});
}

}  // namespace fw::terminal
