/*
 * Builds the German report for a send that broke off: the line where it stopped, which bookings
 * stand in the journal, and what to remove from the file before sending again.
 * WhatStandsInTheJournal and HowToGoOn each branch on whether the failed booking may have gone in,
 * and HowToGoOn also on whether any booking went in. BrokenOffSendMessage joins the two and puts
 * the cause on a line of its own.
 */
#include "booking/SendFailure.h"

#include <string>

namespace valtaro {

namespace {

// Only a count of exactly one takes the singular; 0 and 2 both read as plural.
std::string Bookings(std::int32_t count) {
  return std::to_string(count) +
         (count == 1 ? " Buchung dieses Sendens steht" : " Buchungen dieses Sendens stehen");
}

std::string WhatStandsInTheJournal(const BrokenOffSend& send) {
  if (send.failedBookingMayBeIn) {
    return Bookings(send.booked) +
           " sicher im Journal, die der Zeilen danach nicht; ob die Buchung dieser Zeile darin "
           "steht, ist nicht bekannt, denn das Buchungsscript wurde von außen beendet.";
  }
  return Bookings(send.booked) +
         " im Journal, die Buchung dieser Zeile und die der Zeilen danach nicht.";
}

// hledger and ledger list the bookings by date: only the file itself shows which came last.
std::string HowToGoOn(const BrokenOffSend& send) {
  const std::string line = std::to_string(send.failedLine);
  if (send.failedBookingMayBeIn) {
    const std::string look =
        " Vor einem neuen Senden am Ende der Journaldatei nachsehen, ob sie darin steht";
    if (send.booked == 0) {
      return look + ", und wenn ja, Zeile " + line +
             " aus der Datei entfernen, sonst steht sie doppelt im Journal.";
    }
    return look + "; dann die Zeilen vor Zeile " + line +
           " außer der Kopfzeile aus der Datei entfernen, und Zeile " + line +
           " mit, wenn ihre Buchung darin steht, sonst stehen Buchungen doppelt im Journal.";
  }
  // Nothing booked and the failed booking surely absent leaves nothing to remove, so no advice
  // follows.
  if (send.booked == 0) return "";
  return " Vor einem neuen Senden die Zeilen vor Zeile " + line +
         " außer der Kopfzeile aus der Datei entfernen, sonst stehen ihre Buchungen doppelt im "
         "Journal.";
}

}  // namespace

fw::Text BrokenOffSendMessage(const BrokenOffSend& send, const fw::Text& cause) {
  const std::string message = "Senden bei Zeile " + std::to_string(send.failedLine) +
                              " der Datei abgebrochen: " + WhatStandsInTheJournal(send) +
                              HowToGoOn(send);
  return fw::Text(message + "\nUrsache: ") + cause;
}

}  // namespace valtaro
