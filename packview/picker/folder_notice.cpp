/*
 * Tests a folder before it is entered, first by the length of its path and then by a trial search,
 * and gives the reason for a refusal as text. That text goes on one screen row, which is later
 * redrawn from the picker's saved screen, so a notice must be cleared before that copy is freed.
 * The switch is only stored here; WhyNotEntered does not consult it.
 */
#include "packview/picker/folder_notice.h"

#include <algorithm>
#include <string>

#include "packview/picker/entry_list.h"
#include "platform/pc/virtual_pc.h"
#include "platform/winttt/winttt.h"

namespace {

constexpr std::uint8_t NoticeAttribute = 0x07;
constexpr std::string_view TooDeep =
    "Not entered: the folder lies deeper than the 80 characters a path holds.";
constexpr std::string_view Unreadable = "Not entered: the folder cannot be read.";
// The passes search Directory with "*.*" or the name mask appended.
constexpr std::size_t DirectoryPattern = 3;

bool Checked = false;

int NoticeRow() { return ScreenRows - 1; }

}  // namespace

void CheckFolders(bool on) { Checked = on; }

bool FoldersChecked() { return Checked; }

// A folder that cannot be listed would leave an empty list, which ends the
// picker, or one cut short at the path's capacity (docs/quirks.md).
std::string_view WhyNotEntered(const PickerText& name) {
  if (name != "..") {
    // The 1 is the closing backslash: a Directory of 70 and a name of 8 give 79, and "*.*" makes
    // 82, over 80.
    const std::size_t length = Pick.Directory.Length() + name.Length() + 1;
    if (length + std::max(DirectoryPattern, Pick.NameMask.Length()) > PickerText::capacity)
      return TooDeep;
  }
  const PickerText directory =
      name == ".." ? ParentDirectory(Pick.Directory) : SubdirectoryPath(name);
  PickerText pattern = directory;
  pattern.Append("*.*");
  DosSearch search;
  const DosError error = DosFindFirst(pattern.View(), DosDirectory, search);
  // No match still means the folder could be read.
  return error == DosOk || error == DosNoMoreFiles ? std::string_view{} : Unreadable;
}

void ShowFolderNotice(std::string_view why) {
  std::string line(why.substr(0, TextColumns));
  line.resize(TextColumns, ' ');
  WriteAt(1, NoticeRow(), NoticeAttribute, line);
  Pick.NoticeShown = true;
}

void ClearFolderNotice() {
  if (!Pick.NoticeShown) return;
  Pick.NoticeShown = false;
  // Cells are character, then attribute; on 25 rows of 80, row 24 starts at byte 23 * 160 = 3680.
  const std::uint8_t* row = Pick.SavedScreen.get() + (NoticeRow() - 1) * TextColumns * 2;
  for (int column = 1; column <= TextColumns; ++column, row += 2)
    WriteAt(column, NoticeRow(), row[1], std::string_view(reinterpret_cast<const char*>(row), 1));
}
