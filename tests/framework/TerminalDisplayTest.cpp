/*
 * Tests the terminal front end of a small UI framework: a TerminalDisplay reads keys from a pipe
 * that PipedKeys has already filled and closed, and draws to /dev/null. Each test builds a
 * TestWindow, a window laid out like the program's main one, then either composes a screen buffer
 * to inspect its text or feeds keys. HandleNextInput takes them one at a time; RunUntilInputEnds
 * pumps the event loop, which modal windows and message boxes need. Presses are recorded by
 * control name in the file-wide Events list, which each TestWindow clears. The OpenDialog tests
 * drive the file dialog directly with keys and check its listing, typed paths and outcomes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/EventLoop.h"
#include "framework/core/Exceptions.h"
#include "framework/display/terminal/MessageBoxView.h"
#include "framework/display/terminal/OpenDialog.h"
#include "framework/display/terminal/TerminalDisplay.h"
#include "framework/files/FolderItem.h"
#include "framework/ui/Label.h"
#include "framework/ui/MenuItem.h"
#include "framework/ui/MsgBox.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/Window.h"
#include "support/TempFolder.h"

namespace fw::terminal {
namespace {

// One list shared by every test in the file; TestWindow clears it on construction, so each window
// starts with an empty record.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

void RecordEvent(Control& control) { Events().push_back(control.Name().ToUTF8()); }

void Attach(const std::shared_ptr<Control>& control) {
  // Event 15 is the one whose firing the tests below expect after a button press or a popup row
  // being chosen.
  RuntimeAddEventHandler(control, 15, &RecordEvent, nullptr);
}

// Keys written into a pipe that the display reads; the write end is closed at once, so the input
// ends after these keys.
class PipedKeys {
 public:
  // All keys are written before the display exists and the write end is then closed, so the
  // display sees end of input right after the last key; a short write throws rather than running
  // with partial keys.
  explicit PipedKeys(const std::string& keys) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    read_ = fds[0];
    if (::write(fds[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      throw std::runtime_error("write");
    }
    ::close(fds[1]);
    output_ = ::open("/dev/null", O_WRONLY);
  }
  // Every test declares the PipedKeys before its TerminalDisplay, so the display is destroyed
  // first while both descriptors are still open.
  ~PipedKeys() {
    ::close(read_);
    ::close(output_);
  }
  int Input() const { return read_; }
  int Output() const { return output_; }

 private:
  int read_ = -1;
  int output_ = -1;
};

// A window like the program's main window: 466 x 258 pixels with buttons, labels and a popup.
struct TestWindow {
  std::shared_ptr<Window> window = New<Window>();
  std::shared_ptr<PushButton> quit = New<PushButton>();
  std::shared_ptr<PushButton> save = New<PushButton>();
  std::shared_ptr<Label> text = New<Label>();
  std::shared_ptr<PopupMenu> popup = New<PopupMenu>();
  std::shared_ptr<MenuBar> bar = New<MenuBar>();

  // RuntimeInit comes first, and Events is cleared here, so a looped test case never sees presses
  // from the window before.
  TestWindow() {
    RuntimeInit();
    Events().clear();
    window->Width(466);
    window->Height(258);
    window->Title("Testfenster");
    // Tab indices 0, 1, 2 and 9 make the order quit, save, label, popup; the cases below show Tab
    // skipping the label, going quit, save, popup and round again.
    Place(quit, "btn_quit", 377, 218, 69, 0);
    quit->Caption("Beenden");
    Place(save, "btn_save", 20, 218, 127, 1);
    save->Caption("Senden");
    // As the default button, save is drawn as "[< Senden >]", while quit is "[ Beenden ]".
    save->Default(true);
    Place(text, "StaticText5", 19, 36, 352, 53, 2);
    text->MultiLine(true);
    text->Text(
        "Die Daten müssen aus Valtaro im csv-Format exportiert werden und diese Datei dann mit "
        "\"Datei auswählen\" ausgewählt werden. Danach den Kontonamen so eingeben, wie er in der "
        "Kontenmappe in Ledrino angelegt wurde und auf \"An Ledrino senden\" klicken.");
    Place(popup, "pop_konten", 206, 101, 240, 9);
    popup->HelpTag("Hier wird das Konto gewählt.");
    for (const char* row : {"Girokonto", "Sparkonto", "Unbekannt"}) popup->AddRow(row);
    popup->ListIndex(0);
    // Only these three get the recording handler; the label never records anything.
    for (const auto& control :
         {std::static_pointer_cast<Control>(quit), std::static_pointer_cast<Control>(save),
          std::static_pointer_cast<Control>(popup)}) {
      Attach(control);
    }
    auto file = New<MenuItem>();
    file->Name("UntitledMenu2");
    file->Text("Ablage");
    bar->Append(file);
    auto quitItem = New<QuitMenuItem>();
    quitItem->Name("FileQuit");
    quitItem->Text("Beenden");
    quitItem->AutoEnable(true);
    // The draw test expects this shortcut shown as "Strg+Q" in the opened menu.
    quitItem->KeyboardShortcut("Cmd+Q");
    file->Append(quitItem);
    auto edit = New<MenuItem>();
    edit->Text("Bearbeiten");
    bar->Append(edit);
    // Unlike the quit item, Undo gets no AutoEnable, and the menu test expects choosing it to do
    // nothing.
    auto undo = New<MenuItem>();
    undo->Text("Undo");
    edit->Append(undo);
    window->MenuBar(bar);
    // Called once all controls and the menu bar are set, so the window is complete when it opens.
    window->Constructor();
  }
  // Releasing every window keeps a later TestWindow in the same loop from sharing windows with
  // this one.
  ~TestWindow() { ReleaseAllWindows(); }

  template <class C>
  void Place(const std::shared_ptr<C>& control, const char* name, int left, int top, int width,
             int tabIndex, int height = 20) {
    control->Left(left);
    control->Top(top);
    control->Width(width);
    control->Height(height);
    control->TabIndex(tabIndex);
    window->AddControl(name, control);
  }
  // For a Label this non-template overload wins, so in the call above 53 is the height and 2 the
  // Tab index; it forwards them in the template's order.
  void Place(const std::shared_ptr<Label>& label, const char* name, int left, int top, int width,
             int height, int tabIndex) {
    Place<Label>(label, name, left, top, width, tabIndex, height);
  }
};

// Each row of the composed buffer becomes one line, so a find over the result spots text anywhere
// on screen.
std::string Screen(TerminalDisplay& display, int columns = 80, int rows = 24) {
  const ScreenBuffer screen = display.Compose(columns, rows);
  std::string all;
  for (int row = 0; row < screen.Rows(); ++row) all += screen.RowText(row) + "\n";
  return all;
}

// Unlike the HandleNextInput loops, this sets the current display that MsgBox and ShowModal go
// through, then unsets it so no later code reaches a display that is gone.
void RunUntilInputEnds(TerminalDisplay& display) {
  SetCurrentDisplay(&display);
  while (!LoopShouldEnd()) PumpEvents([] { return true; });
  SetCurrentDisplay(nullptr);
}

TEST(TerminalDisplayTest, DrawsMenuBarWindowControlsAndTheFocusedHelpText) {
  TestWindow w;
  PipedKeys keys("");
  TerminalDisplay display(keys.Input(), keys.Output());
  const std::string screen = Screen(display);
  EXPECT_NE(screen.find(" Ablage  Bearbeiten "), std::string::npos) << screen;
  EXPECT_NE(screen.find("Testfenster"), std::string::npos) << screen;
  EXPECT_NE(screen.find("[ Beenden ]"), std::string::npos) << screen;
  EXPECT_NE(screen.find("[< Senden >]"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Girokonto"), std::string::npos) << screen;
  // The multi-line label is wrapped at word boundaries and shown whole.
  EXPECT_NE(screen.find("klicken."), std::string::npos) << screen;
  EXPECT_NE(screen.find("Die Daten müssen aus Valtaro"), std::string::npos) << screen;
  // The focus starts on the first control of the Tab order; it has no help text.
  const ScreenBuffer buffer = display.Compose(80, 24);
  // Row 23 is the last of 24 rows, the help line; the quit button has no help tag, so the general
  // key hint shows.
  EXPECT_NE(buffer.RowText(23).find("Tab: nächstes Feld"), std::string::npos);
}

TEST(TerminalDisplayTest, ATerminalTooSmallShowsTheNoticeInstead) {
  TestWindow w;
  PipedKeys keys("");
  TerminalDisplay display(keys.Input(), keys.Output());
  // One column below the 80 the other tests use, so the window is replaced entirely by the notice.
  const std::string screen = Screen(display, 79, 24);
  EXPECT_NE(screen.find("Das Terminal ist zu klein"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Testfenster"), std::string::npos);
}

TEST(TerminalDisplayTest, TabOrderEnterSpaceAndTheDefaultButton) {
  struct Case {
    std::string keys;
    std::vector<std::string> pressed;
  };
  const std::vector<Case> cases = {
      {"\r", {"btn_quit"}},              // the focus starts on TabIndex 0
      {"\t ", {"btn_save"}},             // Tab to the next, Space presses
      {"\x1b[Z\x1b[Z\r", {"btn_save"}},  // Shift+Tab backwards, wrapping round
      {"\t\t\t\r", {"btn_quit"}},        // the popup and round to the first
      {"\rZz\x1b[A", {"btn_quit"}},      // keys that mean nothing here do nothing
  };
  for (const Case& c : cases) {
    TestWindow w;
    PipedKeys keys(c.keys);
    TerminalDisplay display(keys.Input(), keys.Output());
    // HandleNextInput returns false once the closed pipe reports end of input, so this loop
    // consumes every key.
    while (display.HandleNextInput()) {
    }
    EXPECT_EQ(Events(), c.pressed) << testing::PrintToString(c.keys);
  }
}

// Handlers of the "Senden" button: a window shown modally, which Enter on its "OK" closes, or a
// message box.
void ShowConfirmationWindow(Control& control) {
  RecordEvent(control);
  auto confirmation = New<Window>();
  confirmation->Width(302);
  confirmation->Height(133);
  confirmation->Title("Bestätigung");
  auto ok = New<PushButton>();
  ok->Left(116);
  ok->Top(72);
  ok->Width(69);
  ok->Caption("OK");
  ok->Default(true);
  confirmation->AddControl("pbOK", ok);
  RuntimeAddEventHandler(
      ok, 15, [](Control& button) { button.ParentWindow()->Close(); }, nullptr);
  confirmation->Constructor();
  // Runs until the OK handler closes this window; Enter reaches OK because it is the default
  // button.
  confirmation->ShowModal();
}

void ShowMessageBox(Control& control) {
  RecordEvent(control);
  MsgBox("Zuerst Datei auswählen");
}

// The event is recorded before throwing, so the press shows in Events even though the handler
// breaks off.
void FailPartway(Control& control) {
  RecordEvent(control);
  throw RuntimeException("Senden bei Zeile 5 der Datei abgebrochen");
}

TEST(TerminalDisplayTest, AfterTheWindowThatAPressShowedTheFocusMovesOnToTheNextControl) {
  struct Case {
    std::string keys;
    EventTrampoline handler;
    std::vector<std::string> events;
  };
  // In the second case, Tab and Space send, Enter closes the window, Space opens the list and
  // Enter chooses the unchanged row, which still records pop_konten.
  const std::vector<Case> cases = {
      // Enter sends, Enter closes the window, the next Enter opens the popup's list.
      {"\t\r\r\r", &ShowConfirmationWindow, {"btn_save"}},
      {"\t \r \r", &ShowConfirmationWindow, {"btn_save", "pop_konten"}},
      // Shift+Tab leads back to the button, for a second send on purpose.
      {"\t\r\r\x1b[Z\r\r", &ShowConfirmationWindow, {"btn_save", "btn_save"}},
      // So does the report of a press that broke off: Enter dismisses it, the next Enter opens the
      // popup's list.
      {"\t\r\r\r", &FailPartway, {"btn_save"}},
      // After a message box the focus stays where it was.
      {"\t\r\r\r", &ShowMessageBox, {"btn_save", "btn_save"}},
  };
  for (const Case& c : cases) {
    TestWindow w;
    // Every expected list has one entry per press, so this handler takes the place of the
    // recording one Attach set on save.
    RuntimeAddEventHandler(w.save, 15, c.handler, nullptr);
    PipedKeys keys(c.keys);
    TerminalDisplay display(keys.Input(), keys.Output());
    RunUntilInputEnds(display);
    EXPECT_EQ(Events(), c.events) << testing::PrintToString(c.keys);
  }
}

TEST(TerminalDisplayTest, EnterPressesTheDefaultButtonWhenTheFocusIsOnNoButton) {
  TestWindow w;
  w.quit->Visible(false);
  // With quit hidden and the other two no Tab stops, the focus rests on no button, so Enter can
  // only go to the default.
  w.popup->TabStop(false);
  w.save->TabStop(false);
  PipedKeys keys("\r");
  TerminalDisplay display(keys.Input(), keys.Output());
  while (display.HandleNextInput()) {
  }
  EXPECT_EQ(Events(), std::vector<std::string>{"btn_save"});
}

TEST(TerminalDisplayTest, ThePopupListOpensMovesSelectsOrClosesUnchanged) {
  {
    TestWindow w;
    // Tab twice reaches the popup and Enter opens its list; three Downs from row 0 stop at row 2,
    // the last of three, so Enter chooses index 2.
    PipedKeys keys("\t\t\r\x1b[B\x1b[B\x1b[B\r");
    TerminalDisplay display(keys.Input(), keys.Output());
    while (display.HandleNextInput()) {
    }
    EXPECT_EQ(w.popup->ListIndex(), 2);
    EXPECT_EQ(Events(), std::vector<std::string>{"pop_konten"});
  }
  {
    TestWindow w;
    // Esc must come alone: the end of the input after it shows it is no sequence.
    PipedKeys keys("\t\t \x1b[B\x1b");
    TerminalDisplay display(keys.Input(), keys.Output());
    // Tab, Tab, Space opening the list and one Down; the list then shows Sparkonto.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(display.HandleNextInput());
    EXPECT_NE(Screen(display).find("Sparkonto"), std::string::npos);
    EXPECT_TRUE(display.HandleNextInput());  // Esc closes the list
    EXPECT_EQ(Screen(display).find("Sparkonto"), std::string::npos);
    // Closing with Esc leaves the selection at 0 and records no event.
    EXPECT_EQ(w.popup->ListIndex(), 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(w.window->IsOpen());  // the Esc went to the list, not to the window
  }
}

TEST(TerminalDisplayTest, TheHelpLineShowsTheFocusedControlsHelpTag) {
  TestWindow w;
  PipedKeys keys("\t\t");
  TerminalDisplay display(keys.Input(), keys.Output());
  display.HandleNextInput();
  display.HandleNextInput();
  // rfind at position 0 returns 0 only when the help line begins with the popup's help tag.
  EXPECT_EQ(display.Compose(80, 24).RowText(23).rfind("Hier wird das Konto gewählt.", 0), 0u);
}

TEST(TerminalDisplayTest, EscClosesAWindowWithCloseButtonAndCtrlQQuits) {
  {
    TestWindow w;
    PipedKeys keys("\x1b");
    TerminalDisplay display(keys.Input(), keys.Output());
    RunUntilInputEnds(display);
    // A lone Esc with the focus on a button closed the main window.
    EXPECT_FALSE(w.window->IsOpen());
  }
  {
    TestWindow w;
    PipedKeys keys("\x11");
    TerminalDisplay display(keys.Input(), keys.Output());
    RunUntilInputEnds(display);
    EXPECT_TRUE(QuitRequested());
    // Quitting by key records no press of the quit button.
    EXPECT_TRUE(Events().empty());
  }
}

TEST(TerminalDisplayTest, TheMenuOpensWithF10AndOnlyAnEnabledEntryIsChosen) {
  {
    TestWindow w;
    // Per the comments below: the first key opens the menu on Ablage, then right to Bearbeiten,
    // Enter on Undo, left to Ablage, Enter on Beenden.
    PipedKeys keys("\x1b[21~\x1b[C\r\x1b[D\r");
    TerminalDisplay display(keys.Input(), keys.Output());
    ASSERT_TRUE(display.HandleNextInput());
    EXPECT_NE(Screen(display).find("Strg+Q"), std::string::npos) << Screen(display);
    ASSERT_TRUE(display.HandleNextInput());  // to "Bearbeiten"
    ASSERT_TRUE(display.HandleNextInput());  // "Undo" is not enabled: nothing
    EXPECT_FALSE(QuitRequested());
    EXPECT_NE(Screen(display).find("Undo"), std::string::npos);
    ASSERT_TRUE(display.HandleNextInput());  // back to "Ablage"
    ASSERT_TRUE(display.HandleNextInput());  // "Beenden"
    EXPECT_TRUE(QuitRequested());
  }
  {
    TestWindow w;
    PipedKeys keys("\x1b[21~\x1b\r");
    TerminalDisplay display(keys.Input(), keys.Output());
    // Stops at the first quit request or at end of input, whichever comes first.
    while (display.HandleNextInput() && !QuitRequested()) {
    }
    // Esc closed the menu; the Enter then went to the focused quit button.
    EXPECT_EQ(Events(), std::vector<std::string>{"btn_quit"});
  }
}

TEST(TerminalDisplayTest, AMessageIsDismissedByEnterSpaceEscOrTheEndOfInput) {
  for (const std::string dismiss : {"\r", " ", "\x1b", ""}) {
    TestWindow w;
    // The "x" leaves the message up; with an empty dismissal the final Enter dismisses it instead,
    // so nothing is left to press a button.
    PipedKeys keys("x" + dismiss + "\r");
    TerminalDisplay display(keys.Input(), keys.Output());
    display.ShowMessage("Zuerst Datei auswählen");
    // ShowMessage has consumed keys up to the dismissal without pressing any control.
    EXPECT_TRUE(Events().empty());
    // The focus is where it was: the Enter after the message presses the first button.
    while (display.HandleNextInput()) {
    }
    // One press of the focused quit button by the trailing Enter, none when that Enter was spent
    // on the message.
    EXPECT_EQ(Events().size(), dismiss.empty() ? 0u : 1u);
  }
}

TEST(TerminalDisplayTest, TheMessageBoxWrapsItsTextAndShowsOk) {
  // Painted onto a bare 80 x 24 buffer, without any display or window.
  ScreenBuffer screen(80, 24);
  PaintMessageBox(screen,
                  "Zuerst bitte Ledrino Professional starten und eine Kontenmappe öffnen. Da das "
                  "Programm über AppleScript die Daten sendet, geht dies leider nicht.");
  std::string all;
  for (int row = 0; row < 24; ++row) all += screen.RowText(row) + "\n";
  EXPECT_NE(all.find("Zuerst bitte Ledrino Professional starten"), std::string::npos) << all;
  EXPECT_NE(all.find("nicht."), std::string::npos) << all;
  EXPECT_NE(all.find("[< OK >]"), std::string::npos) << all;
}

class OpenDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder.PathOf("Unterordner"));
    folder.Write("Unterordner/innen.csv", "x");
    // b.csv is written before a.csv, so the expected order below comes from sorting, not from
    // creation.
    folder.Write("b.csv", "x");
    folder.Write("a.csv", "x");
    folder.Write(".versteckt", "x");
  }
  static void Type(OpenDialog& dialog, const std::string& text) {
    // One Char key per byte, which suits the ASCII text these tests type; non-ASCII is given as
    // whole characters through Key::Char.
    for (const char c : text) dialog.HandleKey(Key::Char(static_cast<char32_t>(c)));
  }
  testsupport::TempFolder folder;
};

TEST_F(OpenDialogTest, ListsUpFolderFoldersThenFilesWithoutHiddenOnes) {
  OpenDialog dialog(folder.PathOf(""));
  std::vector<std::string> names;
  for (const auto& entry : dialog.Entries()) names.push_back(entry.name);
  // ".." first, then folders, then files in name order; the dotted file is left out and the input
  // starts empty.
  EXPECT_EQ(names, (std::vector<std::string>{"..", "Unterordner", "a.csv", "b.csv"}));
  EXPECT_TRUE(dialog.Input().empty());
}

TEST_F(OpenDialogTest, EnterOpensTheHighlightedFolderAndChoosesTheHighlightedFile) {
  OpenDialog dialog(folder.PathOf(""));
  // The highlight starts on Unterordner, the entry after "..".
  EXPECT_EQ(dialog.Highlighted(), 1);  // past ".."
  EXPECT_EQ(dialog.HandleKey(Key::Of(KeyCode::Enter)), OpenDialog::Outcome::Open);
  EXPECT_EQ(dialog.Folder(), ResolvePath(folder.PathOf(""), "Unterordner"));
  // Inside Unterordner the highlight again sits after "..", on innen.csv, so Enter chooses it.
  EXPECT_EQ(dialog.HandleKey(Key::Of(KeyCode::Enter)), OpenDialog::Outcome::Chosen);
  EXPECT_EQ(dialog.ChosenPath(), ResolvePath(folder.PathOf(""), "Unterordner/innen.csv"));
  dialog.HandleKey(Key::Of(KeyCode::Up));  // ".." leads back up
  EXPECT_EQ(dialog.HandleKey(Key::Of(KeyCode::Enter)), OpenDialog::Outcome::Open);
  // Resolving "." against the start folder gives that folder itself, showing ".." led back up.
  EXPECT_EQ(dialog.Folder(), ResolvePath(folder.PathOf(""), "."));
}

TEST_F(OpenDialogTest, ATypedPathOpensAFolderOrIsChosenEvenWhenMissing) {
  const std::string base = ResolvePath(folder.PathOf(""), ".");
  struct Case {
    std::string typed;
    OpenDialog::Outcome outcome;
    std::string path;  // the chosen path, or the folder then shown
  };
  // A missing file is still chosen, ".." inside a typed path is resolved away, and an absolute
  // path ignores the shown folder.
  const std::vector<Case> cases = {
      {"a.csv", OpenDialog::Outcome::Chosen, base + "/a.csv"},
      {"fehlt.csv", OpenDialog::Outcome::Chosen, base + "/fehlt.csv"},
      {"Unterordner", OpenDialog::Outcome::Open, base + "/Unterordner"},
      {"Unterordner/../b.csv", OpenDialog::Outcome::Chosen, base + "/b.csv"},
      {base + "/Unterordner/innen.csv", OpenDialog::Outcome::Chosen,
       base + "/Unterordner/innen.csv"},
  };
  for (const Case& c : cases) {
    OpenDialog dialog(base);
    Type(dialog, c.typed);
    EXPECT_EQ(dialog.Input(), c.typed);
    EXPECT_EQ(dialog.HandleKey(Key::Of(KeyCode::Enter)), c.outcome) << c.typed;
    EXPECT_EQ(c.outcome == OpenDialog::Outcome::Chosen ? dialog.ChosenPath() : dialog.Folder(),
              c.path);
  }
}

TEST_F(OpenDialogTest, ATypedPathStartingWithTildeIsTakenFromTheHomeFolder) {
  const std::string home = ResolvePath(folder.PathOf(""), ".");
  const testsupport::TempFolder elsewhere;
  const std::string shown = ResolvePath(elsewhere.PathOf(""), ".");
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  struct Case {
    std::optional<std::string> homeVariable;
    std::string typed;
    OpenDialog::Outcome outcome;
    std::string path;  // the chosen path, or the folder then shown
  };
  // Only "~/" is expanded: "~a.csv" stays a literal name in the shown folder.
  const std::vector<Case> cases = {
      {home, "~/a.csv", OpenDialog::Outcome::Chosen, home + "/a.csv"},
      {home, "~/Unterordner", OpenDialog::Outcome::Open, home + "/Unterordner"},
      {home, "~a.csv", OpenDialog::Outcome::Chosen, shown + "/~a.csv"},
      // Without HOME, as a shell does, the password database's home folder.
      {std::nullopt, "~/fehlt.csv", OpenDialog::Outcome::Chosen,
       ResolvePath(user->pw_dir, "fehlt.csv")},
  };
  // HOME is saved and set back after the loop, so later tests see the environment they started
  // with.
  const char* before = std::getenv("HOME");
  const std::optional<std::string> saved =
      before ? std::optional<std::string>(before) : std::nullopt;
  for (const Case& c : cases) {
    if (c.homeVariable) {
      ::setenv("HOME", c.homeVariable->c_str(), 1);
    } else {
      ::unsetenv("HOME");
    }
    OpenDialog dialog(shown);
    Type(dialog, c.typed);
    EXPECT_EQ(dialog.HandleKey(Key::Of(KeyCode::Enter)), c.outcome) << c.typed;
    EXPECT_EQ(c.outcome == OpenDialog::Outcome::Chosen ? dialog.ChosenPath() : dialog.Folder(),
              c.path);
  }
  if (saved) {
    ::setenv("HOME", saved->c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

TEST_F(OpenDialogTest, BackspaceDeletesWholeCharactersAndEscCancels) {
  OpenDialog dialog(folder.PathOf(""));
  Type(dialog, "ab");
  // ü is two bytes in UTF-8; one Backspace removes both, leaving "ab".
  dialog.HandleKey(Key::Char(U'ü'));
  EXPECT_EQ(dialog.Input(), "abü");
  dialog.HandleKey(Key::Of(KeyCode::Backspace));
  EXPECT_EQ(dialog.Input(), "ab");
  EXPECT_EQ(dialog.HandleKey(Key::Of(KeyCode::Escape)), OpenDialog::Outcome::Cancelled);
}

TEST_F(OpenDialogTest, AFolderThatCannotBeReadKeepsTheDialogWhereItWas) {
  std::filesystem::create_directory(folder.PathOf("zu"));
  std::filesystem::permissions(folder.PathOf("zu"), std::filesystem::perms::none);
  // A root user can read the folder despite its permissions, so the test cannot apply.
  if (::access(folder.PathOf("zu").c_str(), R_OK) == 0) GTEST_SKIP() << "running as root";
  const std::string base = ResolvePath(folder.PathOf(""), ".");
  OpenDialog dialog(base);
  Type(dialog, "zu");
  EXPECT_EQ(dialog.HandleKey(Key::Of(KeyCode::Enter)), OpenDialog::Outcome::Open);
  // The outcome is Open, but the folder stays where it was and an error text is set instead.
  EXPECT_EQ(dialog.Folder(), base);
  EXPECT_NE(dialog.Error().find("lässt sich nicht öffnen"), std::string::npos);
}

TEST_F(OpenDialogTest, ALongNameIsCutOnScreenOnly) {
  const std::string name = std::string(120, 'x') + ".csv";
  folder.Write(name, "x");
  OpenDialog dialog(folder.PathOf(""));
  ScreenBuffer screen(80, 24);
  dialog.Paint(screen);
  std::string all;
  for (int row = 0; row < 24; ++row) all += screen.RowText(row) + "\n";
  EXPECT_NE(all.find("xxx…"), std::string::npos) << all;
  // The full 124-byte name stays in the entries; back() finds it, since a name of x's sorts after
  // a.csv and b.csv.
  EXPECT_EQ(dialog.Entries().back().name, name);
}

TEST(TerminalDisplayChooseFileTest, TypedRelativeNameChosenFromTheWorkingDirectory) {
  TestWindow w;
  testsupport::TempFolder folder;
  folder.Write("export.csv", "x");
  const auto previous = std::filesystem::current_path();
  // ChooseFile resolves the typed relative name against the working directory; that directory is
  // set back before any ASSERT can leave the test early.
  std::filesystem::current_path(folder.PathOf(""));
  std::shared_ptr<FolderItem> chosen;
  {
    PipedKeys keys("export.csv\r");
    TerminalDisplay display(keys.Input(), keys.Output());
    // Each display sits in its own block, so it and its pipe are gone before the next is made.
    chosen = display.ChooseFile("special/any");
  }
  std::shared_ptr<FolderItem> cancelled;
  {
    PipedKeys keys("\x1b");
    TerminalDisplay display(keys.Input(), keys.Output());
    cancelled = display.ChooseFile("special/any");
  }
  std::filesystem::current_path(previous);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Name().ToUTF8(), "export.csv");
  EXPECT_TRUE(chosen->Exists());
  // Esc in the dialog gives no item at all.
  EXPECT_EQ(cancelled, nullptr);
}

}  // namespace
}  // namespace fw::terminal
