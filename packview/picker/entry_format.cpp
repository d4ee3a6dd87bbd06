/*
 * Builds the text of a list row from its entry node: the padded name alone, or in the long form
 * also the size, the date and time unpacked from the DOS stamp, and the attribute letters.
 */
#include "packview/picker/entry_list.h"
#include "packview/picker/picker_draw.h"
#include "platform/winttt/winttt.h"

namespace {

constexpr int NameWidth = 12;
constexpr int SizeWidth = 8;
constexpr std::string_view MonthNames[] = {"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                           "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};

// The packed DOS stamp, seconds left out.
struct Stamp {
  int year, month, day, hour, minute;
};

// The date is the high word, the time the low one: 0x1A856C40 gives 5 April 1993, 13:34.
Stamp Unpack(std::uint32_t stamp) {
  const std::uint32_t time = stamp & 0xFFFF;
  const std::uint32_t date = stamp >> 16;
  return {static_cast<int>(1980 + (date >> 9)), static_cast<int>(date >> 5 & 15),
          static_cast<int>(date & 31), static_cast<int>(time >> 11), static_cast<int>(time >> 5 & 63)};
}

PickerText TwoDigits(int n, std::uint8_t fill) { return PadLeft(NumberText(n).View(), 2, fill); }

PickerText LongLine(int k) {
  const EntryNode* e = EntryAt(k);
  const Stamp s = Unpack(e->Stamp);
  // Noon stays 12 "a" and midnight is 0 "a" (docs/quirks.md).
  const bool afternoon = s.hour > 12;
  PickerText line = PadRight(EntryFileName(k).View(), NameWidth, ' ');
  line.Append(PadLeft(IsDirectory(e->Attributes) ? "<DIR>" : NumberText(e->Size).View(), SizeWidth, ' ')
                  .View());
  line.Append("    ");
  // The four bits can also hold 0 or 13 to 15; the name is then left out and the rest of the line
  // moves four columns left.
  if (s.month >= 1 && s.month <= 12) line.Append(MonthNames[s.month - 1]);
  line.Append(TwoDigits(s.day, '0').View());
  line.Append(",");
  line.Append(NumberText(s.year).View());
  line.Append("    ");
  // Hour 13 shows as " 1" with "p" after the minutes.
  line.Append(TwoDigits(afternoon ? s.hour - 12 : s.hour, ' ').View());
  line.Append(":");
  line.Append(TwoDigits(s.minute, '0').View());
  line.Append(afternoon ? "p" : "a");
  line.Append("  ");
  line.Append(AttributeLetters(e->Attributes).View());
  return line;
}

}  // namespace

// k counts from 1 in display order and must not pass the last entry, since EntryAt walks the links
// unchecked.
PickerText FormatEntry(int k) {
  if (Pick.ShowLong) return LongLine(k);
  return PadRight(EntryFileName(k).View(), NameWidth, ' ');
}

// A clear bit leaves a blank, so each letter keeps its column: read-only with archive gives "R
// A".
PickerText AttributeLetters(std::uint8_t attributes) {
  PickerText letters;
  letters.Append(attributes & DosReadOnly ? 'R' : ' ');
  letters.Append(attributes & DosHidden ? 'H' : ' ');
  letters.Append(attributes & DosSystem ? 'S' : ' ');
  letters.Append(attributes & DosArchive ? 'A' : ' ');
  return letters;
}
