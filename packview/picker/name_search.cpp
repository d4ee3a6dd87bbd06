#include "packview/picker/name_search.h"

#include <string>

#include "packview/picker/entry_list.h"
#include "packview/picker/picker_keys.h"
#include "packview/picker/real_names.h"
#include "packview/shell/art_mode.h"
#include "platform/pc/text_console.h"

namespace {

constexpr std::uint64_t PauseEndingSearch = 1000;  // ms

std::string Typed;
std::uint64_t LastKeyAt = 0;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWith(const std::string& name, const std::string& start) {
  if (name.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i)
    if (Upper(name[i]) != Upper(start[i])) return false;
  return true;
}

// The highlight on entry k, the page moved to it when it is off the page.
void Show(int k) {
  if (k >= Pick.FirstVisible && k <= Pick.LastVisible)
    MoveHighlight(k);
  else
    GoTo(k);
}

}  // namespace

// A search that goes on stays on an entry that still matches, so that
// typing on narrows it (docs/quirks.md).
bool SearchByName(std::uint8_t code) {
  if (!ArtMode() || code <= ' ' || code >= 0x7F || Pick.EntryCount == 0) return false;
  const std::uint64_t now = ClockMs();
  const bool goesOn = !Typed.empty() && now - LastKeyAt < PauseEndingSearch;
  if (!goesOn) Typed.clear();
  Typed += static_cast<char>(code);
  LastKeyAt = now;
  int k = goesOn ? Pick.Current : Pick.Current % Pick.EntryCount + 1;
  const EntryNode* e = EntryAt(k);
  for (int looked = 0; looked < Pick.EntryCount; ++looked) {
    if (StartsWith(RealName(*e), Typed)) {
      if (k != Pick.Current) Show(k);
      return true;
    }
    e = &FollowingEntry(*e);
    k = k % Pick.EntryCount + 1;
  }
  return true;
}

void EndNameSearch() { Typed.clear(); }
