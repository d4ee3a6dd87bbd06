#include "platform/host/keys/terminal_keys.h"

#include <algorithm>
#include <charconv>

#include "platform/pc/cp437.h"
#include "platform/host/keys/pc_keys.h"

namespace {

using namespace PcKey;

// The normal and application cursor modes of xterm, VTE and Konsole; the
// "~" keys of the Linux console, tmux and rxvt; rxvt's "^" for Ctrl; the
// Linux console's ESC [ [ function keys.
constexpr KeySequence EscapeSequences[] = {
    {"\x1b[A", Up},          {"\x1bOA", Up},        {"\x1b[B", Down},         {"\x1bOB", Down},
    {"\x1b[C", Right},       {"\x1bOC", Right},     {"\x1b[D", Left},         {"\x1bOD", Left},
    {"\x1b[H", Home},        {"\x1bOH", Home},      {"\x1b[1~", Home},        {"\x1b[7~", Home},
    {"\x1b[F", End},         {"\x1bOF", End},       {"\x1b[4~", End},         {"\x1b[8~", End},
    {"\x1b[2~", Insert},     {"\x1b[3~", Delete},   {"\x1b[5~", PgUp},        {"\x1b[6~", PgDn},
    {"\x1b[1;5H", CtrlHome}, {"\x1b[7^", CtrlHome}, {"\x1b[1;5F", CtrlEnd},   {"\x1b[8^", CtrlEnd},
    {"\x1b[1;5D", CtrlLeft}, {"\x1bOd", CtrlLeft},  {"\x1b[1;5C", CtrlRight}, {"\x1bOc", CtrlRight},
    {"\x1b[5;5~", CtrlPgUp}, {"\x1b[5^", CtrlPgUp}, {"\x1b[6;5~", CtrlPgDn},  {"\x1b[6^", CtrlPgDn},
    {"\x1b[Z", ShiftTab},    {"\x1bOP", F1},        {"\x1b[11~", F1},         {"\x1b[[A", F1},
    {"\x1bOQ", F2},          {"\x1b[12~", F2},      {"\x1b[[B", F2},          {"\x1bOR", F3},
    {"\x1b[13~", F3},        {"\x1b[[C", F3},       {"\x1bOS", F4},           {"\x1b[14~", F4},
    {"\x1b[[D", F4},         {"\x1b[15~", F5},      {"\x1b[[E", F5},          {"\x1b[17~", F6},
    {"\x1b[18~", F7},        {"\x1b[19~", F8},      {"\x1b[20~", F9},         {"\x1b[21~", F10},
    {"\x1b[23~", F11},       {"\x1b[24~", F12},
};

// Bytes that are keys with a scan code of their own; any other byte below
// 0x80 is its own character with scan code 0. Backspace comes as 127 or 8,
// Ctrl+@ as 0.
constexpr KeySequence SingleByteKeys[] = {
    {{"\r", 1}, Enter},     {{"\t", 1}, Tab},  {{"\x1b", 1}, Esc},  {{"\x7f", 1}, Backspace},
    {{"\b", 1}, Backspace}, {{" ", 1}, Space}, {{"\0", 1}, CtrlAt},
};

constexpr char BreakByte = 3;  // Ctrl-C in raw mode

// Incomplete: may still become a key's sequence. String: a string the
// terminal sends, not yet ended.
enum class Shape { Complete, Incomplete, Malformed, String };

struct Extent {
  Shape shape;
  std::size_t length;
};

constexpr bool IsFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// A string that has run to MostStringBytes without its end is cut there,
// so that where it ends never depends on the pieces it came in.
Extent UnendedString(std::string_view s) {
  return s.size() >= MostStringBytes ? Extent{Shape::Complete, MostStringBytes}
                                     : Extent{Shape::String, 0};
}

// An operating system command (ESC ]), up to its BEL or ST, or a device
// control string (ESC P), up to its ST. An ESC followed by anything else
// ends the string, and begins what comes next.
Extent MeasureString(std::string_view s) {
  const bool command = s[1] == ']';
  for (std::size_t i = 2; i < std::min(s.size(), MostStringBytes); ++i) {
    if (command && s[i] == '\a') return {Shape::Complete, i + 1};
    if (s[i] != 0x1B) continue;
    if (i + 1 == MostStringBytes) break;
    if (i + 1 == s.size()) return {Shape::String, 0};
    return {Shape::Complete, s[i + 1] == '\\' ? i + 2 : i};
  }
  return UnendedString(s);
}

// How far the escape sequence at the start of s runs (s[0] is ESC). What
// the terminal sends unasked for (an answer to a query the run made, come
// late) is held for its end and then dropped (docs/quirks.md).
Extent MeasureEscape(std::string_view s) {
  if (s.size() < 2) return {Shape::Incomplete, 0};
  if (s[1] == 'O') {
    if (s.size() < 3) return {Shape::Incomplete, 0};
    return IsFinalByte(s[2]) ? Extent{Shape::Complete, 3} : Extent{Shape::Malformed, 0};
  }
  if (s[1] == ']' || s[1] == 'P') return MeasureString(s);
  if (s[1] != '[') return {Shape::Malformed, 0};
  if (s.size() < 3) return {Shape::Incomplete, 0};
  // The Linux console's F1-F5, and the legacy mouse report whose three
  // bytes may be anything.
  const std::size_t fixed = s[2] == '[' ? 4 : s[2] == 'M' ? 6 : 0;
  if (fixed)
    return s.size() < fixed ? Extent{Shape::Incomplete, 0} : Extent{Shape::Complete, fixed};
  // ESC [ ? begins a report (device attributes, a mode), never a key: held
  // as a string is, and ended by a byte that cannot be in it.
  const bool report = s[2] == '?';
  for (std::size_t i = 2; i < (report ? std::min(s.size(), MostStringBytes) : s.size()); ++i) {
    const unsigned char c = s[i];
    // rxvt ends its shifted keys with "$".
    if (IsFinalByte(c) || c == '$') return {Shape::Complete, i + 1};
    if (c < 0x20 || c > 0x3F)
      return report ? Extent{Shape::Complete, i} : Extent{Shape::Malformed, 0};
  }
  return report ? UnendedString(s) : Extent{Shape::Incomplete, 0};
}

MouseReport::Action ActionOf(int buttons, bool press) {
  // The wheel is 64 (up) and 65 (down), the horizontal wheel 66 (left)
  // and 67 (right), motion (32) only moves; 0 is the left button, 2 the
  // right.
  if (press && (buttons & 96) == 64) {
    constexpr MouseReport::Action wheel[] = {MouseReport::Action::WheelUp,
                                             MouseReport::Action::WheelDown,
                                             MouseReport::Action::WheelLeft,
                                             MouseReport::Action::WheelRight};
    return wheel[buttons & 3];
  }
  if (!press || (buttons & 96)) return MouseReport::Action::Move;
  switch (buttons & 3) {
    case 0:
      return MouseReport::Action::LeftPress;
    case 2:
      return MouseReport::Action::RightPress;
    default:
      return MouseReport::Action::Move;
  }
}

// ESC [ < buttons ; column ; row, then M for a press or motion, m for a
// release; or the legacy ESC [ M and three bytes, each value + 32.
bool ParseMouse(std::string_view s, MouseReport& report) {
  if (s.size() == 6 && s[2] == 'M') {
    const int buttons = static_cast<unsigned char>(s[3]) - 32;
    report = {ActionOf(buttons, (buttons & 3) != 3), static_cast<unsigned char>(s[4]) - 32,
              static_cast<unsigned char>(s[5]) - 32};
    return true;
  }
  if (s.size() < 4 || s[2] != '<' || (s.back() != 'M' && s.back() != 'm')) return false;
  int values[3];
  const char* p = s.data() + 3;
  const char* end = s.data() + s.size() - 1;
  for (int i = 0; i < 3; ++i) {
    const auto [next, error] = std::from_chars(p, end, values[i]);
    if (error != std::errc{}) return false;
    if (i == 2 ? next != end : next == end || *next != ';') return false;
    p = next + 1;
  }
  report = {ActionOf(values[0], s.back() == 'M'), values[1], values[2]};
  return true;
}

KeyStroke SingleByteKey(unsigned char byte) {
  for (const KeySequence& entry : SingleByteKeys)
    if (static_cast<unsigned char>(entry.bytes[0]) == byte) return entry.key;
  return {byte, 0};
}

// The length a UTF-8 lead byte announces; 0 for a byte that cannot lead.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::span<const KeySequence> EscapeSequenceTable() { return EscapeSequences; }
std::span<const KeySequence> SingleByteKeyTable() { return SingleByteKeys; }

void KeyDecoder::Feed(std::string_view bytes, std::uint64_t nowMs) {
  buffer_.erase(0, start_);
  start_ = 0;
  buffer_.append(bytes);
  lastFeedMs_ = nowMs;
}

std::uint64_t KeyDecoder::Deadline() const {
  if (!Pending()) return NoKeyDeadline;
  return holding_ ? holdingSinceMs_ + StringWaitMs : lastFeedMs_ + KeyWaitMs;
}

bool KeyDecoder::Next(TerminalInput& input, std::uint64_t nowMs) {
  const bool giveUp = nowMs >= lastFeedMs_ + KeyWaitMs;
  while (start_ < buffer_.size()) {
    const std::string_view rest = std::string_view(buffer_).substr(start_);
    const unsigned char lead = rest[0];
    if (lead == 0x1B) {
      const Extent extent = MeasureEscape(rest);
      if (extent.shape == Shape::String) {
        // Held from the bytes that brought its start; dropped whole in time.
        if (!holding_) holdingSinceMs_ = lastFeedMs_;
        holding_ = true;
        if (nowMs < holdingSinceMs_ + StringWaitMs) return false;
        start_ = buffer_.size();
        holding_ = false;
        return false;
      }
      holding_ = false;
      if (extent.shape == Shape::Incomplete && !giveUp) return false;
      if (extent.shape == Shape::Complete) {
        start_ += extent.length;
        const std::string_view sequence = rest.substr(0, extent.length);
        for (const KeySequence& entry : EscapeSequences) {
          if (entry.bytes == sequence) {
            input = {TerminalInput::Kind::Key, entry.key, {}};
            return true;
          }
        }
        if (ParseMouse(sequence, input.mouse)) {
          input.kind = TerminalInput::Kind::Mouse;
          return true;
        }
        continue;  // a sequence for a key the PC does not have
      }
      // Not a sequence after all: the ESC is a key, what follows is read anew.
    }
    if (lead < 0x80) {
      ++start_;
      if (lead == BreakByte)
        input = {TerminalInput::Kind::Break, {}, {}};
      else
        input = {TerminalInput::Kind::Key, SingleByteKey(lead), {}};
      return true;
    }
    const std::size_t length = Utf8Length(lead);
    std::size_t have = 1;
    while (have < length && have < rest.size() &&
           (static_cast<unsigned char>(rest[have]) & 0xC0) == 0x80)
      ++have;
    if (have < length && have == rest.size() && !giveUp) return false;
    if (length == 0 || have < length) {
      start_ += have;  // a broken character: dropped
      continue;
    }
    start_ += length;
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) codePoint = codePoint << 6 | (rest[i] & 0x3F);
    const int byte = Cp437ByteOf(codePoint);
    if (byte < 0) continue;
    input = {TerminalInput::Kind::Key, {static_cast<std::uint8_t>(byte), 0}, {}};
    return true;
  }
  return false;
}
