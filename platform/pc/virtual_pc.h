#pragma once
// The PC the programs believe they run on: colour text memory, the VGA DAC
// behind its ports, the BIOS cursor and key queue, the mouse, the speaker and
// the break flag. Front-ends present this machine; the console, display and
// toolkit services act on it.

#include <cstdint>
#include <deque>

// The standard text mode, 80 x 25, which the DOS screens fill.
inline constexpr int TextColumns = 80;
inline constexpr int TextRows = 25;
inline constexpr int ScreenBytes = TextColumns * TextRows * 2;
// The most rows a text mode may have: a host may show more than a font
// gives (a tall terminal), up to this many.
inline constexpr int MostTextRows = 128;

// Colour text memory (segment 0xB800): character, attribute, row-major,
// room for the tallest mode; the current mode's rows are its first
// Pc.textRows rows.
extern std::uint8_t ScreenCells[TextColumns * MostTextRows * 2];

// How the monitor shows the picture: as the host shows it unless told
// (the window fills a 4:3 shape, pictures are drawn dot for dot), stretched
// to 4:3 as a CRT of the time showed every mode, or with square dots.
enum class DisplayAspect : std::uint8_t { Usual, Stretched, Square };

// The character generator's font memory (plane 2): two sets of 256 glyphs,
// each in a 32-byte slot, its scan lines from the top, bit 7 the leftmost dot.
inline constexpr int GlyphSets = 2;
inline constexpr int GlyphsPerSet = 256;
inline constexpr int GlyphSlotBytes = 32;
inline constexpr int FewestGlyphLines = 8;
inline constexpr int MostGlyphLines = 16;

struct KeyStroke {
  std::uint8_t character;
  std::uint8_t scan;
};

struct MachineState {
  std::uint8_t dac[256][3];        // 6-bit red, green, blue
  std::uint8_t dacReadIndex;       // set through port 0x3C7
  std::uint8_t dacWriteIndex;      // set through port 0x3C8
  std::uint8_t dacReadComponent;   // 0..2 within the entry being read
  std::uint8_t dacWriteComponent;  // 0..2 within the entry being written
  std::uint8_t dacWriteLatch[3];   // an entry is stored once all three arrive

  std::uint8_t videoMode;  // as the BIOS reports it: 3, 80-column colour text
  int textRows;            // the text mode's rows: 25, or up to MostTextRows
  bool attributeBlink;     // attribute mode control bit 3: attribute bit 7
                           // blinks (set) or brightens the background

  std::uint8_t glyphs[GlyphSets][GlyphsPerSet][GlyphSlotBytes];
  bool glyphsLoaded;              // a font was loaded since power-on; until then
                                  // the video BIOS's own 8 x 16 set, which the
                                  // host holds, is shown
  std::uint8_t glyphLines;        // character height in scan lines, 8-16
  bool twoGlyphSets;              // 512 glyphs: attribute bit 3 picks the set
  std::uint8_t dotsPerCharacter;  // sequencer clocking mode: 9 or 8
  std::uint16_t scanLines;        // lines the display shows: 400, or 350
  DisplayAspect aspect;

  int cursorColumn;  // 0-based, absolute, as the BIOS keeps it
  int cursorRow;
  std::uint8_t cursorStart;  // scan lines; start bit 5 hides the cursor
  std::uint8_t cursorEnd;

  std::deque<KeyStroke> keys;  // the BIOS keyboard buffer

  bool mousePresent;
  int mouseColumn;  // 0-based cell under the pointer
  int mouseRow;
  unsigned leftPresses;  // presses not yet taken by the mouse reader
  unsigned rightPresses;
  int wheelTurns;      // wheel notches not yet taken; negative away
                       // from the user (up), positive towards
  int wheelSideTurns;  // the horizontal wheel's: negative left,
                       // positive right

  unsigned toneCalls;  // ToneOn calls that sounded
  unsigned beeps;      // console beeps (byte 7)
  unsigned toneHz;     // 0 when the speaker is silent

  bool breakPending;  // Ctrl-Break pressed, not yet noticed
};

extern MachineState Pc;

// What the host hands the machine when it powers it on, from the
// environment and the command line: the PC reads neither.
struct MachineSettings {
  bool iceColours = false;               // attribute bit 7 brightens the background
  std::uint32_t baud = 0;                // the modem line's speed; 0: no line to wait for
  std::uint32_t freeMemory = 64u << 20;  // the bytes DOS can hand out
};

// Power-on state: blanks in light grey on black, cursor top left on scan
// lines 6-7, the standard VGA text-mode palette, attribute bit 7 as blink
// unless the settings ask for iCE colours, the BIOS's 8 x 16 font in 9-dot
// cells on 400 lines, 25 rows, empty key queue. The settings
// are kept for the run.
void StartMachine(const MachineSettings& settings = {});

// The settings of the last power-on, for the modem line and DOS to start
// from.
const MachineSettings& PowerOnSettings();

// The cursor is drawn: start line bit 5 clear, and its place on the screen.
bool CursorOnScreen();

void PortOut(std::uint16_t port, std::uint8_t value);
std::uint8_t PortIn(std::uint16_t port);

// The DAC entry that text colour 0..15 shows through the attribute
// controller's standard palette registers (0-5, 20, 7, 56-63).
std::uint8_t DacIndexOfColour(int colour);

// Virtual time in ticks of 1/70000 s: a millisecond is 70 ticks and a
// 70 Hz frame 1000, so both count exactly.
inline constexpr std::uint64_t TicksPerMs = 70;
inline constexpr std::uint64_t TicksPerRetrace = 1000;
