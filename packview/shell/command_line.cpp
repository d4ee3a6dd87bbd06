#include "packview/shell/command_line.h"

#include <string_view>

#include "packview/shell/art_mode.h"
#include "platform/command_line_answers.h"
#include "platform/host_paths.h"

namespace {

constexpr char Usage[] = R"(Usage: packview [OPTION]... [PATH]...
Shows the art pack of the current directory: a title screen, the list of its
*.KRV files beside the SAUCE record of the highlighted one, and each chosen
file played through the viewer's ANSI emulator.

With a PATH the viewer is in art mode. A directory is browsed as the pack,
drive C: being that directory: the list holds its subdirectories (Enter goes
in, ".." comes back out) and its .ANS, .ASC, .ICE, .NFO, .DIZ, .TXT and .KRV
files. A file is played from its first byte up to its end-of-file mark or
its SAUCE record (a .KRV file keeps the pack's own framing), on an emulator
reset for it, in iCE colours when its SAUCE record asks for them; the prompt
after it is light grey on black, and the list comes back on that file.

Options:
  -h, --help      print this help and exit
  -V, --version   print the name and version and exit

Keys in the list: Up, Down, PgUp, PgDn, Home, End move the highlight; Space
switches between the short and the long list; Enter plays the file or enters
the directory; Esc leaves. After a file has played, any key brings back the
list.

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
argument or a path that cannot be read; the DOS error code after a run-time
error report.
See packview(1).
)";

constexpr char Hint[] = "packview --help lists the options";

std::vector<std::string> Paths;

}  // namespace

// Every path is looked at here, before anything starts; a directory becomes
// drive C: (docs/quirks.md).
void ReadCommandLine(int argc, char** argv) {
  Paths.clear();
  bool directoryGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") AnswerUsage(Usage);
    if (argument == "-V" || argument == "--version") AnswerVersion("packview");
    if (argument.starts_with('-')) RefuseArgument("packview", "unknown option", argument, Hint);
    HostPathKind kind;
    std::string why;
    if (!LookAtHostPath(std::string(argument), kind, why)) RefuseArgument("packview", "cannot open", argument, why);
    // A pack is browsed on its own: drive C: is that one directory.
    if (kind == HostPathKind::Directory) directoryGiven = true;
    Paths.emplace_back(argument);
    if (directoryGiven && Paths.size() > 1)
      RefuseArgument("packview", "a pack must be the only path, not beside", argument, Hint);
  }
  StartArtMode(!Paths.empty());
  std::string why;
  if (directoryGiven && !EnterHostDirectory(Paths.front(), why))
    RefuseArgument("packview", "cannot open", Paths.front(), why);
}

const std::vector<std::string>& CommandLinePaths() { return Paths; }
