#include "appgen/command_line.h"

#include <getopt.h>

#include "platform/seam/command_line_answers.h"

namespace {

// A raw string, so each line break and leading blank below is printed as typed, and the text must
// not contain a closing parenthesis followed by a double quote.
constexpr char Usage[] = R"(Usage: appgen [OPTION]
The application generator: a menu of three forms (1 join as an artist, 2
become a distribution site, 3 request a piece of art; 4 quits). A completed
form writes ARTIST.APP, SITE.APP or REQUEST.APP anew in the current
directory.

Options:
  -h, --help      print this help and exit
  -V, --version   print the name and version and exit

Keys in a form: type the answer; Backspace takes back the last character;
Enter goes on to the next field and, in the last one, writes the file; Esc
gives the form up and writes nothing.

Environment:
  KRV_FRONTEND      terminal, window or headless (default: the terminal)
  KRV_COLORS        truecolor, 256, 16 or palette: the terminal's colours
  KRV_ICE           1: bright backgrounds instead of blinking text; 0: blink
  KRV_FONT          the PSF console font of the window and of pictures
  KRV_FONT_WIDTH    8 or 9 dots a character cell in the window and pictures
  KRV_WINDOW_SCALE  N or HxV: the window's scale, 1 to 16
  KRV_KEYS, KRV_KEYS_FILE, KRV_SNAPSHOTS, KRV_SNAPSHOT_PNG
                    the headless run's key script and screen records
  COLORTERM         truecolor or 24bit: 24-bit colour in the terminal

Exit status: 0 after 4 at the menu; 1 when it cannot start; 2 for a bad
argument; the DOS error code after a run-time error report.
See appgen(1).
)";

constexpr option LongOptions[] = {{"help", no_argument, nullptr, 'h'},
                                  {"version", no_argument, nullptr, 'V'},
                                  {nullptr, 0, nullptr, 0}};

}  // namespace

// Only a question about the program is answered; the run without arguments
// is the one it has always been (docs/quirks.md). Options are read as
// getopt_long reads them, so "-hV" is "-h -V" and "--" ends them; what is
// left is refused, as the generator takes no paths.
void ReadCommandLine(int argc, char** argv) {
  constexpr char Hint[] = "appgen takes only -h or -V";
  optind = 0;
  opterr = 0;
  for (;;) {
    const int answer = getopt_long(argc, argv, ":hV", LongOptions, nullptr);
    if (answer == -1) break;
    if (answer == 'h') AnswerUsage(Usage);
    if (answer == 'V') AnswerVersion("appgen");
    RefuseOption("appgen", answer, argv, "hV", Hint);
  }
  if (optind < argc) RefuseArgument("appgen", "unexpected argument", argv[optind], Hint);
}
