#include "platform/host/web/web_keys.h"

#include <vector>

#include "platform/host/keys/pc_keys.h"

namespace {

using namespace PcKey;

// A key value and the PC key it gives while `held` is down (0: whatever
// is); the first entry that holds wins. The keypad's keys come as these
// names with Num Lock off and as their digits with it on.
struct NamedKey {
  std::string_view name;
  unsigned held;
  KeyStroke pc;
};

constexpr NamedKey NamedKeys[] = {
    {"Enter", 0, Enter},
    {"Escape", 0, Esc},
    {"Backspace", 0, Backspace},
    {"Tab", PageShift, ShiftTab},
    {"Tab", 0, Tab},
    {"ArrowUp", 0, Up},
    {"ArrowDown", 0, Down},
    {"ArrowLeft", PageCtrl, CtrlLeft},
    {"ArrowLeft", 0, Left},
    {"ArrowRight", PageCtrl, CtrlRight},
    {"ArrowRight", 0, Right},
    {"Home", PageCtrl, CtrlHome},
    {"Home", 0, Home},
    {"End", PageCtrl, CtrlEnd},
    {"End", 0, End},
    {"PageUp", PageCtrl, CtrlPgUp},
    {"PageUp", 0, PgUp},
    {"PageDown", PageCtrl, CtrlPgDn},
    {"PageDown", 0, PgDn},
    {"Insert", 0, Insert},
    {"Delete", 0, Delete},
    {"F1", 0, F1},
    {"F2", 0, F2},
    {"F3", 0, F3},
    {"F4", 0, F4},
    {"F5", 0, F5},
    {"F6", 0, F6},
    {"F7", 0, F7},
    {"F8", 0, F8},
    {"F9", 0, F9},
    {"F10", 0, F10},
    {"F11", 0, F11},
    {"F12", 0, F12},
};

// A typing key's value is the one character it types; a name has more.
bool OneCharacter(std::string_view key) {
  int leads = 0;
  for (const char c : key) leads += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return leads == 1;
}

}  // namespace

// The window's keys, as a terminal gives them (docs/quirks.md).
PressedKey KeyOfPageKey(std::string_view key, unsigned modifiers) {
  for (const NamedKey& entry : NamedKeys)
    if (entry.name == key && (entry.held == 0 || (modifiers & entry.held)))
      return {PressedKey::Kind::Key, entry.pc};
  const bool control = (modifiers & PageCtrl) && !(modifiers & PageAlt);
  if (control && (key == "Pause" || key == "Cancel")) return {PressedKey::Kind::Break, {}};
  if (!OneCharacter(key)) return {PressedKey::Kind::None, {}};
  // Ctrl with Alt (AltGr, to the browser) types what the layout puts there.
  if (control) {
    const char c = key[0] >= 'A' && key[0] <= 'Z' ? static_cast<char>(key[0] - 'A' + 'a') : key[0];
    return KeyOfControl(static_cast<unsigned char>(c));
  }
  const std::vector<KeyStroke> keys = KeysOfText(key);
  if (keys.size() != 1) return {PressedKey::Kind::None, {}};
  return {PressedKey::Kind::Key, keys[0]};
}
