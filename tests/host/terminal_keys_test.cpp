// The terminal key decoder: its tables, what each common terminal sends for
// the PC's keys, and the bytes around them (ESC alone, UTF-8, the mouse,
// sequences in pieces).

#include "platform/host/keys/terminal_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Decoded inputs written out, one per element: "key CC SS", "break",
// "left 10 5", "right 3 4", "move 11 5".
// nowMs: when the decoder is asked, the bytes having been fed at 0.
std::vector<std::string> Describe(KeyDecoder& decoder, std::uint64_t nowMs = 0) {
  std::vector<std::string> out;
  TerminalInput input;
  while (decoder.Next(input, nowMs)) {
    char text[32];
    switch (input.kind) {
      case TerminalInput::Kind::Key:
        std::snprintf(text, sizeof text, "key %02X %02X", input.key.character, input.key.scan);
        break;
      case TerminalInput::Kind::Break:
        std::snprintf(text, sizeof text, "break");
        break;
      case TerminalInput::Kind::Mouse: {
        const char* action = input.mouse.action == MouseReport::Action::LeftPress    ? "left"
                             : input.mouse.action == MouseReport::Action::RightPress ? "right"
                             : input.mouse.action == MouseReport::Action::WheelUp    ? "wheelup"
                             : input.mouse.action == MouseReport::Action::WheelDown  ? "wheeldown"
                             : input.mouse.action == MouseReport::Action::WheelLeft  ? "wheelleft"
                             : input.mouse.action == MouseReport::Action::WheelRight ? "wheelright"
                                                                                     : "move";
        std::snprintf(text, sizeof text, "%s %d %d", action, input.mouse.column, input.mouse.row);
        break;
      }
    }
    out.push_back(text);
  }
  return out;
}

std::vector<std::string> Decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  return Describe(decoder);
}

std::string Key(int character, int scan) {
  char text[16];
  std::snprintf(text, sizeof text, "key %02X %02X", character, scan);
  return text;
}

TEST(TerminalKeyTables, EachSequenceIsOneKeyWholeOrInPieces) {
  std::set<std::string_view> seen;
  for (const KeySequence& entry : EscapeSequenceTable()) {
    SCOPED_TRACE(testing::PrintToString(std::string(entry.bytes)));
    EXPECT_TRUE(seen.insert(entry.bytes).second) << "listed twice";
    ASSERT_EQ(entry.bytes[0], '\x1b');
    EXPECT_EQ(entry.key.character, 0) << "every such key is an extended key";
    const std::string expected = Key(entry.key.character, entry.key.scan);
    EXPECT_EQ(Decode(entry.bytes), std::vector<std::string>{expected});

    KeyDecoder decoder;
    std::vector<std::string> pieces;
    for (char byte : entry.bytes) {
      decoder.Feed(std::string_view(&byte, 1));
      for (const std::string& got : Describe(decoder)) pieces.push_back(got);
    }
    EXPECT_EQ(pieces, std::vector<std::string>{expected});
    EXPECT_FALSE(decoder.Pending());
  }
  for (const KeySequence& entry : SingleByteKeyTable()) {
    ASSERT_EQ(entry.bytes.size(), 1u);
    if (entry.bytes[0] == '\x1b') continue;  // waits for what may follow; below
    EXPECT_EQ(Decode(entry.bytes),
              std::vector<std::string>{Key(entry.key.character, entry.key.scan)});
  }
}

// What each terminal sends for the PC's keys, as their manuals and
// terminfo entries give them.
struct TerminalKey {
  const char* key;
  KeyStroke pc;
  std::vector<std::string>
      sent;  // xterm, VTE, Konsole, rxvt, Linux console, tmux (duplicates folded)
};

const TerminalKey TerminalKeys[] = {
    {"Up", {0, 0x48}, {"\x1b[A", "\x1bOA"}},
    {"Down", {0, 0x50}, {"\x1b[B", "\x1bOB"}},
    {"Right", {0, 0x4D}, {"\x1b[C", "\x1bOC"}},
    {"Left", {0, 0x4B}, {"\x1b[D", "\x1bOD"}},
    {"Home", {0, 0x47}, {"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~"}},
    {"End", {0, 0x4F}, {"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~"}},
    {"PgUp", {0, 0x49}, {"\x1b[5~"}},
    {"PgDn", {0, 0x51}, {"\x1b[6~"}},
    {"Insert", {0, 0x52}, {"\x1b[2~"}},
    {"Delete", {0, 0x53}, {"\x1b[3~"}},
    {"Ctrl+Home", {0, 0x77}, {"\x1b[1;5H", "\x1b[7^"}},
    {"Ctrl+End", {0, 0x75}, {"\x1b[1;5F", "\x1b[8^"}},
    {"F1", {0, 0x3B}, {"\x1bOP", "\x1b[11~", "\x1b[[A"}},
    {"F2", {0, 0x3C}, {"\x1bOQ", "\x1b[12~", "\x1b[[B"}},
    {"F3", {0, 0x3D}, {"\x1bOR", "\x1b[13~", "\x1b[[C"}},
    {"F4", {0, 0x3E}, {"\x1bOS", "\x1b[14~", "\x1b[[D"}},
    {"F5", {0, 0x3F}, {"\x1b[15~", "\x1b[[E"}},
    {"F6", {0, 0x40}, {"\x1b[17~"}},
    {"F7", {0, 0x41}, {"\x1b[18~"}},
    {"F8", {0, 0x42}, {"\x1b[19~"}},
    {"F9", {0, 0x43}, {"\x1b[20~"}},
    {"F10", {0, 0x44}, {"\x1b[21~"}},
    {"F11", {0, 0x85}, {"\x1b[23~"}},
    {"F12", {0, 0x86}, {"\x1b[24~"}},
    {"Enter", {13, 0x1C}, {"\r"}},
    {"Tab", {9, 0x0F}, {"\t"}},
    {"Backspace", {8, 0x0E}, {"\x7f", "\b"}},
    {"Space", {32, 0x39}, {" "}},
};

TEST(TerminalKeys, EveryCommonTerminalsKeysBecomeThePcs) {
  for (const TerminalKey& key : TerminalKeys) {
    for (const std::string& bytes : key.sent) {
      EXPECT_EQ(Decode(bytes), std::vector<std::string>{Key(key.pc.character, key.pc.scan)})
          << key.key << " as " << testing::PrintToString(bytes);
    }
  }
}

TEST(TerminalKeys, TypedBytesAreTheirOwnCharactersAndCtrlCIsTheBreak) {
  EXPECT_EQ(Decode("aZ~\x01\n"), (std::vector<std::string>{Key('a', 0), Key('Z', 0), Key('~', 0),
                                                           Key(1, 0), Key(10, 0)}));
  EXPECT_EQ(Decode("x\x03y"), (std::vector<std::string>{Key('x', 0), "break", Key('y', 0)}));
}

TEST(TerminalKeys, ALoneEscWaitsForWhatMayFollowThenIsTheEscKey) {
  const std::string esc = Key(27, 0x01);
  struct Case {
    const char* bytes;
    std::vector<std::string> now;    // before the delay
    std::vector<std::string> after;  // once it has passed with nothing more
  };
  const Case cases[] = {
      {"\x1b", {}, {esc}},
      {"\x1b[", {}, {esc, Key('[', 0)}},
      {"\x1bO", {}, {esc, Key('O', 0)}},
      {"\x1b[1;5", {}, {esc, Key('[', 0), Key('1', 0), Key(';', 0), Key('5', 0)}},
      {"\x1bx", {esc, Key('x', 0)}, {}},        // no sequence starts so: at once
      {"\x1b\x1b[A", {esc, Key(0, 0x48)}, {}},  // Alt+Up in some terminals
      {"q\x1b", {Key('q', 0)}, {esc}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.Feed(c.bytes);
    EXPECT_EQ(Describe(decoder), c.now) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(decoder.Pending(), !c.after.empty());
    EXPECT_TRUE(Describe(decoder, KeyWaitMs - 1).empty()) << "not yet";
    EXPECT_EQ(Describe(decoder, KeyWaitMs), c.after)
        << testing::PrintToString(std::string(c.bytes));
    EXPECT_FALSE(decoder.Pending());
  }
  // The rest of a sequence arriving later still makes the key.
  KeyDecoder decoder;
  decoder.Feed("\x1b[1;");
  EXPECT_TRUE(Describe(decoder).empty());
  decoder.Feed("5Hz");
  EXPECT_EQ(Describe(decoder), (std::vector<std::string>{Key(0, 0x77), Key('z', 0)}));
}

TEST(TerminalKeys, SequencesForKeysThePcLacksAreDroppedWhole) {
  // Shift+F5, a device attribute report, a focus report, and the markers
  // around pasted text, whose inside arrives as keys.
  EXPECT_EQ(Decode("\x1b[15;2~a\x1b[?62;22c\x1b[Ib\x1b[200~hi\r\x1b[201~\x1bOxc"),
            (std::vector<std::string>{Key('a', 0), Key('b', 0), Key('h', 0), Key('i', 0),
                                      Key(13, 0x1C), Key('c', 0)}));
}

TEST(TerminalKeys, StringsTheTerminalSendsAreDroppedWhole) {
  // A palette answer come late, ended by ST, and a colour answer ended by BEL.
  EXPECT_EQ(Decode("a\x1b]4;0;rgb:cdcd/0000/0000\x1b\\b\x1b]11;rgb:0/0/0\ac"),
            (std::vector<std::string>{Key('a', 0), Key('b', 0), Key('c', 0)}));
  KeyDecoder decoder;
  decoder.Feed("\x1b]4;0;rgb:cd");
  EXPECT_TRUE(Describe(decoder).empty()) << "the rest of the string is waited for";
  decoder.Feed("cd/0000/0000\x1b");
  EXPECT_TRUE(Describe(decoder).empty());
  decoder.Feed("\\x");
  EXPECT_EQ(Describe(decoder), (std::vector<std::string>{Key('x', 0)}));
}

// What the terminal sends unasked for (a late answer, in pieces, or one
// that never ends) is held past the Esc key's wait, up to a second or 4 KiB,
// and then dropped whole: never keys. Esc pressed alone is still the key.
TEST(TerminalKeys, AStringInPiecesIsHeldAndNeverBecomesKeys) {
  const std::string esc = Key(27, 0x01);
  struct Case {
    const char* what;
    std::string first, second;          // fed at 0 and at 200 ms
    std::vector<std::string> expected;  // everything, by 1200 ms
  };
  const Case cases[] = {
      {"device attributes in two pieces", "\x1b[?6", "2;22cx", {Key('x', 0)}},
      {"a palette answer in two pieces", "\x1b]4;0;rgb:cd", "cd/0000/0000\x07x", {Key('x', 0)}},
      {"a device control string", "\x1bP1$r0", "m\x1b\\x", {Key('x', 0)}},
      {"a palette answer that never ends", "\x1b]4;0;rgb:cdcd", "/0000", {}},
      {"a report cut by a key", "\x1b[?62;", "\x1bOA", {Key(0, 0x48)}},
      {"a string ended by the next sequence",
       "\x1b]11;rgb:0/0/0",
       "\x1b[Bx",
       {Key(0, 0x50), Key('x', 0)}},
      {"Esc alone", "\x1b", "", {esc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyDecoder decoder;
    decoder.Feed(c.first, 0);
    std::vector<std::string> got = Describe(decoder, 100);
    decoder.Feed(c.second, 200);
    for (std::uint64_t ms : {200u, 240u, 999u, 1200u})
      for (const std::string& input : Describe(decoder, ms)) got.push_back(input);
    EXPECT_EQ(got, c.expected);
    EXPECT_FALSE(decoder.Pending());
  }
  // Held from its start, not from its last piece: a second, then dropped.
  KeyDecoder decoder;
  decoder.Feed("\x1b]4;0;", 0);
  EXPECT_TRUE(Describe(decoder, 0).empty());
  decoder.Feed("rgb", 900);
  EXPECT_EQ(decoder.Deadline(), StringWaitMs);
  EXPECT_TRUE(Describe(decoder, StringWaitMs - 1).empty());
  EXPECT_TRUE(decoder.Pending());
  EXPECT_TRUE(Describe(decoder, StringWaitMs).empty());
  EXPECT_FALSE(decoder.Pending());
  decoder.Feed("y", 1001);
  EXPECT_EQ(Describe(decoder, 1001), (std::vector<std::string>{Key('y', 0)}));
}

TEST(TerminalKeys, AStringPastItsBoundIsCutThereWhateverItsPieces) {
  const std::string text = "\x1b]" + std::string(MostStringBytes - 2, 'a') + "bc\x07";
  const std::vector<std::string> after = {Key('b', 0), Key('c', 0), Key(7, 0)};
  EXPECT_EQ(Decode(text), after);
  KeyDecoder decoder;
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < text.size(); at += 1000) {
    decoder.Feed(std::string_view(text).substr(at, 1000));
    for (const std::string& got : Describe(decoder)) pieces.push_back(got);
  }
  EXPECT_EQ(pieces, after);
}

TEST(TerminalKeys, TypedCharactersBecomeTheirCodePage437Byte) {
  struct Case {
    const char* utf8;
    int byte;  // -1: code page 437 lacks it, dropped
  };
  const Case cases[] = {
      {"\u00e9", 0x82}, {"\u00c7", 0x80}, {"\u2591", 0xB0}, {"\u2588", 0xDB}, {"\u03c0", 0xE3},
      {"\u263a", 0x01}, {"\u2302", 0x7F}, {"\u00a0", 0xFF}, {"\u20ac", -1},   {"\U0001F600", -1},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> expected =
        c.byte < 0 ? std::vector<std::string>{} : std::vector<std::string>{Key(c.byte, 0)};
    EXPECT_EQ(Decode(c.utf8), expected) << c.utf8;
    // Split after each byte: the same.
    KeyDecoder decoder;
    std::vector<std::string> pieces;
    for (const char* p = c.utf8; *p; ++p) {
      decoder.Feed(std::string_view(p, 1));
      for (const std::string& got : Describe(decoder)) pieces.push_back(got);
    }
    EXPECT_EQ(pieces, expected) << c.utf8;
  }
  // Broken UTF-8 is dropped and what follows it still counts.
  EXPECT_EQ(Decode("\xff"
                   "a\x80"
                   "b\xc3(\xe2\x96"),
            (std::vector<std::string>{Key('a', 0), Key('b', 0), Key('(', 0)}));
  KeyDecoder cut;
  cut.Feed("\xe2\x96");
  EXPECT_TRUE(Describe(cut).empty());
  EXPECT_TRUE(cut.Pending());
  EXPECT_TRUE(Describe(cut, KeyWaitMs).empty()) << "a character that never completes is dropped";
  EXPECT_FALSE(cut.Pending());
}

TEST(TerminalKeys, MouseReportsGivePositionAndButtonPresses) {
  struct Case {
    const char* bytes;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"\x1b[<0;10;5M", {"left 10 5"}},
      {"\x1b[<2;3;4M", {"right 3 4"}},
      {"\x1b[<16;1;2M", {"left 1 2"}},   // with Ctrl held
      {"\x1b[<0;10;5m", {"move 10 5"}},  // a release only tells where
      {"\x1b[<1;7;8M", {"move 7 8"}},    // the middle button
      {"\x1b[<35;80;25M", {"move 80 25"}},
      {"\x1b[<32;12;6M", {"move 12 6"}},   // moved with the left button down
      {"\x1b[<64;2;3M", {"wheelup 2 3"}},  // the wheel, a notch each way
      {"\x1b[<65;4;5M", {"wheeldown 4 5"}},
      {"\x1b[<80;4;5M", {"wheelup 4 5"}},    // with Ctrl held
      {"\x1b[<64;2;3m", {"move 2 3"}},       // no release is a turn
      {"\x1b[<66;2;3M", {"wheelleft 2 3"}},  // the horizontal wheel, a notch each way
      {"\x1b[<67;6;7M", {"wheelright 6 7"}},
      {"\x1b[<66;2;3m", {"move 2 3"}},
      {"\x1b[M`!!\x1b[Ma!!", {"wheelup 1 1", "wheeldown 1 1"}},
      {"\x1b[<0;10M\x1b[<0;1;2;3Mx", {Key('x', 0)}},
      {"\x1b[M !!\x1b[M\"+%\x1b[M#!!", {"left 1 1", "right 11 5", "move 1 1"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decode(c.bytes), c.expected) << testing::PrintToString(std::string(c.bytes));
}

TEST(TerminalKeys, TextInAnyPiecesDecodesAsItWouldWhole) {
  const std::string text =
      "Hello, w\u00f6rld\r\x1b[A\x1b[<35;4;4M\x1bOP\u2592\x1b[1;5F\x03\t\x7f\x1b[[E\x1b[24~end";
  const std::vector<std::string> whole = Decode(text);
  ASSERT_EQ(whole.size(), 26u);
  for (std::size_t step = 1; step <= 7; ++step) {
    KeyDecoder decoder;
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < text.size(); at += step) {
      decoder.Feed(std::string_view(text).substr(at, step));
      for (const std::string& got : Describe(decoder)) pieces.push_back(got);
    }
    EXPECT_EQ(pieces, whole) << "pieces of " << step;
  }
}

}  // namespace
