#pragma once
// The rows a piece scrolls off the top of the screen while it plays, kept
// for the prompt to scroll back through: at most ScrollBackRows, the oldest
// going first once it is full, in memory of the viewer's own rather than
// the DOS memory its screen copies are charged to.

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t ScrollBackRows = 100000;

// Nothing kept, nothing watched.
void StartScrollBack();

// Forgets what was kept and from now on keeps every whole row scrolled off
// the screen's top; but the rows above the cursor as the screen stands now
// are not the piece's, and each goes unkept as long as it scrolls off as
// it stands (docs/quirks.md).
void KeepScrolledRows();
void StopKeepingRows();

std::size_t ScrolledRows();
// Row i of those kept, 0 the oldest: TextColumns cells of character and
// attribute.
const std::uint8_t* ScrolledRow(std::size_t i);
