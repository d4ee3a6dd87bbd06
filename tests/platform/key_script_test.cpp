/*
 * Checks how key scripts are read, from one token up to a whole stream. ParseScriptToken turns a
 * token into a step of keystrokes, mouse action, wait or break. KeyScript cuts text or a stream
 * into tokens and hands out their steps through Next until it reports the end or a malformed
 * token, which BadToken then returns. Preload does that checking ahead of the first step.
 */
#include "platform/host/headless/key_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

namespace {

using Kind = ScriptStep::Kind;

// Flattens the strokes to pairs, which compare with == and are printed readably when an
// expectation fails.
std::vector<std::pair<int, int>> Keys(const ScriptStep& step) {
  std::vector<std::pair<int, int>> keys;
  for (const KeyStroke& key : step.keys) keys.emplace_back(key.character, key.scan);
  return keys;
}

TEST(KeyScript, EveryNamedTokenGivesItsKey) {
  struct Case {
    const char* token;
    int character, scan;
  };
  // A character of 0 marks a key known by its scan code alone, such as the arrows. The key: form
  // takes a character and a scan code in hex, one or two digits each, in either case.
  const Case cases[] = {
      {"Enter", 13, 0x1C},       {"Esc", 27, 0x01},      {"Space", 32, 0x39},
      {"Backspace", 8, 0x0E},    {"Tab", 9, 0x0F},       {"Up", 0, 0x48},
      {"Down", 0, 0x50},         {"Left", 0, 0x4B},      {"Right", 0, 0x4D},
      {"Home", 0, 0x47},         {"End", 0, 0x4F},       {"PgUp", 0, 0x49},
      {"PgDn", 0, 0x51},         {"Ctrl+Home", 0, 0x77}, {"Ctrl+End", 0, 0x75},
      {"F1", 0, 0x3B},           {"F5", 0, 0x3F},        {"F10", 0, 0x44},
      {"F11", 0, 0x85},          {"F12", 0, 0x86},       {"Ctrl+Left", 0, 0x73},
      {"Ctrl+Right", 0, 0x74},   {"key:0:3b", 0, 0x3B},  {"key:FF:01", 255, 1},
      {"key:1A:2c", 0x1A, 0x2C},
  };
  for (const Case& c : cases) {
    ScriptStep step;
    ASSERT_TRUE(ParseScriptToken(c.token, step)) << c.token;
    EXPECT_EQ(step.kind, Kind::Keys);
    EXPECT_EQ(Keys(step), (std::vector<std::pair<int, int>>{{c.character, c.scan}})) << c.token;
  }
}

TEST(KeyScript, TextMouseAndBreakTokens) {
  ScriptStep step;
  // A raw string, so the backslashes reach the parser as written. An escape \x takes two hex
  // digits, and \x00 is a real keystroke that doesn't end the text.
  ASSERT_TRUE(ParseScriptToken(R"("a \"b\" \\ \x00\xfF")", step));
  std::vector<int> bytes;
  for (const KeyStroke& key : step.keys) bytes.push_back(key.character);
  EXPECT_EQ(bytes, (std::vector<int>{'a', ' ', '"', 'b', '"', ' ', '\\', ' ', 0, 255}));
  // Empty quotes are a valid token without keys. The step still holds the strokes from above, so
  // parsing has to replace them, not add to them.
  ASSERT_TRUE(ParseScriptToken("\"\"", step));
  EXPECT_TRUE(step.keys.empty());

  ASSERT_TRUE(ParseScriptToken("mouse:-3,+12", step));
  EXPECT_EQ(step.kind, Kind::MouseMove);
  EXPECT_EQ(step.dx, -3);
  EXPECT_EQ(step.dy, 12);
  ASSERT_TRUE(ParseScriptToken("mouse:left", step));
  EXPECT_EQ(step.kind, Kind::MouseLeft);
  ASSERT_TRUE(ParseScriptToken("mouse:right", step));
  EXPECT_EQ(step.kind, Kind::MouseRight);
  ASSERT_TRUE(ParseScriptToken("mouse:wheelup", step));
  EXPECT_EQ(step.kind, Kind::WheelUp);
  ASSERT_TRUE(ParseScriptToken("mouse:wheeldown", step));
  EXPECT_EQ(step.kind, Kind::WheelDown);
  ASSERT_TRUE(ParseScriptToken("mouse:wheelleft", step));
  EXPECT_EQ(step.kind, Kind::WheelLeft);
  ASSERT_TRUE(ParseScriptToken("mouse:wheelright", step));
  EXPECT_EQ(step.kind, Kind::WheelRight);
  ASSERT_TRUE(ParseScriptToken("wait:0", step));
  EXPECT_EQ(step.kind, Kind::Wait);
  EXPECT_EQ(step.ms, 0u);
  // The longest wait allowed, 24 hours in milliseconds; one more is refused in the next test.
  ASSERT_TRUE(ParseScriptToken("wait:86400000", step));
  EXPECT_EQ(step.ms, MostWaitMs);
  ASSERT_TRUE(ParseScriptToken("Break", step));
  EXPECT_EQ(step.kind, Kind::Break);
}

TEST(KeyScript, MalformedTokensAreRefused) {
  // Names must match in case, as enter and mouse:wheelUp show. Numbers have limits: key:100:1
  // needs three hex digits, and the last wait is too large for an integer and must be refused, not
  // wrapped round. A plus sign is fine for mouse moves but not for waits.
  for (const char* token :
       {"",          "enter",        "F13",           "F0",
        "key:",      "key:1",        "key:1:",        "key::1",
        "key:100:1", "key:g:1",      "key:1:2:3",     "mouse:",
        "mouse:1",   "mouse:1,",     "mouse:,1",      "mouse:1,2,3",
        "mouse:a,b", "mouse:5000,0", "mouse:middle",  "\"",
        "\"a",       "a\"",          "\"\\\"",        "\"\\q\"",
        "\"\\x4\"",  "\"\\xZZ\"",    "\"a\"b\"",      "\"a\"\"",
        "Break!",    "mouse:wheel",  "mouse:wheelUp", "mouse:wheelLeft",
        "Ctrl+left", "wait:",        "wait:-1",       "wait:+1",
        "wait:1.5",  "wait:1s",      "wait:86400001", "wait:99999999999999999999999"}) {
    ScriptStep step;
    EXPECT_FALSE(ParseScriptToken(token, step)) << token;
  }
}

TEST(KeyScript, QuotedTextMayHoldWhiteSpaceAndMustEndAToken) {
  // Blanks inside quotes belong to the token, and an escaped quote doesn't close it, so the third
  // token gives four keys: a, a quote, a blank and b.
  KeyScript script(std::string("  Enter\n\t\"two words\"   \"a\\\" b\"\r\nEsc \"x\"y Tab"));
  ScriptStep step;
  ASSERT_EQ(script.Next(step), KeyScript::Result::Step);
  EXPECT_EQ(Keys(step), (std::vector<std::pair<int, int>>{{13, 0x1C}}));
  ASSERT_EQ(script.Next(step), KeyScript::Result::Step);
  EXPECT_EQ(step.keys.size(), 9u);
  ASSERT_EQ(script.Next(step), KeyScript::Result::Step);
  EXPECT_EQ(step.keys.size(), 4u);
  ASSERT_EQ(script.Next(step), KeyScript::Result::Step);
  // Text directly after a closing quote spoils the token, and BadToken gives it back whole, quotes
  // included.
  EXPECT_EQ(script.Next(step), KeyScript::Result::Malformed);
  EXPECT_EQ(script.BadToken(), "\"x\"y");
}

TEST(KeyScript, PreloadFindsABadTokenBeforeAnyStepIsTaken) {
  // The two good tokens in front don't help: the whole script is refused before a caller has
  // played any of it.
  KeyScript bad(std::string("Enter Esc Nope Tab"));
  EXPECT_FALSE(bad.Preload());
  EXPECT_EQ(bad.BadToken(), "Nope");

  KeyScript good(std::string("Enter \"ab\" Break"));
  ASSERT_TRUE(good.Preload());
  ScriptStep step;
  // Preload checks without using anything up, so Next still begins with Enter.
  EXPECT_EQ(good.Next(step), KeyScript::Result::Step);
  EXPECT_EQ(good.Next(step), KeyScript::Result::Step);
  EXPECT_EQ(good.Next(step), KeyScript::Result::Step);
  EXPECT_EQ(step.kind, Kind::Break);
  EXPECT_EQ(good.Next(step), KeyScript::Result::End);
}

TEST(KeyScript, AStreamIsReadNoFurtherThanTheTokenAskedFor) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  KeyScript script(::fdopen(fds[0], "r"));
  // The write end stays open, so a reader that asked for more than it needs would wait here
  // forever.
  ASSERT_EQ(::write(fds[1], "Up \"a b\"\n", 9), 9);
  ScriptStep step;
  ASSERT_EQ(script.Next(step), KeyScript::Result::Step);
  EXPECT_EQ(Keys(step), (std::vector<std::pair<int, int>>{{0, 0x48}}));
  ASSERT_EQ(script.Next(step), KeyScript::Result::Step) << "a closed quote ends the token at once";
  EXPECT_EQ(step.keys.size(), 3u);
  // No blank follows Down; closing the pipe ends both the token and the script.
  ASSERT_EQ(::write(fds[1], "Down", 4), 4);
  ::close(fds[1]);
  ASSERT_EQ(script.Next(step), KeyScript::Result::Step);
  EXPECT_EQ(Keys(step), (std::vector<std::pair<int, int>>{{0, 0x50}}));
  EXPECT_EQ(script.Next(step), KeyScript::Result::End);
}

}  // namespace
