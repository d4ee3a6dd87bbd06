/*
 * Lists a directory's files and folders through DOS searches, and holds one file name between
 * HighlightOnOpen and the call that takes it. Both lists are turned round by the same ListOrder
 * test, so they run the same way.
 */
#include "packview/picker/art_listing.h"

#include <algorithm>

#include "packview/picker/picker.h"

namespace {

PickerText Highlight;

}  // namespace

// The order N and P at the prompt go through (docs/quirks.md).
std::vector<PickerText> ListedFiles(const PickerText& directory) {
  constexpr std::uint8_t FileBits = 0x27;  // the files' own bits: no directories, no volume
  std::vector<PickerText> files;
  PickerText pattern = directory;
  pattern.Append("*.*");
  DosSearch search;
  // The picker's own mask decides which hidden or system files are found.
  for (DosError e = DosFindFirst(pattern.View(), PickerConfig.AttributeMask & FileBits, search);
       e == DosOk; e = DosFindNext(search))
    if ((search.found.attributes & DosDirectory) == 0) files.push_back(search.found.name);
  if (PickerConfig.ListOrder != 1) std::reverse(files.begin(), files.end());
  return files;
}

std::vector<PickerText> ListedDirectories(const PickerText& directory) {
  std::vector<PickerText> directories;
  PickerText pattern = directory;
  pattern.Append("*.*");
  DosSearch search;
  // A DOS search for directories returns ordinary files too, hence the test on the result. It asks
  // for equality, so a directory with a further attribute bit is left out.
  for (DosError e = DosFindFirst(pattern.View(), DosDirectory, search); e == DosOk;
       e = DosFindNext(search))
    if (search.found.attributes == DosDirectory && search.found.name != "." &&
        search.found.name != "..")
      directories.push_back(search.found.name);
  if (PickerConfig.ListOrder != 1) std::reverse(directories.begin(), directories.end());
  return directories;
}

void HighlightOnOpen(const PickerText& fileName) { Highlight = fileName; }

PickerText TakeOpeningHighlight() {
  const PickerText name = Highlight;
  // Clearing it makes a second call return an empty name until HighlightOnOpen is called again.
  Highlight.Clear();
  return name;
}
