# shellcheck shell=sh
# shellcheck disable=SC2034 # the variables are for the scripts that read this file
# Where the journal is, read into 168 and 169 from beside them, so that both book into and list
# the same file: the file named by LEDGER_FILE, else ~/.hledger.journal.

# What both say, after their own prefix, where neither variable names a journal.
no_journal="weder LEDGER_FILE noch HOME ist gesetzt, das Journal ist nicht zu finden"

# Sets journal to the journal's path; fails when there is none to name.
find_journal() {
  if [ -n "${LEDGER_FILE:-}" ]; then
    journal=$LEDGER_FILE
  elif [ -n "${HOME:-}" ]; then
    journal=$HOME/.hledger.journal
  else
    return 1
  fi
}
