/*
 * Turns an errno value into the German text that is shown to a person. A fixed table covers the
 * causes met with files, folders, the terminal and starting a script. Any other number falls back
 * to strerror's text with the number appended.
 */
#include "framework/core/SystemError.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace fw {

namespace {

// The causes that reach a person here: files, folders, the terminal, starting a script.
constexpr std::pair<int, const char*> kGermanTexts[] = {
    {ENOENT, "nicht vorhanden"},
    {EACCES, "keine Berechtigung"},
    {EPERM, "nicht erlaubt"},
    {ENOTDIR, "ein Teil des Pfads ist kein Ordner"},
    {EISDIR, "ist ein Ordner"},
    {ELOOP, "zu viele symbolische Verknüpfungen"},
    {ENAMETOOLONG, "der Name ist zu lang"},
    {EBADF, "nicht geöffnet"},
    {EIO, "Ein-/Ausgabefehler"},
    {ENOSPC, "kein Platz mehr auf dem Gerät"},
    {EDQUOT, "das Kontingent auf dem Gerät ist erschöpft"},
    {EFBIG, "die Datei ist zu groß"},
    {EPIPE, "die Gegenseite ist geschlossen"},
    {ENXIO, "das Gerät ist nicht mehr vorhanden"},
    {ENODEV, "kein solches Gerät"},
    {ENOTTY, "kein Terminal"},
    {ENOMEM, "zu wenig Speicher"},
    {EMFILE, "zu viele offene Dateien im Programm"},
    {ENFILE, "zu viele offene Dateien im System"},
    {EAGAIN, "vorübergehend nicht verfügbar"},
    {EINTR, "durch ein Signal unterbrochen"},
    {EROFS, "das Dateisystem ist nur lesbar"},
    {ETXTBSY, "die Datei ist gerade zum Schreiben geöffnet"},
    {ENOEXEC, "kein ausführbares Format"},
    {E2BIG, "die Argumente sind zu lang"},
};

}  // namespace

std::string SystemErrorText(int error) {
  // A linear scan of the table, in which the first entry with the number wins.
  for (const auto& [number, text] : kGermanTexts)
    if (number == error) return text;
  // The fallback keeps the number itself, so an unlisted cause can still be looked up in whatever
  // language strerror answers.
  return std::string(std::strerror(error)) + " (Fehler " + std::to_string(error) + ")";
}

}  // namespace fw
