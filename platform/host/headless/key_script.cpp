/*
 * Turns a key script, from a string or a stream, into steps for the front-end. NextChar hides
 * which source is used, ReadToken cuts out one token and ParseScriptToken gives it meaning; Next
 * joins these and keeps the offending token in badToken_ when one is malformed. After a successful
 * Preload, Next and PeekPreloaded serve from the stored steps and the source is no longer read.
 */
#include "platform/host/headless/key_script.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "platform/host/keys/pc_keys.h"

namespace {

struct NamedKey {
  std::string_view name;
  KeyStroke key;
};

using namespace PcKey;

// Names are matched whole and with their case, so "enter" is not a key.
constexpr NamedKey NamedKeys[] = {
    {"Enter", Enter},
    {"Esc", Esc},
    {"Space", Space},
    {"Backspace", Backspace},
    {"Tab", Tab},
    {"Up", Up},
    {"Down", Down},
    {"Left", Left},
    {"Right", Right},
    {"Home", Home},
    {"End", End},
    {"PgUp", PgUp},
    {"PgDn", PgDn},
    {"Ctrl+Home", CtrlHome},
    {"Ctrl+End", CtrlEnd},
    {"Ctrl+Left", CtrlLeft},
    {"Ctrl+Right", CtrlRight},
    {"F1", F1},
    {"F2", F2},
    {"F3", F3},
    {"F4", F4},
    {"F5", F5},
    {"F6", F6},
    {"F7", F7},
    {"F8", F8},
    {"F9", F9},
    {"F10", F10},
    {"F11", F11},
    {"F12", F12},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One or two hex digits.
bool ParseHexByte(std::string_view text, std::uint8_t& value) {
  // Value is written only on success. "1C" gives 1 * 16 + 12 = 28, and a lone "7" gives 7.
  if (text.empty() || text.size() > 2) return false;
  int v = 0;
  for (char c : text) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    v = v * 16 + d;
  }
  value = static_cast<std::uint8_t>(v);
  return true;
}

// A signed count of cells, within what any screen could use.
bool ParseOffset(std::string_view text, int& value) {
  // from_chars accepts a minus sign but no plus, so the plus of "+5" is taken off first.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must be reached, so "5x" is refused rather than read as 5.
  return error == std::errc{} && end == text.data() + text.size() && !text.empty() &&
         value >= -1000 && value <= 1000;
}

// The start of a token too long to name whole, on one line of text.
std::string LongTokenName(std::string_view token) {
  // Only the first 16 bytes are shown, with anything outside printable ASCII written in hex: a
  // line feed becomes \x0A, which keeps the message on one line.
  constexpr std::size_t Shown = 16;
  constexpr char Hex[] = "0123456789ABCDEF";
  std::string name;
  for (const char c : token.substr(0, Shown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      name.push_back(c);
    } else {
      name += "\\x";
      name.push_back(Hex[byte >> 4]);
      name.push_back(Hex[byte & 15]);
    }
  }
  return name + "... (longer than " + std::to_string(MostTokenBytes) + " bytes)";
}

// Takes the text between the quotes and makes one key of each byte, with scan code 0. A backslash
// may introduce a quote, another backslash, or x with exactly two hex digits, so \x41 is the
// single byte 0x41. Other escapes make the token malformed.
bool ParseText(std::string_view body, std::vector<KeyStroke>& keys) {
  for (std::size_t i = 0; i < body.size(); ++i) {
    std::uint8_t byte = static_cast<std::uint8_t>(body[i]);
    if (byte == '"') return false;
    if (byte == '\\') {
      // Reached by a token such as "ab\", whose final quote was itself escaped and so closes
      // nothing.
      if (++i == body.size()) return false;
      if (body[i] == '"' || body[i] == '\\') {
        byte = static_cast<std::uint8_t>(body[i]);
      } else if (body[i] == 'x' && i + 2 < body.size() &&
                 ParseHexByte(body.substr(i + 1, 2), byte)) {
        i += 2;
      } else {
        return false;
      }
    }
    keys.push_back({byte, 0});
  }
  return true;
}

}  // namespace

bool ParseScriptToken(std::string_view token, ScriptStep& step) {
  // Clears whatever the caller's step held, which also makes a moved-from step fit for use again.
  // On failure step may be partly filled and should not be used.
  step = ScriptStep{};
  if (token.size() >= 2 && token.front() == '"' && token.back() == '"')
    return ParseText(token.substr(1, token.size() - 2), step.keys);
  for (const NamedKey& named : NamedKeys) {
    if (token == named.name) {
      step.keys.push_back(named.key);
      return true;
    }
  }
  if (token == "Break") {
    step.kind = ScriptStep::Kind::Break;
    return true;
  }
  constexpr std::pair<std::string_view, ScriptStep::Kind> Wheels[] = {
      {"mouse:wheelup", ScriptStep::Kind::WheelUp},
      {"mouse:wheeldown", ScriptStep::Kind::WheelDown},
      {"mouse:wheelleft", ScriptStep::Kind::WheelLeft},
      {"mouse:wheelright", ScriptStep::Kind::WheelRight},
  };
  for (const auto& [name, kind] : Wheels)
    if (token == name) {
      step.kind = kind;
      return true;
    }
  if (token.starts_with("wait:")) {
    const std::string_view digits = token.substr(5);
    step.kind = ScriptStep::Kind::Wait;
    // A number too large for the field gives an error here, and one that fits is still held to
    // MostWaitMs.
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), step.ms);
    return error == std::errc{} && end == digits.data() + digits.size() && !digits.empty() &&
           step.ms <= MostWaitMs;
  }
  // These exact names, like the wheel's above, must be tried before the "mouse:" prefix below,
  // which would take them for offsets without a comma and refuse them.
  if (token == "mouse:left" || token == "mouse:right") {
    step.kind = token == "mouse:left" ? ScriptStep::Kind::MouseLeft : ScriptStep::Kind::MouseRight;
    return true;
  }
  if (token.starts_with("key:")) {
    const std::string_view codes = token.substr(4);
    const std::size_t colon = codes.find(':');
    KeyStroke key{};
    // Both parts are needed, character first: "key:1B:01" sets character 0x1B and scan 0x01. A
    // third part is refused, because the rest after the first colon is then no hex byte.
    if (colon == std::string_view::npos || !ParseHexByte(codes.substr(0, colon), key.character) ||
        !ParseHexByte(codes.substr(colon + 1), key.scan))
      return false;
    step.keys.push_back(key);
    return true;
  }
  if (token.starts_with("mouse:")) {
    const std::string_view offsets = token.substr(6);
    const std::size_t comma = offsets.find(',');
    step.kind = ScriptStep::Kind::MouseMove;
    return comma != std::string_view::npos && ParseOffset(offsets.substr(0, comma), step.dx) &&
           ParseOffset(offsets.substr(comma + 1), step.dy);
  }
  return false;
}

KeyScript::KeyScript(std::string text) : text_(std::move(text)) {}

KeyScript::KeyScript(std::FILE* stream) : stream_(stream) {}

// The stream is taken from the other script and left null there, so that it is closed just once.
KeyScript::KeyScript(KeyScript&& other) noexcept
    : text_(std::move(other.text_)),
      position_(other.position_),
      stream_(std::exchange(other.stream_, nullptr)),
      preloaded_(std::move(other.preloaded_)),
      nextPreloaded_(other.nextPreloaded_),
      isPreloaded_(other.isPreloaded_),
      badToken_(std::move(other.badToken_)) {}

KeyScript::~KeyScript() {
  if (stream_) std::fclose(stream_);
}

int KeyScript::NextChar() {
  if (stream_) return std::getc(stream_);
  // The unsigned cast keeps a byte of 0xFF apart from EOF and within the range isspace accepts.
  if (position_ < text_.size()) return static_cast<unsigned char>(text_[position_++]);
  return EOF;
}

// A token ends at white space; quoted text runs to its closing quote, blanks
// included, and must be followed by white space or the end. Reading stops,
// malformed, at the first byte past MostTokenBytes.
KeyScript::Result KeyScript::ReadToken(std::string& token) {
  token.clear();
  int c;
  do c = NextChar();
  while (c != EOF && std::isspace(c));
  if (c == EOF) return Result::End;
  bool quoted = c == '"';
  bool closed = false;
  token.push_back(static_cast<char>(c));
  while ((c = NextChar()) != EOF) {
    // While a quote is open, blanks belong to the token. After it closes, further bytes are still
    // collected, so "ab"x stays one token and the parser refuses it whole.
    const bool open = quoted && !closed;
    if (!open && std::isspace(c)) break;
    // Tested after the white-space check, so a token of exactly MostTokenBytes is still accepted.
    if (token.size() == MostTokenBytes) return Result::Malformed;
    token.push_back(static_cast<char>(c));
    if (!open) continue;
    if (c == '\\') {
      // The byte after a backslash is added without being looked at, so an escaped quote does not
      // close the text. If the input ends here or inside the quotes, the unfinished token is
      // returned and the parser refuses it.
      if ((c = NextChar()) == EOF) break;
      if (token.size() == MostTokenBytes) return Result::Malformed;
      token.push_back(static_cast<char>(c));
    } else if (c == '"') {
      closed = true;
    }
  }
  return Result::Step;
}

KeyScript::Result KeyScript::Next(ScriptStep& step) {
  if (isPreloaded_) {
    if (nextPreloaded_ == preloaded_.size()) return Result::End;
    // The step is moved out, so a pointer from PeekPreloaded must not be relied on after this
    // call.
    step = std::move(preloaded_[nextPreloaded_++]);
    return Result::Step;
  }
  std::string token;
  const Result read = ReadToken(token);
  if (read == Result::End) return Result::End;
  if (read == Result::Malformed) {
    badToken_ = LongTokenName(token);
    return Result::Malformed;
  }
  if (!ParseScriptToken(token, step)) {
    badToken_ = token;
    return Result::Malformed;
  }
  return Result::Step;
}

const ScriptStep* KeyScript::PeekPreloaded() const {
  // Null means either that the script was not preloaded or that its steps are used up.
  return isPreloaded_ && nextPreloaded_ < preloaded_.size() ? &preloaded_[nextPreloaded_] : nullptr;
}

// Runs Next over the whole source while isPreloaded_ is still false, so that it reads tokens
// rather than stored steps. Only when the end is reached are the steps kept and the flag set. On
// failure badToken_ names the token, and what was read before it is gone.
bool KeyScript::Preload() {
  std::vector<ScriptStep> steps;
  ScriptStep step;
  Result result;
  while ((result = Next(step)) == Result::Step) steps.push_back(std::move(step));
  if (result == Result::Malformed) return false;
  preloaded_ = std::move(steps);
  nextPreloaded_ = 0;
  isPreloaded_ = true;
  return true;
}
