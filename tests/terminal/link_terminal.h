#pragma once
// A terminal at the far end of a link: a program on a pseudo-terminal of
// 80 x 25 whose output is read at a set rate, as a slow link brings it,
// into a model of the screen that knows every sequence the terminal front-end writes. Like
// any terminal it answers the attributes request; when asked to, it also
// answers palette queries and shows its cells through a palette of 16
// entries that starts unlike the VGA's.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class LinkTerminal {
 public:
  using Clock = std::chrono::steady_clock;

  struct Options {
    std::vector<std::string> environment;  // NAME=value: the program's whole environment
    std::string directory = ".";
    std::size_t bytesPerSecond = 0;  // 0: the output is read as fast as it comes
    bool answersPalette = false;
    std::string typedBeforeAnswer;  // typed just before the first palette answer
  };

  // A colour as the cell shows it, 0xRRGGBB; NoColour when none was set.
  static constexpr std::uint32_t NoColour = 0xFF000000;
  struct Cell {
    std::string glyph = " ";
    std::uint32_t foreground = NoColour;
    std::uint32_t background = NoColour;
  };

  LinkTerminal(const std::string& binary, const Options& options);
  LinkTerminal(const LinkTerminal&) = delete;
  ~LinkTerminal();  // a program still running is killed

  // Bytes as the keyboard sends them.
  void Type(std::string_view bytes);
  // The link's rate from now on; 0: as fast as the output comes.
  void SetRate(std::size_t bytesPerSecond) { options_.bytesPerSecond = bytesPerSecond; }
  void Signal(int signal);

  // Reads on until done() holds (looked at after each read), or the
  // program has ended and its output is all read, or limit passes. True
  // when done held.
  bool ReadUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
  // Reads until no output has come for `quiet`; false when limit passed first.
  bool ReadUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

  bool Ended() const { return ended_; }
  // The exit code, or 128 + the signal that ended the program.
  int ExitCode() const { return exitCode_; }
  Clock::time_point StartTime() const { return start_; }
  Clock::time_point EndTime() const { return end_; }

  // The alternate screen, as shown now or when the program left it.
  Cell At(int row, int column) const;
  std::vector<std::string> Rows() const;
  bool OnAlternateScreen() const { return alternate_; }
  // Everything read from the program.
  const std::string& Output() const { return output_; }
  // Palette entries set since the start, and whether the palette was put
  // back after the last of them.
  int PaletteEntriesSet() const { return paletteEntriesSet_; }
  bool PalettePutBack() const { return palettePutBack_; }

 private:
  struct Colour {
    enum class Kind { None, Index, Rgb } kind = Kind::None;
    std::uint32_t value = 0;
  };
  struct StoredCell {
    std::string glyph = " ";
    Colour foreground, background;
  };

  // One read of what the link lets through now; false when the output has ended.
  bool ReadSome(std::chrono::milliseconds wait);
  void Reap();
  void Take(std::string_view bytes);
  void Put(std::string glyph);
  void Control(char final, const std::string& parameters);
  void Colours(const std::vector<int>& values);
  void OperatingSystemCommand(const std::string& text, std::string_view terminator);
  std::uint32_t Shown(const Colour& colour) const;

  Options options_;
  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  bool outputEnded_ = false;
  int exitCode_ = -1;
  Clock::time_point start_, end_, lastCredit_;
  double credit_ = 0;

  std::string output_;
  enum class State { Ground, Escape, Csi, Osc, OscEscape } state_ = State::Ground;
  std::string sequence_;
  std::string pendingGlyph_;
  std::size_t glyphLength_ = 0;

  StoredCell cells_[25][80];
  int row_ = 0, column_ = 0;
  Colour foreground_, background_;
  bool alternate_ = false;
  std::uint32_t palette_[16];
  int paletteEntriesSet_ = 0;
  bool palettePutBack_ = false;
};
