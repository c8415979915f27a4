#include "booking/Laden.h"

#include "booking/ExportCheck.h"
#include "booking/Utf8Detection.h"
#include "framework/core/Deref.h"
#include "framework/files/TextInputStream.h"
#include "framework/text/TextFunctions.h"
#include "framework/ui/MsgBox.h"

namespace valtaro {

namespace {

// No line of the file is kept, and none of a file loaded before: the upper bound says so.
void RefuseFile(ImportState& state, const fw::Text& message) {
  fw::List<fw::Text>& zeilen = fw::Deref(state.zeilen);
  zeilen.Resize(-1);
  state.anz_zeilen = zeilen.UBound();
  fw::MsgBox(message);
}

void ReportUnreadable(ImportState& state, const fw::FolderItem& file) {
  RefuseFile(state, "Datei " + file.AbsolutePath() + " kann nicht gelesen werden");
}

// The line as read, in ISO Latin-1, that is the file's own bytes; the byte-order mark that a file
// saved as UTF-8 may begin with is left out, so that its header still names its columns.
fw::Text NextLine(fw::TextInputStream& stream, Utf8Evidence& encoding, bool first) {
  fw::Text line = stream.ReadLine();
  encoding.Add(line.Bytes());
  if (first && encoding.ByteOrderMark()) line.MutableBytes().erase(0, kUtf8ByteOrderMark.size());
  return line;
}

}  // namespace

void Laden(ImportState& state) {
  const fw::FolderItem& file = fw::Deref(state.f);
  if (!file.Exists()) {
    fw::MsgBox("Datei " + file.AbsolutePath() + " ist nicht vorhanden");
    return;
  }
  fw::List<fw::Text>& zeilen = fw::Deref(state.zeilen);
  zeilen.Resize(-1);

  const std::shared_ptr<fw::TextInputStream> stream = file.OpenAsTextFile();
  if (!stream) {
    ReportUnreadable(state, file);
    return;
  }
  stream->SetEncoding(fw::Encodings::ISOLatin1());
  const fw::Text quote = fw::Chr(34);
  const fw::Text nothing;
  Utf8Evidence encoding;
  bool firstLine = true;
  // The end is tested only after a line has been appended: an empty file gives one empty line.
  do {
    zeilen.Append(
        fw::ReplaceAll(fw::RTrim(fw::ConvertEncoding(NextLine(*stream, encoding, firstLine),
                                                     fw::Encodings::MacRoman())),
                       quote, nothing));
    firstLine = false;
  } while (!stream->IsEOF());
  if (stream->ReadFailed()) {
    ReportUnreadable(state, file);
    return;
  }
  if (const auto refusal = ExportRefusal(file.AbsolutePath(), zeilen[0], encoding)) {
    RefuseFile(state, *refusal);
    return;
  }
  state.anz_zeilen = zeilen.UBound();
}

}  // namespace valtaro
