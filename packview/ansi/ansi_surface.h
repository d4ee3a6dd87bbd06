#pragma once
// What the emulator draws on: the console's DOS screen (the run with no
// paths) or a piece's canvas (art mode, packview/canvas/canvas.h). The
// rules that differ between the two are AnsiRules, here and nowhere else;
// every other rule of the emulator holds on both (docs/quirks.md).

#include <cstddef>
#include <cstdint>

enum class AnsiSurfaceKind : std::uint8_t { DosScreen, Canvas };

struct AnsiRules {
  // Sequences: private markers, intermediate bytes and every final byte
  // are collected, and a sequence that is not carried out is consumed
  // rather than printed; without, only digits, ";" and the command letters.
  bool anyFinalByte;
  // Parameters of any number of digits, larger values acting as 32767;
  // without, a third digit gives the sequence up as text.
  bool longParameters;
  // Pending's longest: beyond it the sequence is given up as text.
  std::size_t pendingLimit;
  // ESC ] , ESC P, ESC X, ESC ^ and ESC _ strings consumed to their end.
  bool strings;
  // ESC[?33h and ESC[?33l switch iCE colours.
  bool iceSwitch;
  // SGR 38 and 48 take their colour's parameters with them.
  bool coloursBeyondSixteen;
  // Bytes 7, 8, 11 and 12 drawn as glyphs, byte 26 drawing nothing, and a
  // tab going to the next of columns 9, 17, ... on its own row; without,
  // they sound, erase, home, clear, and a tab from column 72 on starts the
  // next row.
  bool controlsAsGlyphs;
};

inline constexpr AnsiRules DosScreenRules{false, false, 50, false, false, false, false};
inline constexpr AnsiRules CanvasRules{true, true, 254, true, true, true, true};

// The DOS screen until told otherwise; AnsiReset leaves the choice.
void AnsiUseSurface(AnsiSurfaceKind kind);
AnsiSurfaceKind AnsiSurface();
const AnsiRules& AnsiSurfaceRules();

// The surface's own operations, for the emulator. Positions are 1-based;
// the console's are those of its window, the canvas's its own.
void SurfacePutGlyph(std::uint8_t ch);
void SurfacePutGlyphs(const std::uint8_t* chars, std::size_t count);
void SurfaceLineFeed();
void SurfaceCarriageReturn();
int SurfaceColumn();
int SurfaceRow();
void SurfaceMoveCursor(int column, int row);
int SurfaceWidth();
// The last row a cursor command can reach.
int SurfaceLastRow();
// Rows first to last, whole, in the console attribute on black; the cursor
// stays.
void SurfaceClearRows(int first, int last);
// Everything, the cursor home.
void SurfaceClearAll();
void SurfaceClearToLineEnd();
