/*
 * Starts a program on a pseudo-terminal and plays the terminal at its other end. No thread runs
 * here: the screen, the exit code and the end of the output move on only while ReadUntil or
 * ReadUntilQuiet loops over ReadSome. Each read takes what the rate allows, adds it to output_ and
 * passes it to Take, which splits it into glyphs and sequences for Put, Control and
 * OperatingSystemCommand. The last two also answer requests, writing through Type as a keyboard
 * would. Cells keep palette indexes, resolved when a test looks, so setting an entry recolours
 * what is already drawn.
 */
#include "tests/terminal/link_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "tests/support/program_run.h"

namespace {

constexpr int ScreenRows = 25, ScreenColumns = 80;

// The terminal's own 16 colours, as xterm has them: not the VGA's, so a
// cell shows the VGA's colours only through entries set to them.
constexpr std::uint32_t OwnPalette[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00,
                                          0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
                                          0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                          0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Entries 16-255 of the 256-colour palette.
std::uint32_t Palette256(std::uint32_t index) {
  static constexpr std::uint32_t levels[6] = {0, 95, 135, 175, 215, 255};
  // The grey ramp: 232 gives 0x080808 and 255 gives 0xEEEEEE. Below it lies a 6 x 6 x 6 cube: 196
  // is cube 180, levels 5, 0 and 0, so 0xFF0000. An index under 16 must not come here, as the
  // subtraction would wrap.
  if (index >= 232) return 0x010101u * (8 + 10 * (index - 232));
  const std::uint32_t cube = index - 16;
  return levels[cube / 36] << 16 | levels[cube / 6 % 6] << 8 | levels[cube % 6];
}

std::vector<int> Numbers(const std::string& parameters) {
  std::vector<int> values;
  std::string number;
  // The added ';' closes the last number, so the result holds at least one value, 0 for empty
  // text, and callers may read values[0] unchecked. Other characters are skipped: "?1049" gives
  // 1049.
  for (char c : parameters + ";") {
    if (c == ';') {
      values.push_back(number.empty() ? 0 : std::atoi(number.c_str()));
      number.clear();
    } else if (c >= '0' && c <= '9') {
      number += c;
    }
  }
  return values;
}

std::size_t Utf8Length(unsigned char lead) { return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

}  // namespace

LinkTerminal::LinkTerminal(const std::string& binary, const Options& options) : options_(options) {
  std::copy(std::begin(OwnPalette), std::end(OwnPalette), palette_);
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  // Giving up here leaves pid_ at -1, which Signal, Reap and the destructor take as no program.
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
  const std::string slaveName = ::ptsname(master_);
  std::vector<std::string> environment = options.environment;
  environment.push_back("KRV_FRONTEND=terminal");
  start_ = lastCredit_ = Clock::now();
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setsid();
    // The child has just become a session leader, which it must be before the terminal can be made
    // its controlling one.
    const int slave = ::open(slaveName.c_str(), O_RDWR);
    if (slave < 0) ::_exit(127);
    ::ioctl(slave, TIOCSCTTY, 0);
    // Set before the program starts, so its first look at the size finds 80 x 25.
    winsize size{};
    size.ws_row = ScreenRows;
    size.ws_col = ScreenColumns;
    ::ioctl(slave, TIOCSWINSZ, &size);
    for (int fd = 0; fd < 3; ++fd) ::dup2(slave, fd);
    // A slave that is itself 0, 1 or 2 is one of the standard streams and must stay open.
    if (slave > 2) ::close(slave);
    ::close(master_);
    if (::chdir(options.directory.c_str()) != 0) ::_exit(127);
    ExecProgram(binary, {}, environment);
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

LinkTerminal::~LinkTerminal() {
  if (pid_ > 0 && !ended_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
}

void LinkTerminal::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    // The master does not block, so EAGAIN means the program's input is full for now; the bytes
    // not yet taken are tried again.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void LinkTerminal::Signal(int signal) {
  // Once reaped, the process number may belong to another process, so nothing is sent to it.
  if (pid_ > 0 && !ended_) ::kill(pid_, signal);
}

void LinkTerminal::Reap() {
  if (ended_ || pid_ <= 0) return;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return;
  ended_ = true;
  // The time the end was noticed, which is later than the end itself by up to the gap between two
  // reads.
  end_ = Clock::now();
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The link brings bytesPerSecond, with no more than a fiftieth of a second
// of them saved up while nothing was waiting.
bool LinkTerminal::ReadSome(std::chrono::milliseconds wait) {
  Reap();
  if (outputEnded_) return false;
  pollfd in{master_, POLLIN, 0};
  ::poll(&in, 1, static_cast<int>(wait.count()));
  std::size_t allowed = 65536;
  if (options_.bytesPerSecond) {
    const Clock::time_point now = Clock::now();
    // At 2400 bytes a second, 10 ms earn 24 bytes, and the store stops at 48. Fractions stay in
    // credit_ for the next read, since only whole bytes are allowed through.
    credit_ = std::min(credit_ + std::chrono::duration<double>(now - lastCredit_).count() *
                                     static_cast<double>(options_.bytesPerSecond),
                       static_cast<double>(options_.bytesPerSecond) / 50);
    lastCredit_ = now;
    allowed = std::min(allowed, static_cast<std::size_t>(credit_));
    if (allowed == 0) return true;
  }
  char buffer[65536];
  const ssize_t n = ::read(master_, buffer, allowed);
  if (n > 0) {
    credit_ -= static_cast<double>(n);
    const std::string_view got(buffer, static_cast<std::size_t>(n));
    output_.append(got);
    Take(got);
    return true;
  }
  // Once the program and all that have the terminal open are gone and the
  // output is read, the master reads as an error.
  if (n < 0 && errno == EIO) {
    Reap();
    // The output counts as ended only once the program is reaped too, so ExitCode and EndTime are
    // set by the time reading stops.
    if (ended_) outputEnded_ = true;
  }
  return !outputEnded_;
}

bool LinkTerminal::ReadUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const Clock::time_point until = Clock::now() + limit;
  while (Clock::now() < until) {
    if (done()) return true;
    if (!ReadSome(std::chrono::milliseconds(2))) return done();
  }
  return done();
}

bool LinkTerminal::ReadUntilQuiet(std::chrono::milliseconds quiet,
                                  std::chrono::milliseconds limit) {
  const Clock::time_point until = Clock::now() + limit;
  std::size_t seen = output_.size();
  Clock::time_point last = Clock::now();
  while (Clock::now() < until) {
    if (!ReadSome(std::chrono::milliseconds(2))) return true;
    // ReadSome also returns true when it read nothing, so the growth of output_ is what tells
    // output from silence.
    if (output_.size() != seen) {
      seen = output_.size();
      last = Clock::now();
    } else if (Clock::now() - last >= quiet) {
      return true;
    }
  }
  return false;
}

void LinkTerminal::Take(std::string_view bytes) {
  for (const char c : bytes) {
    const unsigned char u = static_cast<unsigned char>(c);
    switch (state_) {
      case State::Ground:
        // An unfinished glyph goes first, or its later bytes would be taken for new lead bytes.
        // Like state_ and sequence_, it is kept between calls, as a read may end in the middle of
        // one.
        if (glyphLength_) {
          pendingGlyph_ += c;
          if (pendingGlyph_.size() == glyphLength_) {
            Put(pendingGlyph_);
            glyphLength_ = 0;
          }
        } else if (u == 0x1B) {
          state_ = State::Escape;
        } else if (c == '\r') {
          column_ = 0;
        } else if (c == '\n') {
          // The model does not scroll: a line feed on the last row stays there.
          row_ = std::min(row_ + 1, ScreenRows - 1);
        } else if (u >= 0x80) {
          pendingGlyph_.assign(1, c);
          glyphLength_ = Utf8Length(u);
        } else if (u >= 0x20) {
          Put(std::string(1, c));
        }
        break;
      case State::Escape:
        sequence_.clear();
        // Any other escape ends with this one byte and has no effect.
        state_ = c == '[' ? State::Csi : c == ']' ? State::Osc : State::Ground;
        break;
      case State::Csi:
        if (u >= 0x40 && u <= 0x7E) {
          Control(c, sequence_);
          state_ = State::Ground;
        } else {
          sequence_ += c;
        }
        break;
      case State::Osc:
        if (c == '\a') {
          OperatingSystemCommand(sequence_, "\a");
          state_ = State::Ground;
        } else if (u == 0x1B) {
          state_ = State::OscEscape;
        } else {
          sequence_ += c;
        }
        break;
      case State::OscEscape:
        // An escape followed by anything but a backslash drops the whole string.
        if (c == '\\') OperatingSystemCommand(sequence_, "\x1b\\");
        state_ = State::Ground;
        break;
    }
  }
}

void LinkTerminal::Put(std::string glyph) {
  // Column 80 is a valid place for the cursor, just past the last cell: glyphs there are dropped,
  // not wrapped. Output on the normal screen is not modelled.
  if (!alternate_ || column_ >= ScreenColumns) return;
  cells_[row_][column_++] = {std::move(glyph), foreground_, background_};
}

void LinkTerminal::Control(char final, const std::string& parameters) {
  const std::vector<int> values = Numbers(parameters);
  const auto value = [&](std::size_t n) {
    // A missing or zero parameter counts as 1, so "5;10" goes to row 4, column 9 counted from 0,
    // and an empty one goes to the top left.
    return n < values.size() && values[n] > 0 ? values[n] : 1;
  };
  const bool privateMode = !parameters.empty() && parameters[0] == '?';
  switch (final) {
    case 'H':
      row_ = std::clamp(value(0) - 1, 0, ScreenRows - 1);
      column_ = std::clamp(value(1) - 1, 0, ScreenColumns);
      return;
    case 'C':
      column_ = std::min(column_ + value(0), ScreenColumns);
      return;
    case 'm':
      Colours(values);
      return;
    case 'J':
      if (alternate_ && values[0] == 2)
        for (auto& row : cells_)
          for (StoredCell& cell : row) cell = {" ", {}, background_};
      return;
    case 'c':
      if (!privateMode) Type("\x1b[?62;22c");
      return;
    case 'h':
    case 'l':
      if (privateMode && values[0] == 1049) {
        // Cells are cleared on entering only; leaving keeps them, so the last screen can still be
        // examined after the program has ended.
        alternate_ = final == 'h';
        if (alternate_)
          for (auto& row : cells_)
            for (StoredCell& cell : row) cell = {};
      }
      return;
    default:
      return;
  }
}

void LinkTerminal::Colours(const std::vector<int>& v) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    const int p = v[i];
    Colour* target =
        p == 38 || (p >= 30 && p <= 37) || (p >= 90 && p <= 97) ? &foreground_ : &background_;
    // The colour's own parameters are stepped over, or they would be read as further codes: in
    // "38;5;1;44" the 5 and 1 belong to the foreground, and 44 then sets background 4. Bright
    // codes add 8, so 93 is entry 11.
    if ((p == 38 || p == 48) && i + 4 < v.size() && v[i + 1] == 2) {
      *target = {Colour::Kind::Rgb,
                 static_cast<std::uint32_t>(v[i + 2] << 16 | v[i + 3] << 8 | v[i + 4])};
      i += 4;
    } else if ((p == 38 || p == 48) && i + 2 < v.size() && v[i + 1] == 5) {
      *target = {Colour::Kind::Index, static_cast<std::uint32_t>(v[i + 2])};
      i += 2;
    } else if ((p >= 30 && p <= 37) || (p >= 40 && p <= 47)) {
      *target = {Colour::Kind::Index, static_cast<std::uint32_t>(p % 10)};
    } else if ((p >= 90 && p <= 97) || (p >= 100 && p <= 107)) {
      *target = {Colour::Kind::Index, static_cast<std::uint32_t>(p % 10 + 8)};
    } else if (p == 0) {
      foreground_ = background_ = {};
    }
  }
}

// OSC 4 ; entry ; rgb:... sets an entry, ? asks for it; OSC 104 puts the
// palette back.
void LinkTerminal::OperatingSystemCommand(const std::string& text, std::string_view terminator) {
  if (text == "104") {
    std::copy(std::begin(OwnPalette), std::end(OwnPalette), palette_);
    palettePutBack_ = true;
    return;
  }
  unsigned entry = 0;
  char rest[64] = {};
  // Entries past 15 are ignored, as palette_ holds 16.
  if (std::sscanf(text.c_str(), "4;%u;%63s", &entry, rest) != 2 || entry > 15) return;
  if (std::string_view(rest) == "?") {
    if (!options_.answersPalette) return;
    // The exchange empties the text, so it is typed once, and the program meets these keys ahead
    // of the answer it waits for.
    Type(std::exchange(options_.typedBeforeAnswer, std::string()));
    const std::uint32_t rgb = palette_[entry];
    char answer[64];
    // Multiplying by 0x101 repeats the byte to fill four digits: 0xCD becomes cdcd, so entry 1 is
    // first answered as rgb:cdcd/0000/0000. The answer ends with the same terminator as the
    // question.
    std::snprintf(answer, sizeof answer, "\x1b]4;%u;rgb:%04x/%04x/%04x", entry, (rgb >> 16) * 0x101,
                  (rgb >> 8 & 0xFF) * 0x101, (rgb & 0xFF) * 0x101);
    Type(std::string(answer) + std::string(terminator));
    return;
  }
  unsigned red = 0, green = 0, blue = 0;
  // Takes two digits a channel: "rgb:AA/55/00" stores 0xAA5500. Text that does not fit changes
  // neither the entry nor the count.
  if (std::sscanf(rest, "rgb:%2x/%2x/%2x", &red, &green, &blue) != 3) return;
  palette_[entry] = red << 16 | green << 8 | blue;
  ++paletteEntriesSet_;
  palettePutBack_ = false;
}

std::uint32_t LinkTerminal::Shown(const Colour& colour) const {
  switch (colour.kind) {
    case Colour::Kind::None:
      // NoColour lies above 0xFFFFFF, so an unset colour never equals black or any other palette
      // entry.
      return NoColour;
    case Colour::Kind::Rgb:
      return colour.value;
    case Colour::Kind::Index:
      break;
  }
  return colour.value < 16 ? palette_[colour.value] : Palette256(colour.value);
}

LinkTerminal::Cell LinkTerminal::At(int row, int column) const {
  // Row and column count from 0 and are not checked: they must stay within 0-24 and 0-79.
  const StoredCell& cell = cells_[row][column];
  return {cell.glyph, Shown(cell.foreground), Shown(cell.background)};
}

std::vector<std::string> LinkTerminal::Rows() const {
  std::vector<std::string> rows;
  for (const auto& row : cells_) {
    std::string text;
    // A glyph may take several bytes, so a position in the text is not always a column. Blank rows
    // stay as empty strings, which keeps the result at 25 rows.
    for (const StoredCell& cell : row) text += cell.glyph;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rows.push_back(text);
  }
  return rows;
}
