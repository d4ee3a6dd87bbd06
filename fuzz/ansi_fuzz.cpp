// The ANSI emulator over arbitrary art, on the DOS screen and then on a
// canvas, as art mode draws.
// The first byte sets a file length of 1 to 256 bytes; the rest is played as
// up to eight files of that length, the last taking what remains, with what
// the viewer does between two files, so that on the DOS screen colours, the
// saved cursor and an unfinished sequence carry over as they do in a run.
// After every byte the emulator's, the console's and the canvas's state
// must be one the emulator can be in.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "packview/ansi/ansi.h"
#include "packview/ansi/ansi_surface.h"
#include "packview/canvas/canvas.h"
#include "platform/host/headless/headless.h"
#include "platform/host/shared/host_process.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"
#include "platform/seam/front_end.h"

namespace {

constexpr int MaxFiles = 8;

HeadlessFrontEnd* Headless;
std::size_t Played;  // bytes of the current input handed over so far

bool OnCanvas() { return AnsiSurface() == AnsiSurfaceKind::Canvas; }

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "ansi_fuzz: %s after byte %zu of the input%s\n", what, Played,
               OnCanvas() ? ", on the canvas" : "");
  std::abort();
}

// "", ESC, or ESC [ and digits and semicolons, never longer than 50; on the
// canvas any parameter and intermediate bytes, never longer than 254, or a
// string's ESC and introducer, with the ESC met in it.
bool PendingIsWellFormed() {
  const auto& p = Ansi.Pending;
  const bool art = OnCanvas();
  if (p.Length() > (art ? 254u : 50u)) return false;
  if (p.Length() >= 1 && p[0] != 27) return false;
  if (art && p.Length() >= 2 &&
      std::string_view("]PX^_").find(static_cast<char>(p[1])) != std::string_view::npos)
    return p.Length() == 2 || (p.Length() == 3 && p[2] == 27);
  if (p.Length() >= 2 && p[1] != '[') return false;
  for (std::size_t i = 2; i < p.Length(); ++i) {
    const bool collected =
        art ? p[i] >= 0x20 && p[i] <= 0x3F : (p[i] >= '0' && p[i] <= '9') || p[i] == ';';
    if (!collected) return false;
  }
  return true;
}

void Check() {
  if (Pc.cursorColumn < 0 || Pc.cursorColumn >= TextColumns) Fail("cursor column off the screen");
  if (Pc.cursorRow < 0 || Pc.cursorRow >= TextRows) Fail("cursor row off the screen");
  const ConsoleWindow w = CurrentWindow();
  if (w.left != 1 || w.top != 1 || w.right != TextColumns || w.bottom != TextRows)
    Fail("console window is not the whole screen");
  if (!PendingIsWellFormed()) Fail("Pending is not a sequence the interpreter collects");
  const bool nothingSaved = Ansi.SavedRow == -1 && Ansi.SavedColumn == -1;
  const int lastRow = OnCanvas() ? static_cast<int>(CanvasMostRows) : TextRows;
  const bool savedOnScreen = Ansi.SavedRow >= 1 && Ansi.SavedRow <= lastRow &&
                             Ansi.SavedColumn >= 1 && Ansi.SavedColumn <= TextColumns;
  if (!nothingSaved && !savedOnScreen) Fail("saved cursor position off the surface");
  if (CanvasRows() < 1 || CanvasRows() > CanvasMostRows) Fail("canvas rows out of bounds");
  if (CanvasCursorRow() >= CanvasRows()) Fail("canvas cursor below the canvas");
  if (CanvasColumn() < 0 || CanvasColumn() >= CanvasWidth())
    Fail("canvas cursor beside the canvas");
  if (Pc.toneHz != 0) Fail("speaker left sounding");
}

// The viewer's own output between two files: the key prompt after one, then
// the 25 line ends that scroll the screen clear for the next; on the canvas
// a fresh emulator and a new canvas.
void BetweenFiles() {
  NewLine();
  PutText(CountedString<255>("PReSS a KeY To KoNTiNuE"));
  NewLine();
  if (OnCanvas()) {
    AnsiReset();
    StartCanvas(TextColumns);
  } else {
    for (int i = 0; i < 25; ++i) NewLine();
  }
  Check();
}

void Play(const std::uint8_t* data, std::size_t size, bool artMode) {
  // Every input starts from power-on, so that a finding replays alone.
  StartHostWith(*Headless);
  StartConsole();
  AnsiReset();
  AnsiUseSurface(artMode ? AnsiSurfaceKind::Canvas : AnsiSurfaceKind::DosScreen);
  StartCanvas(TextColumns);
  Played = 0;
  if (size == 0) return;
  const std::size_t fileLength = std::size_t{data[0]} + 1;
  int files = 1;
  for (std::size_t i = 1; i < size; ++i) {
    if (i > 1 && (i - 1) % fileLength == 0 && files < MaxFiles) {
      BetweenFiles();
      ++files;
    }
    AnsiPutByte(data[i]);
    Played = i;
    Check();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Headless = new HeadlessFrontEnd(KeyScript(std::string()), "", "ansi_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Play(data, size, false);
  Play(data, size, true);
  return 0;
}
