/*
 * Drives the whole program through ProgramRun: the display queue holds button presses, file dialog
 * answers and popup picks, Run() carries them out, and the tests then inspect messages, the
 * bookings handed to the host, log lines and the main window's fields. An export is written into a
 * temporary folder, chosen with btn_datei, paired with an account from pop_konten, and sent with
 * btn_save. A send that is carried out opens a modal confirmation; the checks that come first stop
 * a send with a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "integration/ProgramRun.h"
#include "shell/wBestaetigung.h"
#include "support/TempFolder.h"

namespace integration {
namespace {

// An export file in ISO Latin-1: the header, then one line per booking.
const std::string kHeader =
    "Buchungstag;Wertstellungstag;Betrag;Beg\xFCnstigter/Absender - Name;Kategorie;"
    "Unterkategorie;Verwendungszweckzeile 1";
// Amount -84,00: a negative amount is expected to book from the chosen account to "Unbekannt".
const std::string kStrom = "02.01.2024;03.01.2024;-84,00;Stadtwerke;Wohnen;Strom;Abschlag";
// \xFC is Latin-1; the booking expects it in UTF-8. Amount 2500,5 has one decimal digit and
// becomes 250050.
const std::string kGehalt = "31.01.2024;31.01.2024;2500,5;Firma M\xFCller;Einkommen;;Gehalt";
const std::string kMiete = "01.02.2024;01.02.2024;-700;Vermieter;Wohnen;;Miete";

// Expected fields: both dates, the amount in cents without a sign (-84,00 gives 8400), the from
// and to accounts, the sub-category (or the category when the sub-category is empty, as for
// kGehalt), the name and the purpose line.
const std::vector<std::string> kStromBooking = {
    "02.01.2024", "03.01.2024", "8400", "Sparbuch", "Unbekannt", "Strom", "Stadtwerke", "Abschlag"};
const std::vector<std::string> kGehaltBooking = {"31.01.2024",   "31.01.2024", "250050",
                                                 "Unbekannt",    "Sparbuch",   "Einkommen",
                                                 "Firma Müller", "Gehalt"};

class SendTest : public testing::Test {
 protected:
  // Each line ends in CR LF, and the returned path is the one to answer the file dialog with.
  std::string Export(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return folder_.Write("export.csv", bytes);
  }

  // Keeps every confirmation window that opens.
  void KeepConfirmations(ProgramRun& run) {
    // The handler that ProgramRun already set is chained, so its work still happens. Each
    // confirmation window is then kept by shared_ptr, so its fields can be read after it has
    // closed.
    auto keepMainWindow = run.display.onWindowOpened;
    run.display.onWindowOpened = [this, keepMainWindow](fw::Window& window) {
      keepMainWindow(window);
      if (auto shown = std::dynamic_pointer_cast<valtaro::wBestaetigung::wBestaetigungClass>(
              window.shared_from_this())) {
        confirmations_.push_back(shown);
      }
    };
  }

  testsupport::TempFolder folder_;
  std::vector<std::shared_ptr<valtaro::wBestaetigung::wBestaetigungClass>> confirmations_;
};

TEST_F(SendTest, ChosenFileIsSentForTheChosenAccountAndEachSendIsConfirmedInANewWindow) {
  ProgramRun run;
  KeepConfirmations(run);
  const std::string path = Export({kHeader, kStrom, kGehalt});
  // Row 1 of pop_konten is the account that the bookings expect. The first confirmation is left
  // with pbOK and the second by closing its window.
  run.display.PressButton("Fenster1", "btn_datei")
      .AnswerFile(path)
      .PickPopupRow("Fenster1", "pop_konten", 1)
      .PressButton("Fenster1", "btn_save")
      .PressButton("Bestätigung", "pbOK")
      .PressButton("Fenster1", "btn_save")
      .CloseWindow("Bestätigung")
      .PressButton("Fenster1", "btn_quit");

  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(run.display.Messages().empty());
  // The file dialog was asked for once, with type "special/any".
  EXPECT_EQ(run.display.FileTypeRequests(), std::vector<std::string>{"special/any"});
  EXPECT_EQ(run.mainWindow->StaticText3()->Text().ToUTF8(), "export.csv");
  // Each send hands over both data lines in file order, and the header is never booked.
  EXPECT_EQ(run.Bookings(), (std::vector<std::vector<std::string>>{kStromBooking, kGehaltBooking,
                                                                   kStromBooking, kGehaltBooking}));
  ASSERT_EQ(confirmations_.size(), 2u);
  // Each send opens a new window rather than reusing the first.
  EXPECT_NE(confirmations_[0], confirmations_[1]);
  for (const auto& window : confirmations_) {
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(window->Title().ToUTF8(), "Bestätigung");
    EXPECT_EQ(window->StaticText1()->Text().ToUTF8(), "Script ausgeführt");
    EXPECT_EQ(window->pbOK()->Caption().ToUTF8(), "OK");
    EXPECT_EQ(window->MenuBar(), nullptr);
  }
  // Both ways of leaving the confirmation are logged as a close.
  EXPECT_EQ(run.LogCount("Modal: Bestätigung"), 2u);
  EXPECT_EQ(run.LogCount("Fenster geschlossen: Bestätigung"), 2u);
  // A send changes nothing of the window's state.
  EXPECT_EQ(run.mainWindow->anz_zeilen, 2);
}

// Only a header gives zero bookings, but the send still counts as carried out and is confirmed.
TEST_F(SendTest, AFileWithItsHeaderOnlyHandsOverNothingAndIsStillConfirmed) {
  ProgramRun run;
  run.display.PressButton("Fenster1", "btn_datei")
      .AnswerFile(Export({kHeader}))
      .PressButton("Fenster1", "btn_save")
      .PressButton("Bestätigung", "pbOK");

  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(run.Bookings().empty());
  EXPECT_EQ(run.LogCount("Modal: Bestätigung"), 1u);
}

// The send's three tests, in their order, and the sends they stop.
TEST_F(SendTest, ASendIsStoppedByTheFirstFailingTestWithItsMessage) {
  const std::string account = "Zuerst Kontonamen eingeben!";
  const std::string file = "Zuerst Datei auswählen";
  struct Case {
    const char* name;
    const char* accounts;
    // Queues what the person does before pressing the send button.
    std::function<void(ProgramRun&, const std::string& path)> before;
    std::vector<std::string> messages;
  };
  // ", Giro" gives the account list an empty first row. In the first two cases the account check
  // fails first, even when a file has been chosen.
  const std::vector<Case> cases = {
      {"empty account row and no file",
       ", Giro",
       [](ProgramRun&, const std::string&) {},
       {account}},
      {"empty account row with a file",
       ", Giro",
       [](ProgramRun& r, const std::string& p) {
         r.display.PressButton("Fenster1", "btn_datei").AnswerFile(p);
       },
       {account}},
      {"no file chosen", "Giro", [](ProgramRun&, const std::string&) {}, {file}},
      {"dialog cancelled after a load",
       "Giro",
       [](ProgramRun& r, const std::string& p) {
         r.display.PressButton("Fenster1", "btn_datei").AnswerFile(p);
         r.display.PressButton("Fenster1", "btn_datei").CancelFile();
       },
       {file}},
      {"file deleted after the choice",
       "Giro",
       [](ProgramRun& r, const std::string& p) {
         r.display.PressButton("Fenster1", "btn_datei").AnswerFile(p);
         // Deletes the file when the display reaches input 1, so it exists when it is chosen and
         // is gone later.
         r.display.beforeInput = [p](std::size_t input) {
           if (input == 1) std::filesystem::remove(p);
         };
       },
       {file}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(c.accounts);
    const std::string path = Export({kHeader, kStrom});
    c.before(run, path);
    run.display.PressButton("Fenster1", "btn_save").PressButton("Fenster1", "btn_quit");

    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.display.Messages(), c.messages);
    EXPECT_TRUE(run.Bookings().empty());
    EXPECT_EQ(run.LogCount("Fenster geöffnet: Bestätigung"), 0u);
    // Every queued action, quit included, ran: a stopped send does not stop the program.
    EXPECT_EQ(run.display.PendingActions(), 0u);
  }
}

TEST_F(SendTest, ACancelledDialogKeepsTheLabelAndTheLinesButForgetsTheFile) {
  ProgramRun run;
  run.display.PressButton("Fenster1", "btn_datei")
      .AnswerFile(Export({kHeader, kStrom}))
      .PressButton("Fenster1", "btn_datei")
      .CancelFile();

  EXPECT_EQ(run.Run(), 0);
  auto& window = *run.mainWindow;
  // The cancel clears f, but the label and the one data line (1 for header plus kStrom) stay.
  EXPECT_EQ(window.f, nullptr);
  EXPECT_EQ(window.StaticText3()->Text().ToUTF8(), "export.csv");
  EXPECT_EQ(window.anz_zeilen, 1);
  EXPECT_EQ(window.zeilen->UBound(), 1);
}

// A file that was chosen but whose lines could not be read leaves nothing to send: the send says
// so as for a missing file, and no confirmation claims that anything was sent.
TEST_F(SendTest, AFileWhoseLinesCouldNotBeReadIsNotSentAndNotConfirmed) {
  ProgramRun run;
  // A folder chosen as the file cannot be read as lines, which produces the first message.
  const std::string unreadable = folder_.PathOf("ordner.csv");
  std::filesystem::create_directory(unreadable);
  run.display.PressButton("Fenster1", "btn_datei")
      .AnswerFile(unreadable)
      .PressButton("Fenster1", "btn_save");

  EXPECT_EQ(run.Run(), 0);
  ASSERT_EQ(run.display.Messages().size(), 2u);
  EXPECT_EQ(run.display.Messages()[0], "Datei " + unreadable + " kann nicht gelesen werden");
  EXPECT_EQ(run.display.Messages()[1], "Zuerst Datei auswählen");
  // -1 means no lines were read, in contrast to the 1 or 2 that a readable export gives.
  EXPECT_EQ(run.mainWindow->anz_zeilen, -1);
  EXPECT_TRUE(run.Bookings().empty());
  EXPECT_EQ(run.LogCount("Fenster geöffnet: Bestätigung"), 0u);
}

// A file that must not be sent is refused when it is chosen; the send that follows sends
// nothing, not even the lines of the export chosen before it, and confirms nothing.
TEST_F(SendTest, ARefusedFileIsNeverSent) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"another bank's list",
       "Datum;Empf\xE4nger;Umsatz;Verwendungszweck\n01.02.2024;Miete GmbH;-850,00;Miete Februar\n",
       "ist kein Export aus Valtaro"},
      {"a binary file",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0;\xFF\n\0\x01",
                   15),
       "ist kein Export aus Valtaro"},
      {"an export saved as UTF-8",
       "Buchungstag;Betrag\n01.02.2024;-3,50;B\xC3\xA4"
       "ckerei\n",
       "ist in UTF-8 gespeichert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    // A valid export is chosen first, so the case shows that the refused file also throws away the
    // earlier lines instead of falling back to them.
    run.display.PressButton("Fenster1", "btn_datei")
        .AnswerFile(Export({kHeader, kStrom}))
        .PressButton("Fenster1", "btn_datei")
        .AnswerFile(folder_.Write("fremd.csv", c.bytes))
        .PressButton("Fenster1", "btn_save")
        .PressButton("Fenster1", "btn_quit");

    EXPECT_EQ(run.Run(), 0);
    ASSERT_EQ(run.display.Messages().size(), 2u);
    EXPECT_NE(run.display.Messages()[0].find(c.refusal), std::string::npos);
    EXPECT_EQ(run.display.Messages()[1], "Zuerst Datei auswählen");
    EXPECT_TRUE(run.Bookings().empty());
    EXPECT_EQ(run.LogCount("Fenster geöffnet: Bestätigung"), 0u);
    // The label names the refused file even though it was refused.
    EXPECT_EQ(run.mainWindow->StaticText3()->Text().ToUTF8(), "fremd.csv");
  }
}

// A booking script that fails ends the send: the failure is reported, the lines after it are not
// sent, no confirmation follows, and the program goes on.
// The report says how many bookings of the send went in, so that none is sent twice.
TEST_F(SendTest, AFailingScriptDuringASendIsReportedAndTheProgramGoesOn) {
  ProgramRun run("Sparbuch");
  run.host.FailRun(4);  // run 0 asks for the accounts, run 4 is the fourth booking
  run.display.PressButton("Fenster1", "btn_datei")
      .AnswerFile(Export({kHeader, kStrom, kGehalt, kMiete, kStrom, kGehalt}))
      .PressButton("Fenster1", "btn_save")
      .PressButton("Fenster1", "btn_quit");

  EXPECT_EQ(run.Run(), 0);
  ASSERT_EQ(run.display.Messages().size(), 1u);
  const std::string& report = run.display.Messages()[0];
  EXPECT_EQ(report.rfind("Unbehandelte Ausnahme RuntimeException: Senden bei Zeile 5 der Datei "
                         "abgebrochen: 3 Buchungen dieses Sendens stehen im Journal, ",
                         0),
            0u)
      << report;
  EXPECT_NE(report.find("Script 168 ist fehlgeschlagen"), std::string::npos);
  EXPECT_EQ(run.host.Runs().size(), 5u);
  EXPECT_EQ(run.LogCount("Fenster geöffnet: Bestätigung"), 0u);
  EXPECT_EQ(run.display.PendingActions(), 0u);  // the quit button was still carried out
}

}  // namespace
}  // namespace integration
