# shellcheck shell=sh
# shellcheck disable=SC2154 # the variables come from 168, which reads this file
# What 168 does once it cannot append a booking to the journal: it finds out why, judges what the
# failed append has left, takes this booking's bytes out again where they are all that follows the
# journal's old end, and stops with a German message. 168 reads this file from beside itself only
# when an append has failed, so that a booking that goes in does not parse it; the external
# commands here run on that way out only.
#
# 168 calls stop_after_failed_append CAUSE, which never returns. It expects from 168:
#   journal             the journal's path
#   transaction         the bytes of the append, beginning with a line end
#   kind                what stood under the journal's name before it was opened: plain (a
#                       file), other (no plain file) or new (nothing)
#   journal_open        yes once the journal is open for appending, on descriptor 3
#   first_byte_written  yes once the transaction's first line end went in
#   old_size            the journal's size before this transaction, empty while not known
#   others_meanwhile    yes where another program wrote while old_size was being found
#   stop MESSAGE        prints MESSAGE, naming the booking, on standard error and exits 1
#   bytes_in FILE       prints the number of bytes in FILE, fails when it cannot be read
#   read_offset         sets offset to descriptor 3's offset, fails without /proc

# Whether the journal has grown to the file-size limit (ulimit -f, in blocks of 512 bytes).
reached_size_limit() {
  limit=$(ulimit -f)
  [ "$limit" != unlimited ] && [ -f "$journal" ] || return 1
  reached=$(bytes_in "$journal") || return 1
  [ "$reached" -ge $((limit * 512)) ]
}

# Whether the journal's folder has less room left than the transaction and a block besides.
disk_full() {
  free=$(df -P -k -- "$folder" 2>/dev/null | awk 'NR == 2 { print $4 }')
  case $free in
    '' | *[!0-9]*) return 1 ;;
  esac
  [ "$free" -le $((${#transaction} / 1024 + 4)) ]
}

# Sets cause to why the journal could not be opened or written, as far as the state after the
# failure tells; $1 is the cause when nothing more particular shows.
failure_cause() {
  case $journal in
    */*) folder=${journal%/*} ;;
    *) folder=. ;;
  esac
  folder=${folder:-/}
  if [ ! -d "$folder" ]; then
    cause="der Ordner $folder ist nicht vorhanden"
  elif [ -d "$journal" ]; then
    cause="es ist ein Ordner"
  elif [ -e "$journal" ] && [ ! -w "$journal" ]; then
    cause="keine Schreibberechtigung für die Datei"
  elif [ ! -e "$journal" ] && [ ! -w "$folder" ]; then
    cause="keine Schreibberechtigung im Ordner $folder"
  elif reached_size_limit; then
    cause="die Grenze für die Dateigröße (ulimit -f) von $((limit * 512)) Bytes ist erreicht"
  elif disk_full; then
    cause="auf dem Datenträger ist kein Platz mehr frei"
  else
    cause=$1
  fi
}

# The journal as this script opened it, for the commands that read it back and cut it: through
# the descriptor while there is /proc, so that a journal renamed in the meantime is not mixed up
# with the file that took its name.
opened_journal() {
  if [ -e /proc/self/fd/3 ]; then
    opened=/proc/self/fd/3
  else
    opened=$journal
  fi
}

# Whether the journal's name still leads to the file that this script opened. Without /proc that
# cannot be told, and what follows the old end decides alone.
still_the_opened_file() {
  [ -e /proc/self/fd/3 ] || return 0
  # shellcheck disable=SC3013 # -ef is in POSIX.1-2024 and in every sh that runs this
  [ "$journal" -ef /proc/self/fd/3 ]
}

# Sets current_size to the journal's size now, after_old_end to the bytes after its old end and
# size_after_reading to its size once they are read; fails when the journal cannot be read back.
read_after_old_end() {
  opened_journal
  current_size=$(bytes_in "$opened") || return
  after_old_end=$(tail -c +$((old_size + 1)) -- "$opened" 2>/dev/null && printf x) || return
  after_old_end=${after_old_end%x}
  size_after_reading=$(bytes_in "$opened") || return
}

# Whether what follows the old end of a journal no shorter than before is the start of this
# transaction and nothing else. A NUL byte (which no shell variable holds, so that the text shows
# shorter than the count) is another program's doing.
only_this_booking_after_old_end() {
  [ ${#after_old_end} -eq $((current_size - old_size)) ] || return
  case $transaction in
    "$after_old_end"*) ;;
    *) return 1 ;;
  esac
}

# Sets outcome to what a failed append has left, and changes nothing; offset is read again, empty
# when it cannot be.
#   not_opened             the journal could not be opened for appending
#   nothing_written        not even the first byte went in
#   unknown_old_size       the journal's size before this booking is not known
#   another_file           the journal's name leads to another file by now
#   unreadable             the journal cannot be read back
#   only_this_booking      after the old end stands the start of this transaction, nothing else
#   blank_line_and_others  another program wrote, and of this booking only its first line end
#                          went in
#   part_and_others        another program wrote, and more of this booking went in after the
#                          old end, or may have
#   part_somewhere_and_others
#                          another program wrote, and where a part of this booking may stand is
#                          not known: the journal's old size is unknown, or the journal is shorter
#                          than that by now, or grew shorter while it was read back (the other
#                          program wrote it anew)
#   part_in_replaced_file  another file took the journal's name while it was read back, and a part
#                          of this booking stays in the file that had it (in a journal that was
#                          there before, only where more than this booking follows its old end)
judge_failed_append() {
  read_offset || offset=
  if [ -z "$journal_open" ]; then
    outcome=not_opened
  elif [ -z "$first_byte_written" ]; then
    outcome=nothing_written
  elif [ -z "$old_size" ] && [ -n "$others_meanwhile" ]; then
    outcome=part_somewhere_and_others
  elif [ -z "$old_size" ]; then
    outcome=unknown_old_size
  elif ! still_the_opened_file; then
    outcome=another_file
  elif ! read_after_old_end; then
    outcome=unreadable
  elif [ "$current_size" -lt "$old_size" ] || [ "$size_after_reading" -lt "$current_size" ]; then
    outcome=part_somewhere_and_others
  elif ! still_the_opened_file && { [ "$kind" = new ] || ! only_this_booking_after_old_end; }; then
    outcome=part_in_replaced_file
  elif only_this_booking_after_old_end; then
    outcome=only_this_booking
  elif [ "$offset" = $((old_size + 1)) ]; then
    outcome=blank_line_and_others
  else
    outcome=part_and_others
  fi
}

# Takes this transaction's bytes out of the journal: a journal that this script created is
# removed, any other is cut back to its old size. Another program that appended after the check
# just before would lose its bytes; the two follow each other at once, so that moment is short.
take_back_this_booking() {
  if [ "$kind" = new ] && [ "$old_size" = 0 ]; then
    still_the_opened_file && rm -f -- "$journal"
  else
    opened_journal
    truncate -c -s "$old_size" -- "$opened"
  fi
}

# Stops after a failed append, by what judge_failed_append found: this booking's bytes are taken
# out again where they are all that stands after the old end; otherwise the journal stays as it
# is, so that nothing another program wrote is lost, and the message says what stands at its end.
# $1 is the cause when nothing more particular shows.
stop_after_failed_append() {
  failure_cause "$1"
  judge_failed_append
  not_written="nicht ins Journal $journal geschrieben: $cause."
  partly_written="nicht vollständig ins Journal $journal geschrieben: $cause."
  others="Ein anderes Programm hat zugleich ins Journal geschrieben; damit davon nichts verloren \
geht, bleibt das Journal, wie es ist"
  by_hand="und, was das andere Programm geschrieben hat. Den Teil dieser Buchung bitte von Hand \
entfernen."
  replaced="Unter dem Namen des Journals steht inzwischen eine andere Datei; sie bleibt, wie sie \
ist."
  not_taken_back="$partly_written Das Journal ließ sich nicht auf seinen vorigen \
Stand${old_size:+ von $old_size Bytes} zurücksetzen und endet mit einem Teil dieser Buchung."
  case $outcome in
    not_opened) stop "Journal $journal ist nicht beschreibbar: $cause" ;;
    nothing_written)
      # A journal that the opening created is removed again while it is empty.
      if [ "$kind" = new ] && [ ! -s "$journal" ] && still_the_opened_file; then
        rm -f -- "$journal"
      fi
      stop "$not_written Diese Buchung steht nicht im Journal."
      ;;
    only_this_booking)
      take_back_this_booking 2>/dev/null || stop "$not_taken_back"
      stop "$not_written Diese Buchung steht nicht im Journal."
      ;;
    blank_line_and_others)
      stop "$not_written $others: von dieser Buchung steht nur eine Leerzeile darin, nach Byte \
$old_size."
      ;;
    part_and_others)
      part="ein Teil dieser Buchung"
      [ -n "$offset" ] || part="womöglich ein Teil dieser Buchung"
      stop "$partly_written $others: nach Byte $old_size stehen $part $by_hand"
      ;;
    part_somewhere_and_others)
      stop "$partly_written $others: an seinem Ende stehen womöglich ein Teil dieser Buchung \
$by_hand"
      ;;
    another_file) stop "$not_written $replaced" ;;
    part_in_replaced_file)
      stop "$partly_written $replaced Ein Teil dieser Buchung steht in der Datei, die vorher \
unter diesem Namen stand; bitte ihn dort von Hand entfernen."
      ;;
    unknown_old_size | unreadable) stop "$not_taken_back" ;;
  esac
}
