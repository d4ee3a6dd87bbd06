#include "platform/host/window/window_keys.h"

#include <span>

#include "platform/host/keys/pc_keys.h"

namespace {

using namespace PcKey;

// A key and the PC key it gives while `held` is down (0: whatever is);
// the first entry that holds wins.
struct NamedKey {
  SDL_Keycode key;
  unsigned held;
  KeyStroke pc;
};

constexpr NamedKey NamedKeys[] = {
    {SDLK_RETURN, 0, Enter},
    {SDLK_KP_ENTER, 0, Enter},
    {SDLK_ESCAPE, 0, Esc},
    {SDLK_BACKSPACE, 0, Backspace},
    {SDLK_TAB, KMOD_SHIFT, ShiftTab},
    {SDLK_TAB, 0, Tab},
    {SDLK_UP, 0, Up},
    {SDLK_DOWN, 0, Down},
    {SDLK_LEFT, KMOD_CTRL, CtrlLeft},
    {SDLK_LEFT, 0, Left},
    {SDLK_RIGHT, KMOD_CTRL, CtrlRight},
    {SDLK_RIGHT, 0, Right},
    {SDLK_HOME, KMOD_CTRL, CtrlHome},
    {SDLK_HOME, 0, Home},
    {SDLK_END, KMOD_CTRL, CtrlEnd},
    {SDLK_END, 0, End},
    {SDLK_PAGEUP, KMOD_CTRL, CtrlPgUp},
    {SDLK_PAGEUP, 0, PgUp},
    {SDLK_PAGEDOWN, KMOD_CTRL, CtrlPgDn},
    {SDLK_PAGEDOWN, 0, PgDn},
    {SDLK_INSERT, 0, Insert},
    {SDLK_DELETE, 0, Delete},
    {SDLK_F1, 0, F1},
    {SDLK_F2, 0, F2},
    {SDLK_F3, 0, F3},
    {SDLK_F4, 0, F4},
    {SDLK_F5, 0, F5},
    {SDLK_F6, 0, F6},
    {SDLK_F7, 0, F7},
    {SDLK_F8, 0, F8},
    {SDLK_F9, 0, F9},
    {SDLK_F10, 0, F10},
    {SDLK_F11, 0, F11},
    {SDLK_F12, 0, F12},
};

// With Num Lock off the keypad's digits move as the cursor keys; with it
// on they type their digits as text.
constexpr NamedKey KeypadKeys[] = {
    {SDLK_KP_8, 0, Up},
    {SDLK_KP_2, 0, Down},
    {SDLK_KP_4, KMOD_CTRL, CtrlLeft},
    {SDLK_KP_4, 0, Left},
    {SDLK_KP_6, KMOD_CTRL, CtrlRight},
    {SDLK_KP_6, 0, Right},
    {SDLK_KP_7, KMOD_CTRL, CtrlHome},
    {SDLK_KP_7, 0, Home},
    {SDLK_KP_1, KMOD_CTRL, CtrlEnd},
    {SDLK_KP_1, 0, End},
    {SDLK_KP_9, KMOD_CTRL, CtrlPgUp},
    {SDLK_KP_9, 0, PgUp},
    {SDLK_KP_3, KMOD_CTRL, CtrlPgDn},
    {SDLK_KP_3, 0, PgDn},
    {SDLK_KP_0, 0, Insert},
    {SDLK_KP_PERIOD, 0, Delete},
};

bool Find(std::span<const NamedKey> table, SDL_Keycode key, unsigned modifiers, KeyStroke& pc) {
  for (const NamedKey& entry : table) {
    if (entry.key == key && (entry.held == 0 || (modifiers & entry.held))) {
      pc = entry.pc;
      return true;
    }
  }
  return false;
}

}  // namespace

PressedKey KeyOfPress(SDL_Keycode key, unsigned modifiers) {
  KeyStroke pc;
  if (Find(NamedKeys, key, modifiers, pc) ||
      (!(modifiers & KMOD_NUM) && Find(KeypadKeys, key, modifiers, pc)))
    return {PressedKey::Kind::Key, pc};
  if (!(modifiers & KMOD_CTRL)) return {PressedKey::Kind::None, {}};
  if (key == SDLK_PAUSE) return {PressedKey::Kind::Break, {}};
  // Ctrl with Alt or AltGr types what the layout puts there, as text; Ctrl
  // with a letter is what a terminal gives for it (docs/quirks.md).
  if (modifiers & (KMOD_ALT | KMOD_MODE)) return {PressedKey::Kind::None, {}};
  return KeyOfControl(static_cast<char32_t>(key));
}
