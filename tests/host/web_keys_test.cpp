// The web page's keys: every key value the browser names that the PC has a
// key for, with the modifiers that change it; Ctrl letters as a terminal's
// control bytes, the break key among them; typed characters in code page
// 437.

#include "platform/host/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/host/pressed_key_text.h"

namespace {

struct Case {
  const char* key;
  unsigned modifiers;
  const char* pc;  // a script token, or the key as "CC SS", "break" or "none"
};

std::string Expected(const Case& c) {
  const std::string pc = c.pc;
  if (pc == "none" || pc == "break" || (pc.size() == 5 && pc[2] == ' ')) return pc;
  return Scripted(c.pc);
}

void Check(std::initializer_list<Case> cases) {
  for (const Case& c : cases)
    EXPECT_EQ(Describe(KeyOfPageKey(c.key, c.modifiers)), Expected(c))
        << c.key << " with " << c.modifiers;
}

TEST(WebKeys, NamedKeysAreTheScriptsKeysOfThoseNames) {
  Check({
      {"Enter", 0, "Enter"},
      {"Escape", 0, "Esc"},
      {"Backspace", 0, "Backspace"},
      {"Tab", 0, "Tab"},
      {"ArrowUp", 0, "Up"},
      {"ArrowDown", PageShift, "Down"},
      {"ArrowLeft", 0, "Left"},
      {"ArrowRight", 0, "Right"},
      {"Home", 0, "Home"},
      {"End", 0, "End"},
      {"PageUp", 0, "PgUp"},
      {"PageDown", 0, "PgDn"},
      {"Home", PageCtrl, "Ctrl+Home"},
      {"End", PageCtrl, "Ctrl+End"},
      {"F1", 0, "F1"},
      {"F10", 0, "F10"},
      {"F11", 0, "F11"},
      {"F12", PageShift, "F12"},
      {"ArrowUp", PageCtrl, "Up"},
      {" ", 0, "Space"},
  });
}

TEST(WebKeys, KeysWithoutANameGiveThePcsExtendedKeys) {
  Check({
      {"Tab", PageShift, "00 0F"},
      {"Insert", 0, "00 52"},
      {"Delete", 0, "00 53"},
      {"ArrowLeft", PageCtrl, "00 73"},
      {"ArrowRight", PageCtrl, "00 74"},
      {"PageUp", PageCtrl, "00 84"},
      {"PageDown", PageCtrl, "00 76"},
  });
}

TEST(WebKeys, CtrlLettersAreTheTerminalsControlBytesAndCtrlCIsTheBreakKey) {
  Check({
      {"c", PageCtrl, "break"},
      {"C", PageCtrl | PageShift, "break"},
      {"Pause", PageCtrl, "break"},
      {"Cancel", PageCtrl, "break"},
      {"Pause", 0, "none"},
      {"a", PageCtrl, "01 00"},
      {"z", PageCtrl, "1A 00"},
      {"h", PageCtrl, "08 0E"},
      {"m", PageCtrl, "0D 1C"},
      {"[", PageCtrl, "1B 01"},
      {"\\", PageCtrl, "1C 00"},
      {" ", PageCtrl, "00 03"},
      {"1", PageCtrl, "none"},
      {"\xC3\xA9", PageCtrl, "none"},
  });
}

TEST(WebKeys, TypingKeysGiveTheirCharacterInCodePage437) {
  Check({
      {"a", 0, "61 00"},
      {"A", PageShift, "41 00"},
      {"~", PageShift, "7E 00"},
      {"a", PageAlt, "61 00"},
      {"@", PageCtrl | PageAlt, "40 00"},  // AltGr, as the browser reports it
      {"\xC3\xA9", 0, "82 00"},            // é
      {"\xE2\x96\x91", 0, "B0 00"},        // ░
      {"\xE2\x82\xAC", 0, "none"},         // €: code page 437 has none
      {"\xF0\x9F\x98\x80", 0, "none"},     // an emoji
  });
}

TEST(WebKeys, KeysThePcLacksGiveNothing) {
  Check({
      {"Shift", PageShift, "none"},
      {"Control", PageCtrl, "none"},
      {"Alt", PageAlt, "none"},
      {"Dead", 0, "none"},
      {"CapsLock", 0, "none"},
      {"Unidentified", 0, "none"},
      {"", 0, "none"},
      {"F13", 0, "none"},
  });
}

}  // namespace
