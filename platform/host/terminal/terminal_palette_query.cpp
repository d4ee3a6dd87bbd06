#include "platform/host/terminal/terminal_palette_query.h"

#include <chrono>
#include <string_view>

#include "platform/host/terminal/terminal_tty.h"

namespace {

// Entry 0, then the attributes (docs/quirks.md).
constexpr std::string_view Query = "\x1b]4;0;?\x1b\\\x1b[c";
constexpr std::string_view PaletteAnswer = "\x1b]4;0;";
constexpr auto Patience = std::chrono::milliseconds(500);

// Where the string that starts at `at` ends, past its BEL or ST; npos while
// it is incomplete.
std::size_t StringEnd(std::string_view s, std::size_t at) {
  for (std::size_t i = at; i < s.size(); ++i) {
    if (s[i] == '\a') return i + 1;
    if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '\\') return i + 2;
  }
  return std::string_view::npos;
}

// Where the attribute answer (ESC [ ? ... c) that starts at `at` ends;
// npos when the bytes there are not one, or not yet whole.
std::size_t AttributesEnd(std::string_view s, std::size_t at) {
  if (s.substr(at, 3) != "\x1b[?") return std::string_view::npos;
  for (std::size_t i = at + 3; i < s.size(); ++i) {
    if (s[i] == 'c') return i + 1;
    if (!(s[i] == ';' || (s[i] >= '0' && s[i] <= '9'))) return std::string_view::npos;
  }
  return std::string_view::npos;
}

}  // namespace

bool TerminalAnswersPaletteQuery(std::string& typed) {
  WriteOutput(Query);
  const auto until = std::chrono::steady_clock::now() + Patience;
  std::string got;
  bool answered = false;
  for (;;) {
    // The answers are taken out; what is left is the user's.
    for (std::size_t at = got.find('\x1b'); at != std::string::npos; at = got.find('\x1b', at)) {
      if (got.compare(at, PaletteAnswer.size(), PaletteAnswer) == 0) {
        const std::size_t end = StringEnd(got, at);
        if (end == std::string::npos) break;
        got.erase(at, end - at);
        answered = true;
      } else if (const std::size_t end = AttributesEnd(got, at); end != std::string::npos) {
        got.erase(at, end - at);
        typed += got;
        return answered;
      } else {
        ++at;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    const WaitResult result = WaitForInput(static_cast<int>(left.count()) + 1);
    if (result == WaitResult::Timeout) break;
    if (result != WaitResult::Input) continue;
    char buffer[512];
    const int n = ReadInput(buffer, sizeof buffer);
    if (n == 0) break;
    if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
  }
  typed += got;
  return answered;
}
