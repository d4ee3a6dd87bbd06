// The window's keys: every key press the PC has a key for, with the
// modifiers that change it; Ctrl letters as a terminal's control bytes, the
// break key among them; typed text in code page 437.

#include "platform/host/window/window_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/host/pressed_key_text.h"

namespace {

TEST(WindowKeys, EveryNamedKeyIsTheScriptsKeyOfThatName) {
  struct Case {
    SDL_Keycode key;
    unsigned modifiers;
    const char* token;
  };
  // Keypad keys without Num Lock are the navigation keys printed on them, so 7 with Ctrl is
  // Ctrl+Home. Shift with F12 and Ctrl with Up change nothing: the plain key is expected.
  const Case cases[] = {
      {SDLK_RETURN, 0, "Enter"},
      {SDLK_KP_ENTER, 0, "Enter"},
      {SDLK_ESCAPE, 0, "Esc"},
      {SDLK_BACKSPACE, 0, "Backspace"},
      {SDLK_TAB, 0, "Tab"},
      {SDLK_UP, 0, "Up"},
      {SDLK_DOWN, 0, "Down"},
      {SDLK_LEFT, 0, "Left"},
      {SDLK_RIGHT, 0, "Right"},
      {SDLK_HOME, 0, "Home"},
      {SDLK_END, 0, "End"},
      {SDLK_PAGEUP, 0, "PgUp"},
      {SDLK_PAGEDOWN, 0, "PgDn"},
      {SDLK_HOME, KMOD_LCTRL, "Ctrl+Home"},
      {SDLK_END, KMOD_RCTRL, "Ctrl+End"},
      {SDLK_F1, 0, "F1"},
      {SDLK_F2, 0, "F2"},
      {SDLK_F3, 0, "F3"},
      {SDLK_F4, 0, "F4"},
      {SDLK_F5, 0, "F5"},
      {SDLK_F6, 0, "F6"},
      {SDLK_F7, 0, "F7"},
      {SDLK_F8, 0, "F8"},
      {SDLK_F9, 0, "F9"},
      {SDLK_F10, 0, "F10"},
      {SDLK_F11, 0, "F11"},
      {SDLK_F12, KMOD_SHIFT, "F12"},
      {SDLK_UP, KMOD_CTRL, "Up"},
      {SDLK_KP_8, 0, "Up"},
      {SDLK_KP_3, 0, "PgDn"},
      {SDLK_KP_7, KMOD_CTRL, "Ctrl+Home"},
      {SDLK_KP_1, 0, "End"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(KeyOfPress(c.key, c.modifiers)), Scripted(c.token))
        << SDL_GetKeyName(c.key) << " with " << std::hex << c.modifiers;
}

TEST(WindowKeys, KeysWithoutANameGiveThePcsExtendedKeys) {
  struct Case {
    SDL_Keycode key;
    unsigned modifiers;
    // Character and scan code in hex. These keys have no character, so the first byte is 00 and
    // the second tells them apart.
    const char* pc;
  };
  const Case cases[] = {
      {SDLK_TAB, KMOD_LSHIFT, "00 0F"},    {SDLK_INSERT, 0, "00 52"},
      {SDLK_DELETE, 0, "00 53"},           {SDLK_LEFT, KMOD_CTRL, "00 73"},
      {SDLK_RIGHT, KMOD_CTRL, "00 74"},    {SDLK_PAGEUP, KMOD_CTRL, "00 84"},
      {SDLK_PAGEDOWN, KMOD_CTRL, "00 76"}, {SDLK_KP_0, 0, "00 52"},
      {SDLK_KP_PERIOD, 0, "00 53"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(KeyOfPress(c.key, c.modifiers)), c.pc) << SDL_GetKeyName(c.key);
}

TEST(WindowKeys, CtrlLettersAreTheTerminalsControlBytesAndCtrlCIsTheBreakKey) {
  struct Case {
    SDL_Keycode key;
    unsigned modifiers;
    const char* pc;
  };
  // The character is the letter's place in the alphabet: a is 01, z is 1A. H, I, M and the left
  // bracket give the characters of Backspace, Tab, Enter and Esc, and carry those keys' scan codes
  // too (0E, 0F, 1C, 01); the other letters here have 00. Ctrl together with right Alt or the mode
  // key is AltGr, which types text, so even C gives none and no break.
  const Case cases[] = {
      {SDLK_c, KMOD_LCTRL, "break"},
      {SDLK_c, KMOD_RCTRL | KMOD_SHIFT, "break"},
      {SDLK_PAUSE, KMOD_CTRL, "break"},
      {SDLK_PAUSE, 0, "none"},
      {SDLK_a, KMOD_CTRL, "01 00"},
      {SDLK_z, KMOD_CTRL, "1A 00"},
      {SDLK_h, KMOD_CTRL, "08 0E"},
      {SDLK_m, KMOD_CTRL, "0D 1C"},
      {SDLK_i, KMOD_CTRL, "09 0F"},
      {SDLK_LEFTBRACKET, KMOD_CTRL, "1B 01"},
      {SDLK_BACKSLASH, KMOD_CTRL, "1C 00"},
      {SDLK_SPACE, KMOD_CTRL, "00 03"},
      {SDLK_c, KMOD_CTRL | KMOD_RALT, "none"},
      {SDLK_c, KMOD_CTRL | KMOD_MODE, "none"},
      {SDLK_1, KMOD_CTRL, "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(KeyOfPress(c.key, c.modifiers)), c.pc)
        << SDL_GetKeyName(c.key) << " with " << std::hex << c.modifiers;
}

// A typing key arrives twice, as a press and as text. The press must give none, or the character
// would be entered two times. With Num Lock on this holds for the keypad as well: 8 is then a
// digit and not Up.
TEST(WindowKeys, KeysThatTypeTextWaitForTheText) {
  const SDL_Keycode typing[] = {SDLK_a, SDLK_SPACE, SDLK_1, SDLK_KP_8, SDLK_KP_PERIOD, SDLK_LSHIFT};
  for (const SDL_Keycode key : typing) {
    EXPECT_EQ(Describe(KeyOfPress(key, KMOD_NUM)), "none") << SDL_GetKeyName(key);
    EXPECT_EQ(Describe(KeyOfPress(key, KMOD_SHIFT | KMOD_NUM)), "none") << SDL_GetKeyName(key);
  }
  EXPECT_EQ(Describe(KeyOfPress(SDLK_a, KMOD_ALT)), "none") << "Alt with a letter types the letter";
}

TEST(WindowKeys, TypedTextIsCodePage437AndASpaceIsTheSpaceBar) {
  struct Case {
    const char* text;
    // One text may give several keys or none: a character that code page 437 lacks is left out and
    // its neighbours are kept, as with the euro sign between the shade and the sharp s. Only the
    // space comes with a scan code, 39.
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"a", {"61 00"}},
      {"A~", {"41 00", "7E 00"}},
      {" ", {"20 39"}},
      {"\xC3\xA9", {"82 00"}},                                   // é
      {"\xE2\x96\x91\xE2\x82\xAC\xC3\x9F", {"B0 00", "E1 00"}},  // ░, € (none), ß
      {"\xF0\x9F\x98\x80", {}},                                  // an emoji: none
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const KeyStroke key : KeysOfText(c.text))
      got.push_back(Describe({PressedKey::Kind::Key, key}));
    EXPECT_EQ(got, c.keys) << c.text;
  }
}

}  // namespace
