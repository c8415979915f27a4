#include "booking/ExportCheck.h"

#include <string>

#include "booking/ColumnMapping.h"
#include "booking/ShellQuote.h"

namespace valtaro {

namespace {

fw::Text NotAnExport(const fw::Text& path, MissingColumns missing) {
  fw::Text lacks;
  if (missing.buchungstag) lacks = "keine Spalte „Buchungstag“ oder „Buchungsdatum“";
  if (missing.buchungstag && missing.betrag) lacks += " und ";
  if (missing.betrag) lacks += "keine Spalte „Betrag“";
  return "Datei " + path + " ist kein Export aus Valtaro: ihre Kopfzeile nennt " + lacks +
         ". Aus ihr wird nichts gesendet.";
}

// Converts the file in its place. iconv cannot put the byte-order mark into Latin-1, so a file
// that begins with it loses it first; a character that Latin-1 lacks it writes otherwise ("€" as
// "EUR", or "?"), where it would stop halfway without //TRANSLIT.
std::string ToLatin1Command(const std::string& path, bool byteOrderMark) {
  const std::string file = ShellQuote(path);
  const std::string converted = ShellQuote(path + ".neu");
  const std::string iconv = "iconv -f UTF-8 -t ISO-8859-1//TRANSLIT";
  const std::string pipe =
      byteOrderMark ? "tail -c +4 < " + file + " | " + iconv : iconv + " < " + file;
  return pipe + " > " + converted + " && mv " + converted + " " + file;
}

fw::Text SavedAsUtf8(const fw::Text& path, const Utf8Evidence& encoding) {
  fw::Text message =
      "Datei " + path +
      " ist in UTF-8 gespeichert (wie es ein Editor oder eine Tabellenkalkulation tut), ein "
      "Export aus Valtaro aber in ISO-8859-1 (Latin-1): Namen und Umlaute kämen falsch an. Aus "
      "ihr wird nichts gesendet. Zurückwandeln lässt sie sich zum Beispiel mit:\n" +
      fw::Text(ToLatin1Command(path.ToUTF8(), encoding.ByteOrderMark()));
  if (encoding.BeyondLatin1()) {
    message +=
        "\nSie enthält Zeichen, die es in ISO-8859-1 nicht gibt; der Befehl schreibt sie "
        "um (etwa „€“ als „EUR“) oder setzt „?“ an ihre Stelle.";
  }
  return message;
}

}  // namespace

MissingColumns MissingBookingColumns(const fw::Text& header) {
  const ColumnMapping spalten = MapColumns(header);
  return {.buchungstag = spalten.spalte_buchungstag == 0, .betrag = spalten.spalte_betrag == 0};
}

std::optional<fw::Text> ExportRefusal(const fw::Text& path, const fw::Text& header,
                                      const Utf8Evidence& encoding) {
  // The columns first: a file that is no export at all is not mended by converting it.
  const MissingColumns missing = MissingBookingColumns(header);
  if (missing.Any()) return NotAnExport(path, missing);
  if (encoding.SavedAsUtf8()) return SavedAsUtf8(path, encoding);
  return std::nullopt;
}

}  // namespace valtaro
