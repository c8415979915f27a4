#include "booking/SendFailure.h"

#include <string>

namespace valtaro {

fw::Text BrokenOffSendMessage(std::int32_t failedLine, std::int32_t booked, const fw::Text& cause) {
  const std::string line = std::to_string(failedLine);
  std::string message =
      "Senden bei Zeile " + line + " der Datei abgebrochen: " + std::to_string(booked) +
      (booked == 1 ? " Buchung dieses Sendens steht" : " Buchungen dieses Sendens stehen") +
      " im Journal, die Buchung dieser Zeile und die der Zeilen danach nicht.";
  if (booked > 0) {
    message += " Vor einem neuen Senden die Zeilen vor Zeile " + line +
               " außer der Kopfzeile aus der Datei entfernen, sonst stehen ihre Buchungen doppelt "
               "im Journal.";
  }
  return fw::Text(message + "\nUrsache: ") + cause;
}

}  // namespace valtaro
