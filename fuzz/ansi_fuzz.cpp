// The ANSI emulator over arbitrary art, without art mode and then with it.
// The first byte sets a file length of 1 to 256 bytes; the rest is played as
// up to eight files of that length, the last taking what remains, with what
// the viewer writes between two files, so that colours, the saved cursor and
// an unfinished sequence carry over as they do in a run. After every byte
// the emulator's and the console's state must be one the emulator can be in.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "packview/ansi/ansi.h"
#include "platform/seam/front_end.h"
#include "platform/host/headless/headless.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

namespace {

constexpr int MaxFiles = 8;

HeadlessFrontEnd* Headless;
std::size_t Played;  // bytes of the current input handed over so far

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "ansi_fuzz: %s after byte %zu of the input%s\n", what, Played,
               AnsiArtMode() ? ", in art mode" : "");
  std::abort();
}

// "", ESC, or ESC [ and digits and semicolons, never longer than 50; in art
// mode any parameter and intermediate bytes, never longer than 254, or a
// string's ESC and introducer, with the ESC met in it.
bool PendingIsWellFormed() {
  const auto& p = Ansi.Pending;
  const bool art = AnsiArtMode();
  if (p.Length() > (art ? 254u : 50u)) return false;
  if (p.Length() >= 1 && p[0] != 27) return false;
  if (art && p.Length() >= 2 && std::string_view("]PX^_").find(static_cast<char>(p[1])) != std::string_view::npos)
    return p.Length() == 2 || (p.Length() == 3 && p[2] == 27);
  if (p.Length() >= 2 && p[1] != '[') return false;
  for (std::size_t i = 2; i < p.Length(); ++i) {
    const bool collected = art ? p[i] >= 0x20 && p[i] <= 0x3F : (p[i] >= '0' && p[i] <= '9') || p[i] == ';';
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
  const bool savedOnScreen = Ansi.SavedRow >= 1 && Ansi.SavedRow <= TextRows &&
                             Ansi.SavedColumn >= 1 && Ansi.SavedColumn <= TextColumns;
  if (!nothingSaved && !savedOnScreen) Fail("saved cursor position off the screen");
  if (Pc.toneHz != 0) Fail("speaker left sounding");
}

// The viewer's own output between two files: the key prompt after one, then
// the 25 line ends that scroll the screen clear for the next.
void BetweenFiles() {
  NewLine();
  PutText(CountedString<255>("PReSS a KeY To KoNTiNuE"));
  NewLine();
  for (int i = 0; i < 25; ++i) NewLine();
  Check();
}

void Play(const std::uint8_t* data, std::size_t size, bool artMode) {
  // Every input starts from power-on, so that a finding replays alone.
  StartHostWith(*Headless);
  StartConsole();
  AnsiReset();
  AnsiSetArtMode(artMode);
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
