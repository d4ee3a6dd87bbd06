#include "packview/shell/command_line.h"

#include <string_view>

#include "platform/host/command_line_answers.h"

namespace {

constexpr char Usage[] = R"(Usage: packview [OPTION]
Shows the art pack of the current directory: a title screen, the list of its
*.KRV files beside the SAUCE record of the highlighted one, and each chosen
file played through the viewer's ANSI emulator.

Options:
  -h, --help      print this help and exit
  -V, --version   print the name and version and exit

Keys in the list: Up, Down, PgUp, PgDn, Home, End move the highlight; Space
switches between the short and the long list; Enter plays the file; Esc
leaves. After a file has played, any key brings back the list.

Environment:
  KRV_FRONTEND      terminal, window or headless (default: the terminal)
  KRV_BAUD          plays the art at N baud, 300 to 115200
  KRV_COLORS        truecolor, 256 or 16: the terminal's colours
  KRV_ICE           1: bright backgrounds instead of blinking text
  KRV_FONT          the PSF console font of the window and of pictures
  KRV_FONT_WIDTH    8 or 9 dots a character cell in the window and pictures
  KRV_WINDOW_SCALE  N or HxV: the window's scale, 1 to 16
  KRV_KEYS, KRV_KEYS_FILE, KRV_SNAPSHOTS, KRV_SNAPSHOT_PNG, KRV_FREE_MEMORY
                    the headless run's key script, screen records and memory
  COLORTERM         truecolor or 24bit: 24-bit colour in the terminal

Exit status: 0 when left with Esc; 1 when it cannot start; 2 for a bad
argument; the DOS error code after a run-time error report.
See packview(1).
)";

}  // namespace

void ReadCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") AnswerUsage(Usage);
    if (argument == "-V" || argument == "--version") AnswerVersion("packview");
    RefuseArgument("packview", argument.starts_with('-') ? "unknown option" : "unexpected argument",
                   argument, "packview --help lists the options");
  }
}
