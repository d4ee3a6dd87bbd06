#include "packview/picker/art_listing.h"

namespace {

PickerText Highlight;

}  // namespace

void HighlightOnOpen(const PickerText& fileName) { Highlight = fileName; }

PickerText TakeOpeningHighlight() {
  const PickerText name = Highlight;
  Highlight.Clear();
  return name;
}
