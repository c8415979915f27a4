/*
 * Drives the terminal display. Each wait for a key goes through NextKey, which composes the whole
 * picture, lets the renderer send it, and returns the key. HandleNextInput routes the key to the
 * open menu, the popup list or the front window. The program's code runs inside RunAction, whose
 * counter lets nested waits (a message box, the open dialog, a modal window's loop) bring back
 * "Bitte warten …" when they end. Counters of ended modal windows and shown reports tell
 * PressFocusedButton what a press led to.
 */
#include "framework/display/terminal/TerminalDisplay.h"

#include <algorithm>
#include <climits>
#include <new>
#include <string>
#include <vector>

#include "framework/app/Application.h"
#include "framework/app/EventLoop.h"
#include "framework/display/DisplayFailure.h"
#include "framework/display/terminal/MessageBoxView.h"
#include "framework/display/terminal/TooSmallScreen.h"
#include "framework/display/terminal/WindowPainter.h"
#include "framework/files/FolderItem.h"
#include "framework/ui/MenuItem.h"
#include "framework/ui/PersonActions.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/Window.h"

namespace fw::terminal {

namespace {

constexpr char kWindowKeys[] =
    "Tab: nächstes Feld · Enter/Leertaste: drücken · F10: Menü · Strg+Q: Beenden";
constexpr char kPopupKeys[] = "↑/↓: Zeile · Enter: wählen · Esc: schließen";
constexpr char kMenuKeys[] = "←/→: Menü · ↑/↓: Eintrag · Enter: wählen · Esc: schließen";
constexpr char kMessageKeys[] = "Enter, Leertaste oder Esc: OK";
constexpr char kDialogKeys[] = "↑/↓: wählen · Name tippen · Enter: öffnen/wählen · Esc: abbrechen";
constexpr char kBusy[] = "Bitte warten …";

std::string WorkingDirectory() {
  std::vector<char> buffer(PATH_MAX + 1);
  // When the working directory cannot be read, the open dialog starts at the root.
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return "/";
  return buffer.data();
}

}  // namespace

TerminalDisplay::TerminalDisplay(int inputFd, int outputFd)
    : session_(inputFd, outputFd), keys_(inputFd), typeAhead_(session_.InputIsTerminal()) {}

TerminalDisplay::~TerminalDisplay() = default;

ScreenBuffer TerminalDisplay::Compose(int columns, int rows) {
  ScreenBuffer screen(columns, rows);
  // Below the needed size only the notice is drawn; NextKey then lets no key but Ctrl+Q act.
  if (!IsLargeEnough(columns, rows)) {
    DrawTooSmallNotice(screen);
    return screen;
  }
  const std::shared_ptr<Window> front = FrontWindow();
  const std::shared_ptr<MenuBar> bar = CurrentMenuBar();
  // Later painting covers earlier: windows in the order they were opened, then the popup list,
  // menu, open dialog, message box and help line.
  for (const auto& window : OpenWindows()) {
    if (!window->Visible()) continue;
    const bool isFront = window == front;
    // Only the front window shows a focused control.
    const auto focused = isFront ? focus_.Focused(*window) : nullptr;
    PaintWindow(screen, *window, focused.get(), isFront);
  }
  if (auto popup = openPopup_.lock()) {
    if (auto window = popup->ParentWindow()) {
      // The list is placed by its parent window's place on this screen; a popup whose window is
      // gone draws no list.
      const WindowPlacement placement = PlaceOnScreen(*window, columns, rows);
      PaintPopupList(screen, ControlCells(placement, *popup), *popup, popupRow_);
    }
  }
  // A menu bar that has been taken away closes an open menu.
  if (!bar) menu_.Close();
  menu_.Paint(screen, bar.get());
  if (dialog_) dialog_->Paint(screen);
  if (message_) PaintMessageBox(screen, *message_);
  PaintHelpLine(screen, front);
  return screen;
}

void TerminalDisplay::PaintHelpLine(ScreenBuffer& screen, const std::shared_ptr<Window>& front) {
  const int row = screen.Rows() - 1;
  const Style hint{.dim = true};
  std::string text;
  Style style = hint;
  // The first case that applies wins, in the same order as what lies in front. A focused control's
  // help tag is shown in the normal style, the general keys dimmed.
  if (busy_) {
    text = kBusy;
    style = Style{};
  } else if (message_) {
    text = kMessageKeys;
  } else if (dialog_) {
    text = kDialogKeys;
  } else if (menu_.IsOpen()) {
    text = kMenuKeys;
  } else if (!openPopup_.expired()) {
    text = kPopupKeys;
  } else if (front) {
    const auto focused = focus_.Focused(*front);
    text = focused ? focused->HelpTag().ToUTF8() : std::string();
    if (text.empty()) {
      text = kWindowKeys;
    } else {
      style = Style{};
    }
  }
  screen.Fill(CellRect{row, 0, 1, screen.Columns()});
  screen.PutText(row, 0, screen.Columns(), text, style);
}

void TerminalDisplay::Draw() {
  // A redraw request from the session makes the renderer forget the last picture, so all of it is
  // sent again.
  if (TerminalSession::TakeRedrawRequest()) renderer_.Invalidate();
  shown_ = session_.Size();
  std::string picture;
  try {
    picture = renderer_.Render(Compose(shown_.columns, shown_.rows));
  } catch (const std::bad_alloc&) {
    throw DisplayFailure("Der Bildschirm von " + std::to_string(shown_.columns) + " x " +
                         std::to_string(shown_.rows) +
                         " Zeichen lässt sich nicht anlegen: zu wenig Speicher");
  }
  session_.Write(picture);
}

std::optional<Key> TerminalDisplay::NextKey() {
  // Waiting for a key ends the busy state, and keys typed during a long action are dropped before
  // anything is drawn.
  busy_ = false;
  DiscardKeysTypedWhileBusy();
  for (;;) {
    Draw();
    const InputEvent event = keys_.Next();
    switch (event.kind) {
      case InputEvent::Kind::Key:
        typeAhead_.BusyFromNow();
        // The size checked is that of the picture just drawn, so a key acts only on what the
        // person saw.
        if (IsLargeEnough(shown_.columns, shown_.rows)) return event.key;
        if (QuitsFromTooSmallScreen(event.key)) return std::nullopt;
        continue;  // what the notice hides is not on the screen: no key acts on it
      case InputEvent::Kind::Interrupted:
        continue;  // Draw() looks at the redraw request
      case InputEvent::Kind::EndOfInput:
        return std::nullopt;
    }
  }
}

void TerminalDisplay::DiscardKeysTypedWhileBusy() {
  if (!typeAhead_.DiscardsKeysTypedMeanwhile()) return;
  session_.DiscardTypedInput();
  keys_.DiscardPending();
}

bool TerminalDisplay::QuitsFromTooSmallScreen(const Key& key) {
  if (key.code != KeyCode::CtrlQ) return false;
  // The shortcut goes to the program like any action; if it does not quit, this answers false and
  // NextKey waits on.
  PressQuitShortcut();
  return QuitRequested();
}

void TerminalDisplay::RunAction(const std::function<void()>& action) {
  ShowBusy();
  // The counter tells nested waits inside the action that it still runs; the catch keeps it right
  // when the action throws.
  ++actionsRunning_;
  try {
    action();
  } catch (...) {
    --actionsRunning_;
    throw;
  }
  --actionsRunning_;
  // Example: a button shows a window modally, and in that window's loop another button runs. When
  // that inner action ends, the count is 1 again, so "Bitte warten …" returns for the outer action
  // until it ends too.
  ShowBusyWithinAction();
}

void TerminalDisplay::ShowBusyWithinAction() {
  if (actionsRunning_ > 0) ShowBusy();
}

void TerminalDisplay::ShowBusy() {
  busy_ = true;
  Draw();
}

void TerminalDisplay::PressQuitShortcut() {
  // Ctrl+Q reaches the program as the "Cmd+Q" shortcut, the same way any shortcut does.
  RunAction([] { PressShortcut(Text("Cmd+Q")); });
}

void TerminalDisplay::ShowMessage(const Text& message) {
  // While message_ is set, Compose draws the box and PaintHelpLine shows its keys.
  message_ = message.ToUTF8();
  for (;;) {
    const std::optional<Key> key = NextKey();
    // The end of input dismisses the box too, so the caller is not left waiting.
    if (!key || DismissesMessage(*key)) break;
  }
  message_.reset();
  ShowBusyWithinAction();
}

std::shared_ptr<FolderItem> TerminalDisplay::ChooseFile(const Text& /*fileTypes*/) {
  // The program's one file type is "special/any": every file is offered.
  dialog_.emplace(WorkingDirectory());
  // Cancel, the end of input and a chosen path all leave the loop; only a chosen path, which need
  // not exist, becomes a FolderItem.
  std::shared_ptr<FolderItem> chosen;
  for (;;) {
    const std::optional<Key> key = NextKey();
    if (!key) break;
    const OpenDialog::Outcome outcome = dialog_->HandleKey(*key);
    if (outcome == OpenDialog::Outcome::Cancelled) break;
    if (outcome == OpenDialog::Outcome::Chosen) {
      chosen = std::make_shared<FolderItem>(dialog_->ChosenPath());
      break;
    }
  }
  dialog_.reset();
  ShowBusyWithinAction();
  return chosen;
}

bool TerminalDisplay::HandleNextInput() {
  const std::optional<Key> key = NextKey();
  // Without a key the input has ended, unless Ctrl+Q on the too-small notice asked to quit.
  if (!key) return QuitRequested();
  // The open menu takes the key first, then an open popup list, then the front window, the same
  // order as what lies in front on the screen.
  if (menu_.IsOpen()) {
    const std::shared_ptr<MenuBar> bar = CurrentMenuBar();
    // If the menu bar was removed while the menu was open, the key only closes the menu.
    if (!bar) {
      menu_.Close();
      return true;
    }
    // Only a chosen menu item runs an action; other keys move within the menu or close it.
    if (const std::shared_ptr<MenuItem> entry = menu_.HandleKey(*bar, *key)) {
      RunAction([&] { ChooseMenuItem(*entry); });
    }
    return true;
  }
  if (!openPopup_.expired()) {
    HandlePopupListKey(*key);
    return true;
  }
  HandleWindowKey(*key);
  return true;
}

void TerminalDisplay::HandlePopupListKey(const Key& key) {
  const std::shared_ptr<PopupMenu> popup = openPopup_.lock();
  const int count = popup ? popup->ListCount() : 0;
  // A popup that is gone, emptied or no longer takes focus closes its list, and the key is
  // dropped.
  if (!popup || count == 0 || !TakesFocus(*popup)) {
    openPopup_.reset();
    return;
  }
  switch (key.code) {
    case KeyCode::Up:
      popupRow_ = std::max(popupRow_ - 1, 0);
      break;
    case KeyCode::Down:
      popupRow_ = std::min(popupRow_ + 1, count - 1);
      break;
    case KeyCode::Escape:
      openPopup_.reset();
      break;
    case KeyCode::Enter:
    case KeyCode::Space:
      // The list is closed before the action runs, so the busy picture shows it closed; the row is
      // clamped to the count taken at the start.
      openPopup_.reset();
      RunAction([&] { PickPopupRow(*popup, std::clamp(popupRow_, 0, count - 1)); });
      break;
    default:
      break;
  }
}

void TerminalDisplay::OpenPopupList(const std::shared_ptr<PopupMenu>& popup) {
  // An empty popup opens no list; the start row is the popup's present choice, moved to the
  // nearest end when it lies outside the list.
  if (popup->ListCount() == 0) return;
  openPopup_ = popup;
  popupRow_ = std::clamp(popup->ListIndex(), 0, popup->ListCount() - 1);
}

void TerminalDisplay::PressFocusedButton(Window& window,
                                         const std::shared_ptr<PushButton>& button) {
  // The counters before and after the press tell whether it ended a modal window or showed a
  // report of an unhandled exception.
  const int modalsEndedBefore = modalsEnded_;
  const int reportsShownBefore = reportsShown_;
  RunAction([&] { PressButton(*button); });
  // The "OK" of a modal window ends that window itself: there no focus is left to move.
  const bool stepEnded = modalsEnded_ != modalsEndedBefore || reportsShown_ != reportsShownBefore;
  // The focus moves on only while the window is still open and the focus still stands on the
  // button; otherwise it stays where the action left it.
  if (stepEnded && window.IsOpen() && focus_.Focused(window) == button) focus_.Move(window, true);
}

void TerminalDisplay::PressDefaultButton(Window& window) {
  // Takes the first Default button in the order of the window's controls that is visible and
  // enabled; with none, Enter does nothing.
  for (const auto& control : window.Controls()) {
    auto button = std::dynamic_pointer_cast<PushButton>(control);
    if (button && button->Default() && button->Visible() && button->Enabled()) {
      RunAction([&] { PressButton(*button); });
      return;
    }
  }
}

void TerminalDisplay::HandleWindowKey(const Key& key) {
  // Ctrl+Q and F10 act even without a front window.
  if (key.code == KeyCode::CtrlQ) {
    PressQuitShortcut();
    return;
  }
  if (key.code == KeyCode::F10) {
    // Without a menu bar F10 does nothing.
    if (const std::shared_ptr<MenuBar> bar = CurrentMenuBar()) menu_.Open(*bar);
    return;
  }
  const std::shared_ptr<Window> front = FrontWindow();
  if (!front) return;
  const std::shared_ptr<RectControl> focused = focus_.Focused(*front);
  auto button = std::dynamic_pointer_cast<PushButton>(focused);
  auto popup = std::dynamic_pointer_cast<PopupMenu>(focused);
  switch (key.code) {
    case KeyCode::Tab:
    case KeyCode::BackTab:
      focus_.Move(*front, key.code == KeyCode::Tab);
      break;
    case KeyCode::Enter:
      if (button) {
        PressFocusedButton(*front, button);
      } else if (popup) {
        OpenPopupList(popup);
      } else {
        PressDefaultButton(*front);
      }
      break;
    case KeyCode::Space:
      // Space presses a button or opens a popup list, but never the Default button.
      if (button) PressFocusedButton(*front, button);
      if (popup) OpenPopupList(popup);
      break;
    case KeyCode::Escape:
      // Escape closes the front window only when it has a close button, as pressing that button
      // would.
      if (front->CloseButton()) RunAction([&] { CloseWithCloseButton(*front); });
      break;
    default:
      break;
  }
}

void TerminalDisplay::WindowClosed(Window& window) {
  focus_.Forget(window);
  // The popup list of a closed window closes with it, so no key reaches a popup whose window is
  // gone.
  if (auto popup = openPopup_.lock(); popup && popup->ParentWindow().get() == &window) {
    openPopup_.reset();
  }
}

// Counted so that PressFocusedButton sees whether a press ended a modal window.
void TerminalDisplay::ModalEnded(Window& /*window*/) { ++modalsEnded_; }

void TerminalDisplay::ShowUnhandledException(const Text& message) {
  // Counted for PressFocusedButton, then shown like any message.
  ++reportsShown_;
  ShowMessage(message);
}

}  // namespace fw::terminal
