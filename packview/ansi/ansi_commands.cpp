// The commands: cursor moves, clears, colours, the saved cursor, and on a
// canvas the iCE colours switch.

#include "packview/ansi/ansi_commands.h"

#include <algorithm>
#include <array>

#include "packview/ansi/ansi.h"
#include "packview/ansi/ansi_surface.h"
#include "packview/formats/nearest_colour.h"
#include "platform/pc/display_hardware.h"
#include "platform/pc/virtual_pc.h"

namespace {

// The command being carried out: its letter, which AnsiNextParam prints with
// the sequence when it gives up on a three-digit parameter, and the
// parameter text it has not yet taken.
std::uint8_t CommandLetter;
std::string_view Unread;

// Long parameters (AnsiRules) larger than this act as this.
constexpr int LargestValue = 32767;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The sequence as it then stands (ESC, "[", the parameter text not yet
// taken, the letter) is printed, and every later parameter is -1. Rare, and
// out of line like the commands.
[[gnu::noinline]] void GiveUp() {
  CountedString<255> text;
  text.Append(std::uint8_t{27});
  text.Append(std::uint8_t{'['});
  text.Append(Unread);
  Unread = {};
  Ansi.Pending.Clear();
  AnsiEmitText(text);
  AnsiEmit(CommandLetter);
}

// Three digits give the whole sequence up as text, without long parameters
// (docs/quirks.md): TakeParameter's answer then, with the text left as it
// was.
constexpr std::int16_t ThreeDigits = -2;

// The next parameter value taken off the front of text (which starts with a
// digit or ";", if anything is left), or -1 when no digit is left.
std::int16_t TakeParameter(std::string_view& text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  if (at == end) return -1;
  if (*at == ';') {
    // An empty parameter is 0 when a digit follows somewhere, and ends the
    // list when none does.
    if (std::none_of(at + 1, end, IsDigit)) return -1;
    text.remove_prefix(1);
    return 0;
  }
  // One digit or two, told apart without a branch, since art mixes both.
  const bool two = at + 1 < end && IsDigit(at[1]);
  int value = two ? (at[0] - '0') * 10 + (at[1] - '0') : at[0] - '0';
  std::size_t digits = two ? 2 : 1;
  if (two && at + 2 < end && IsDigit(at[2])) [[unlikely]] {
    if (!AnsiSurfaceRules().longParameters) return ThreeDigits;
    for (; at + digits < end && IsDigit(at[digits]); ++digits)
      value = std::min(value * 10 + (at[digits] - '0'), LargestValue);
  }
  at += digits;
  if (at < end && *at == ';') ++at;
  text = {at, static_cast<std::size_t>(end - at)};
  return static_cast<std::int16_t>(value);
}

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// Within the surface: on a canvas, down adds rows.
void MoveBy(int columns, int rows) {
  std::int16_t n = AnsiNextParam();
  if (n == -1) n = 1;
  const int column = SurfaceColumn();
  const int row = SurfaceRow();
  SurfaceMoveCursor(Clamp(column + columns * n, 1, SurfaceWidth()),
                    Clamp(row + rows * n, 1, SurfaceLastRow()));
}

void CursorPosition() {
  int y = AnsiNextParam();
  int x = AnsiNextParam();
  if (y < 1) y = 1;
  if (x < 1) x = 1;
  if (x <= SurfaceWidth() && y <= SurfaceLastRow()) SurfaceMoveCursor(x, y);
}

void EraseDisplay() {
  const std::int16_t n = AnsiNextParam();
  const int y = SurfaceRow();
  if (n == 2)
    SurfaceClearAll();
  else if (n == 0)
    SurfaceClearRows(y, SurfaceLastRow());
  else if (n == 1)
    SurfaceClearRows(1, y);
}

// What each value of ESC[...m does, as a mask of what it keeps and what it
// then sets, so that a value costs no branch: values 0 to 47, then one entry
// for every larger value, which does nothing.
struct RenditionChange {
  std::int16_t keepForeground, setForeground;
  std::int16_t keepBackground, setBackground;
  std::uint8_t keepFlags, setFlags;
};

enum RenditionFlag : std::uint8_t { BoldFlag = 1, BlinkFlag = 2, ReverseFlag = 4, ChangedFlag = 8 };

constexpr auto RenditionChanges = [] {
  constexpr std::int16_t PcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  constexpr RenditionChange nothing{-1, 0, -1, 0, 0xFF, 0};
  std::array<RenditionChange, 49> changes{};
  changes.fill(nothing);
  // Value 0 resets colours and flags; AttrChanged keeps its value.
  changes[0] = {0, 7, 0, 0, ChangedFlag, 0};
  changes[1].setFlags = BoldFlag | ChangedFlag;
  changes[5].setFlags = BlinkFlag | ChangedFlag;
  changes[7].setFlags = ReverseFlag | ChangedFlag;
  for (int v = 30; v <= 47; ++v) changes[v].setFlags = ChangedFlag;  // 38 and 39 too
  for (int v = 0; v < 8; ++v) {
    changes[30 + v].keepForeground = 0;
    changes[30 + v].setForeground = PcColour[v];
    changes[40 + v].keepBackground = 0;
    changes[40 + v].setBackground = PcColour[v];
  }
  return changes;
}();

// The colour state in registers while the values are applied, stored once
// they are, or before a parameter is given up as text.
struct Rendition {
  std::int16_t foreground, background;
  unsigned flags;

  Rendition()
      : foreground(Ansi.Foreground),
        background(Ansi.Background),
        flags(Ansi.Bold * BoldFlag | Ansi.Blink * BlinkFlag | Ansi.Reverse * ReverseFlag |
              Ansi.AttrChanged * ChangedFlag) {}

  void Apply(std::int16_t v) {
    const RenditionChange& c = RenditionChanges[std::min<std::int16_t>(v, 48)];
    foreground = static_cast<std::int16_t>((foreground & c.keepForeground) | c.setForeground);
    background = static_cast<std::int16_t>((background & c.keepBackground) | c.setBackground);
    flags = (flags & c.keepFlags) | c.setFlags;
  }

  // The shown colour nearest red, green, blue: of all 16 for the
  // foreground (8-15 bold), for the background of 0-7, or of all 16 under
  // iCE colours (8-15 by the blink bit).
  void TakeNearest(bool forBackground, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    ArtPalette shown;
    for (int colour = 0; colour < 16; ++colour)
      shown[colour] = ReadPaletteEntry(DacIndexOfColour(colour));
    const std::uint8_t entry =
        NearestPaletteEntry(shown, red, green, blue, forBackground && !IceColours() ? 8 : 16);
    const unsigned bright = forBackground ? BlinkFlag : BoldFlag;
    (forBackground ? background : foreground) = entry & 7;
    flags = (flags & ~bright) | (entry >= 8 ? bright : 0) | ChangedFlag;
  }

  void Store() const {
    Ansi.Foreground = foreground;
    Ansi.Background = background;
    Ansi.Bold = flags & BoldFlag;
    Ansi.Blink = flags & BlinkFlag;
    Ansi.Reverse = flags & ReverseFlag;
    Ansi.AttrChanged = flags & ChangedFlag;
  }
};

// A parameter as one of 256 levels; one left out is 0.
std::uint8_t Level(std::string_view& text) {
  return static_cast<std::uint8_t>(std::clamp<int>(TakeParameter(text), 0, 255));
}

// The red, green and blue of colour n of the 256 that terminals number:
// the sixteen in their own order, a 6 x 6 x 6 cube, 24 greys.
std::array<std::uint8_t, 3> Colour256(int n) {
  constexpr std::uint8_t Sixteen[16][3] = {{0, 0, 0},      {170, 0, 0},     {0, 170, 0},
                                           {170, 85, 0},   {0, 0, 170},     {170, 0, 170},
                                           {0, 170, 170},  {170, 170, 170}, {85, 85, 85},
                                           {255, 85, 85},  {85, 255, 85},   {255, 255, 85},
                                           {85, 85, 255},  {255, 85, 255},  {85, 255, 255},
                                           {255, 255, 255}};
  constexpr std::uint8_t Cube[6] = {0, 95, 135, 175, 215, 255};
  if (n < 16) return {Sixteen[n][0], Sixteen[n][1], Sixteen[n][2]};
  if (n < 232) return {Cube[(n - 16) / 36], Cube[(n - 16) / 6 % 6], Cube[(n - 16) % 6]};
  const auto grey = static_cast<std::uint8_t>(8 + 10 * (n - 232));
  return {grey, grey, grey};
}

// 38 and 48 (a colour beyond the sixteen, on a canvas) take the colour's own
// parameters with them, 5;n or 2;r;g;b, so that these are not read as
// attributes (5 would turn blink on), and show the nearest colour the
// palette has (docs/quirks.md).
void TakeColourBeyondSixteen(std::string_view& text, bool forBackground, Rendition& rendition) {
  const std::int16_t space = TakeParameter(text);
  if (space == 2) {
    const std::uint8_t red = Level(text), green = Level(text);
    rendition.TakeNearest(forBackground, red, green, Level(text));
  } else if (space == 5) {
    const auto [red, green, blue] = Colour256(Level(text));
    rendition.TakeNearest(forBackground, red, green, blue);
  }
}

}  // namespace

const std::uint8_t* AnsiPutShortRendition(const std::uint8_t* parameters,
                                          const std::uint8_t* stop) {
  Rendition rendition;
  const std::uint8_t* at = parameters;
  for (;;) {
    if (at == stop || !IsDigit(static_cast<char>(*at))) return nullptr;
    int v = *at++ - '0';
    if (at < stop && IsDigit(static_cast<char>(*at))) v = v * 10 + (*at++ - '0');
    if (at < stop && IsDigit(static_cast<char>(*at))) return nullptr;
    if ((v == 38 || v == 48) && AnsiSurfaceRules().coloursBeyondSixteen) return nullptr;
    rendition.Apply(static_cast<std::int16_t>(v));
    if (at == stop || *at != ';') break;
    ++at;
  }
  if (at == stop || *at != 'm') return nullptr;
  rendition.Store();
  return at + 1;
}

void AnsiSelectGraphicRendition(std::string_view parameters) {
  Rendition rendition;
  std::string_view text = parameters;
  if (text.empty()) rendition.Apply(0);  // ESC[m: AttrChanged is kept too
  // With no parameter text left the next value could only be -1, which
  // changes nothing: the call is saved.
  while (!text.empty()) {
    const std::int16_t v = TakeParameter(text);
    if (v == -1) break;
    if (v == ThreeDigits) [[unlikely]] {
      // The values taken before stay in effect, and show in the text.
      rendition.Store();
      CommandLetter = 'm';
      Unread = text;
      GiveUp();
      return;
    }
    rendition.Apply(v);
    if ((v == 38 || v == 48) && AnsiSurfaceRules().coloursBeyondSixteen)
      TakeColourBeyondSixteen(text, v == 48, rendition);
  }
  rendition.Store();
}

namespace {

void CarryOut(std::uint8_t letter, std::string_view parameters) {
  CommandLetter = letter;
  Unread = parameters;
  switch (letter) {
    case 'A':
      MoveBy(0, -1);
      break;
    case 'B':
      MoveBy(0, 1);
      break;
    case 'C':
      MoveBy(1, 0);
      break;
    case 'D':
      MoveBy(-1, 0);
      break;
    case 'H':
    case 'f':
      CursorPosition();
      break;
    case 'J':
      EraseDisplay();
      break;
    case 'K':
      SurfaceClearToLineEnd();
      break;
    case 'm':
      AnsiSelectGraphicRendition(parameters);
      break;
    case 's':
      Ansi.SavedRow = SurfaceRow();
      Ansi.SavedColumn = SurfaceColumn();
      break;
    case 'u':
      if (Ansi.SavedRow >= 0) SurfaceMoveCursor(Ansi.SavedColumn, Ansi.SavedRow);
      Ansi.SavedRow = Ansi.SavedColumn = -1;
      break;
  }
}

bool OnlyDigitsAndSemicolons(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == ';'; });
}

// ESC[0;r;g;bt and ESC[1;r;g;bt: a 24-bit background or foreground, as the
// nearest colour the palette has.
void TrueColour(std::string_view parameters) {
  const std::int16_t which = TakeParameter(parameters);
  if (which != 0 && which != 1) return;
  Rendition rendition;
  const std::uint8_t red = Level(parameters), green = Level(parameters);
  rendition.TakeNearest(which == 0, red, green, Level(parameters));
  rendition.Store();
}

// What art from other tools sends and the viewer cannot show (private
// modes, scrolling regions, ...) is consumed; the iCE colours switch and,
// on a canvas, 24-bit colours act (docs/quirks.md).
void EndAnySequence(std::uint8_t final, std::string_view parameters) {
  if (AnsiIsCommandLetter(final) && OnlyDigitsAndSemicolons(parameters))
    CarryOut(final, parameters);
  else if (AnsiSurfaceRules().iceSwitch && parameters == "?33" && (final == 'h' || final == 'l'))
    SetIceColours(final == 'h');
  else if (AnsiSurfaceRules().coloursBeyondSixteen && final == 't' &&
           OnlyDigitsAndSemicolons(parameters))
    TrueColour(parameters);
}

}  // namespace

// Out of line, with the commands and their parameter reading pulled in.
[[gnu::noinline, gnu::flatten]] void AnsiEndSequence(std::uint8_t final,
                                                     std::string_view parameters) {
  if (AnsiSurfaceRules().anyFinalByte)
    EndAnySequence(final, parameters);
  else
    CarryOut(final, parameters);
}

std::int16_t AnsiNextParam() {
  const std::int16_t v = TakeParameter(Unread);
  if (v != ThreeDigits) [[likely]]
    return v;
  GiveUp();
  return -1;
}
