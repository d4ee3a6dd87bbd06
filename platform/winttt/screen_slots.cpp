/*
 * Keeps numbered copies of the screen's cells and cursor, each charged to the DOS memory budget
 * while it is held. CreateScreen fills a slot and RestoreScreen reads it without emptying it, so
 * one copy can be restored repeatedly.
 */
#include <memory>

#include "platform/dos/dos_services.h"
#include "platform/pc/virtual_pc.h"
#include "platform/winttt/screen_slots.h"
#include "platform/winttt/winttt.h"

namespace {

struct ScreenCopy {
  std::unique_ptr<std::uint8_t[]> cells;
  int cellCount = 0;
  CursorState cursor{};
};

constexpr int SlotCount = 9;

// Element 0 stays unused, so that a slot's number is its index.
ScreenCopy Slots[SlotCount + 1];

ScreenCopy* Slot(int number) {
  return number >= 1 && number <= SlotCount ? &Slots[number] : nullptr;
}

void Empty(ScreenCopy& copy) {
  // cellCount outlives the cells, so this test keeps a second call from returning the same bytes
  // twice.
  if (!copy.cells) return;
  copy.cells.reset();
  DosReturnMemory(copy.cellCount * 2);
}

}  // namespace

// The toolkit starts on a fresh machine, whose budget knows nothing of the
// copies of an earlier start.
void StartScreenSlots() {
  for (ScreenCopy& copy : Slots) copy = ScreenCopy{};
}

void CreateScreen(int number) {
  ScreenCopy* copy = Slot(number);
  if (!copy) return;
  // The old copy goes first, so its bytes can pay for the new one; if the budget still refuses,
  // the slot stays empty.
  Empty(*copy);
  const int cells = ScreenRows * TextColumns;
  if (!DosTakeMemory(cells * 2)) return;
  copy->cells = std::make_unique<std::uint8_t[]>(cells * 2);
  copy->cellCount = cells;
  CopyFromScreen(copy->cells.get(), cells);
  copy->cursor = GetCursorState();
}

void RestoreScreen(int number) {
  const ScreenCopy* copy = Slot(number);
  if (!copy || !copy->cells) return;
  CopyToScreen(copy->cells.get(), copy->cellCount);
  PlaceCursor(copy->cursor.column, copy->cursor.row);
  SetCursorShape(copy->cursor.startLine, copy->cursor.endLine);
}
