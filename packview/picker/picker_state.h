#pragma once
// The working record of one PickFile call and its entry list.

#include <cstdint>
#include <memory>

#include "platform/pc/counted_string.h"
#include "platform/dos/dos_services.h"
#include "platform/winttt/winttt.h"

using PickerText = CountedString<80>;

// One directory entry, taken from the heap one by one and owned by the list,
// which is doubly linked in the order the search found them.
struct EntryNode {
  CountedString<8> Name;       // before the dot; ".." for the parent
  CountedString<3> Extension;  // after the dot, empty without one
  std::int32_t Size;
  std::uint32_t Stamp;  // DOS packed: time in the low word, date in the high
  std::uint8_t Attributes;
  std::uint16_t Index;  // in the order found, from 1
  EntryNode* Prev;
  EntryNode* Next;
};

struct PickerState {
  PickerText Mask;
  PickerText StartDirectory;  // "C:\" at a root, else without a closing backslash
  PickerText Directory;       // normally ends with a backslash; empty: the current one
  PickerText NameMask;

  EntryNode* Head = nullptr;  // none while the list is empty
  EntryNode* Tail = nullptr;
  std::uint16_t EntryCount = 0;
  bool Forward = true;  // entry 1 is Head; otherwise Tail

  bool ShowLong = false;
  std::uint8_t ColumnsShown = 1;
  std::uint8_t LeftColumn = 0, RightColumn = 0;
  std::uint8_t TopRow = 0, ListTopRow = 0, BottomRow = 0, VisibleRows = 0;
  std::int16_t FirstVisible = 0, LastVisible = 0, Current = 0;

  PickerText PickedName;
  std::uint16_t Code = 0;
  std::unique_ptr<std::uint8_t[]> SavedScreen;
  CursorState SavedCursor{};
  bool NoticeShown = false;  // a folder's notice stands on the screen

  // The search pass at work: its match at hand and its attributes.
  DosSearch Search;
  std::uint8_t SearchAttributes = 0;
};

// The state of the running call.
extern PickerState Pick;
