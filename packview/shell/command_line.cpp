/*
 * Turns the program's arguments into the settings of the run and the files it plays.
 * ReadCommandLine takes the options one by one, offering each to ReadPictureOption before its own
 * switch, then looks at the paths, and last checks which options and paths go together. What it
 * finds stays in the variables of this file. UseCommandLineDrive later makes drive C: from them,
 * and the small functions at the end hand them out, so ReadCommandLine must come first. A bad
 * argument ends the run in Refuse or RefuseOption.
 */
#include "packview/shell/command_line.h"

#include <getopt.h>

#include <string>
#include <string_view>

#include "packview/canvas/canvas.h"
#include "packview/shell/art_mode.h"
#include "packview/shell/slideshow.h"
#include "platform/pc/cp437.h"
#include "platform/seam/command_line_answers.h"
#include "platform/seam/host_paths.h"
#include "platform/seam/piece_pictures.h"
#include "platform/seam/screen_fit.h"
#include "platform/pc/modem_line.h"

namespace {

// The bounds named in this text stand again in the code below, such as 1 to 8 for --scale in
// ReadPictureOption. A change to one has to be made in the other.
constexpr char Usage[] = R"(Usage: packview [OPTION]... [PATH]...
  or:  packview --png DIR [PICTURE OPTION]... PATH...
  or:  packview -o FILE [PICTURE OPTION]... ART-FILE
Shows an art pack: a title screen, the list of its files beside the SAUCE
record of the highlighted one, and each chosen file played through the
viewer's ANSI emulator. Without a PATH the pack is the *.KRV files of the
current directory.

With a PATH the viewer is in art mode:
  a directory, or an archive (zip; 7z, RAR, LHA and tar too, known by their
  content), is browsed as the pack: the list holds its subdirectories (Enter
  goes in, ".." comes back out) and every file, one that is not art (a
  picture, a program, ...) opening as a line that says what it is; an
  archive is read in place, nothing unpacked to disk;
  files are played one after another, each followed by the prompt, and the
  viewer ends after the last (Esc at a prompt ends it there).
A file is played from its first byte up to its end-of-file mark or its
SAUCE record (a .KRV file keeps the pack's own framing), on an emulator
reset for it, in iCE colours when its SAUCE record asks for them; the prompt
after it is light grey on black, and the list comes back on that file.
Files of the other art formats (.BIN, .XB, .ADF, .IDF, .TND, .PCB, .AVT)
are drawn at their own width, in their own palette and iCE colours; a
damaged one shows what can be read and says where reading stopped.

Pictures: with --png DIR no screen is shown; each art file named, or found
in a directory or an archive (folders first, as the list shows them), is
played whole and written as DIR/NAME.png, NAME its whole name with the
folders it is in (PIECE.ANS.png); files that are not art are passed over.
A piece is drawn in its font and spacing, stretched to 4:3 where its SAUCE
record asks for the legacy aspect.
A failure is a line on standard error naming the file; on a terminal a
progress line shows, and the last line counts what was written.
  --png DIR, --png=DIR  the folder the pictures go in (made if missing)
  -o FILE         the picture of the one art file given, as FILE (one
                  that is not art fails)
  --scale N       each dot N x N pixels, 1 to 8
  --font-width 8|9  dots a character cell (as KRV_FONT_WIDTH)
  --ice           bright backgrounds for bit 7 in every piece
  --blink[=on|off]  bit 7 blinks in every piece; drawn shown (on) or hidden
  --columns N     every piece N columns wide, over its SAUCE width (1 to 1000)
  --rows N        at most the piece's first N rows
  --thumbnail W   the picture scaled down to W pixels wide, by area
  --jobs N        N pieces drawn at once (default: one for each core)
  -q              no failure lines, no progress
  e.g.  packview --png pictures pack.zip

Options:
  --baud N, --baud=N
                  play the art at N baud, 300 to 115200 (as KRV_BAUD=N)
  --ice           bright backgrounds instead of blinking text (as KRV_ICE=1)
  --slideshow[=SECONDS]
                  with a PATH: every art file in turn, each held SECONDS
                  (8) after it has arrived, then the list; Esc ends it,
                  Space pauses, N and P skip
  --shuffle       the slideshow in a random order, each file once
  --loop          the slideshow starts over after the last file
  --scroll-rate N, --scroll-rate=N
                  a tall piece scrolls through at N rows a second (20)
  --window        show the viewer in a window (as KRV_FRONTEND=window)
  -h, --help      print this help and exit
  -V, --version   print the name and version and exit
An option wins over its variable. Options may follow paths (not with
POSIXLY_CORRECT set); a path that begins with "-" follows "--".

Keys in the list: Up, Down, PgUp, PgDn, Home, End move the highlight; Space
switches between the short and the long list; Enter plays the file or enters
the directory; Esc leaves. After a file has played, any key brings back the
list.
In art mode each piece is drawn on a canvas of its own, as its editors
drew it: it never scrolls, so no row takes the art's colours, and control
bytes show as their glyphs. The screen shows it from its first row and
follows the cursor while it plays; the prompt stands below the piece. A
key during the title's fades ends them. In the list Tab shows the file's
SAUCE comments and typed letters find the next real name that starts so (a
second's pause starts anew). At the prompt Up, Down (a row), PgUp, PgDn (a
screen less a row), Home (the first row), End (the prompt's), the mouse
wheel (3 rows), Left, Right (a column), Ctrl-Left, Ctrl-Right (40) and the
horizontal wheel (8 columns) move the view over the piece, which is as wide
as its SAUCE record says (up to 1000 columns), Tab shows its SAUCE comments,
N and P play the next and the previous file, I switches iCE colours and
blink; any other key goes on, back to the list at once. While a file plays
at --baud: Space pauses and resumes, Esc or Enter plays the rest at once, +
and - step the speed.

Environment:
  KRV_FRONTEND      terminal, window or headless (default: the terminal)
  KRV_BAUD          plays the art at N baud, 300 to 115200
  KRV_COLORS        truecolor, 256, 16 or palette: the terminal's colours
  KRV_ICE           1: bright backgrounds instead of blinking text; 0: blink
  KRV_FONT          the PSF console font of the window and of pictures
  KRV_FONT_WIDTH    8 or 9 dots a character cell in the window and pictures
                    (unset: as each piece's SAUCE record asks, else 9)
  KRV_WINDOW_SCALE  N or HxV: the window's scale, 1 to 16
  KRV_KEYS, KRV_KEYS_FILE, KRV_SNAPSHOTS, KRV_SNAPSHOT_PNG, KRV_FREE_MEMORY
                    the headless run's key script, screen records and memory
  COLORTERM         truecolor or 24bit: 24-bit colour in the terminal
  TERM              the terminal, whose terminfo entry tells what it can do
  DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER
                    the display the window opens on

Exit status: 0 when left with Esc or after the last file (with --png: when
every picture was written); 1 when it cannot start (with --png: when any
picture failed); 2 for a bad argument, a path that cannot be read or a damaged
archive; the DOS error code after a run-time error report.
See packview(1).
)";

constexpr char Hint[] = "packview --help lists the options";

std::vector<std::string> Paths;
// Set by the first path alone and without meaning while Paths is empty, so readers test Paths
// first.
HostPathKind FirstKind = HostPathKind::File;
// The names on drive C:, not the host's. They stay empty for a pack, which is browsed and not
// played through as a list.
std::vector<CountedString<255>> Files;
PictureRequest Request;
std::string PictureOptionSeen;  // the last picture option given, for a refusal
bool BlinkAsked = false;
// 0 means that --rows was not given, which no typed value can be mistaken for, since the option
// takes 1 at least. Width below works the same way.
std::size_t MostRows = 0;
int Width = 0;  // --columns
std::vector<std::string> FileNames;
SlideshowSettings Slideshow;

// As this does not return, callers go on without an else: what follows a refused check can count
// on the check having held.
[[noreturn]] void Refuse(std::string_view why, std::string_view argument,
                         std::string_view hint = Hint) {
  RefuseArgument("packview", why, argument, hint);
}

// Options without a short form.
enum LongOnly {
  // Numbering starts above every character code, so that an answer from getopt_long can be either
  // a short option's letter or one of these without a clash.
  Baud = 256,
  Ice,
  Window,
  Png,
  Scale,
  Thumbnail,
  Jobs,
  Columns,
  Rows,
  FontWidth,
  Blink,
  Show,
  Shuffle,
  Loop,
  ScrollRate
};

// The same letters stand in the getopt_long call, there with a colon in front. A new short option
// has to be added to both, as this copy is what RefuseOption is given.
constexpr char ShortOptions[] = "hVo:q";
// An optional_argument is taken only when joined by "=": in "--slideshow 5" the 5 is a path, in
// "--slideshow=5" the seconds. The row of nulls ends the table for getopt_long.
constexpr option LongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"baud", required_argument, nullptr, Baud},
    {"ice", no_argument, nullptr, Ice},
    {"window", no_argument, nullptr, Window},
    {"png", required_argument, nullptr, Png},
    {"scale", required_argument, nullptr, Scale},
    {"thumbnail", required_argument, nullptr, Thumbnail},
    {"jobs", required_argument, nullptr, Jobs},
    {"columns", required_argument, nullptr, Columns},
    {"rows", required_argument, nullptr, Rows},
    {"font-width", required_argument, nullptr, FontWidth},
    {"blink", optional_argument, nullptr, Blink},
    {"slideshow", optional_argument, nullptr, Show},
    {"shuffle", no_argument, nullptr, Shuffle},
    {"loop", no_argument, nullptr, Loop},
    {"scroll-rate", required_argument, nullptr, ScrollRate},
    {nullptr, 0, nullptr, 0},
};

// The slideshow's bounds: a day's hold, a thousand rows a second.
constexpr int MostHoldSeconds = 86400;
constexpr int MostScrollRate = 1000;

void ReadBaudOption(const char* value) {
  // ReadBaud serves as the test only, with 0 for a speed it does not take; the setting is stored
  // as the text typed.
  if (ReadBaud(value) == 0) Refuse("--baud takes a speed from 300 to 115200, not", value);
  ChooseSetting("KRV_BAUD", value);
}

// A whole number from low to high, or the option is refused.
int ReadNumber(std::string_view option, std::string_view value, int low, int high) {
  int number = 0;
  bool valid = !value.empty() && value.size() <= 9;
  for (const char c : value) {
    // Once false, valid stays false, so later digits cannot mend a bad character. A sign or a
    // blank is one, so "+5" and "-5" are both refused.
    valid = valid && c >= '0' && c <= '9';
    number = number * 10 + (c - '0');
  }
  if (!valid || number < low || number > high)
    Refuse(std::string(option) + " takes a number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not",
           value);
  return number;
}

// The options of a run that makes pictures; false when `answer` is none.
bool ReadPictureOption(int answer, const char* value) {
  // False leaves the answer to the caller's switch. An option handled here also counts as a
  // picture option there, and is refused in a run that has neither --png nor -o.
  switch (answer) {
    case Png:
      // "--png=" arrives as an empty text. Stored, it would look the same as no --png at all,
      // because ReadCommandLine tells a picture run by directory or file not being empty.
      if (!*value) Refuse("--png takes a directory, not", "\"\"");
      Request.directory = value;
      break;
    case 'o':
      if (!*value) Refuse("-o takes a file, not", "\"\"");
      Request.file = value;
      break;
    case Scale:
      Request.scale = ReadNumber("--scale", value, 1, 8);
      break;
    case Thumbnail:
      Request.thumbnailWidth = ReadNumber("--thumbnail", value, 1, 100000);
      break;
    case Jobs:
      Request.jobs = ReadNumber("--jobs", value, 1, 1024);
      break;
    case Columns:
      // Width and MostRows are not part of Request; they are fetched through ColumnsChosen and
      // RowsChosen instead.
      Width = ReadNumber("--columns", value, 1, CanvasMostColumns);
      break;
    case Rows:
      MostRows = static_cast<std::size_t>(ReadNumber("--rows", value, 1, 100000));
      break;
    case FontWidth:
      if (std::string_view(value) != "8" && std::string_view(value) != "9")
        Refuse("--font-width takes 8 or 9, not", value);
      ChooseSetting("KRV_FONT_WIDTH", value);
      break;
    case Blink:
      // A bare --blink has a null value, which must not reach string_view, so the pointer is
      // tested first. It counts as "on".
      if (value && std::string_view(value) != "on" && std::string_view(value) != "off")
        Refuse("--blink takes on or off, not", value);
      BlinkAsked = true;
      // Set anew each time, so the last --blink wins: "--blink=off --blink" draws the text shown.
      Request.blinkHidden = value && std::string_view(value) == "off";
      break;
    case 'q':
      Request.quiet = true;
      break;
    default:
      return false;
  }
  return true;
}

void AddPath(std::string_view argument) {
  HostPathKind kind;
  std::string why;
  // On failure the reason in why takes the place of the usual hint about --help.
  if (!LookAtHostPath(std::string(argument), kind, why)) Refuse("cannot open", argument, why);
  // This has to come before the path is added, as an empty list is what marks the first path.
  if (Paths.empty()) FirstKind = kind;
  Paths.emplace_back(argument);
  // A pack is browsed on its own: drive C: is that one directory or archive.
  const bool pack = kind != HostPathKind::File || FirstKind != HostPathKind::File;
  // Both kinds are tested because the pack may come first or later: a directory followed by a file
  // is caught by FirstKind, a file followed by an archive by kind. A pack that gets through is
  // therefore the only entry in Paths.
  if (pack && Paths.size() > 1) Refuse("a pack must be the only path, not beside", argument);
}

}  // namespace

// Every path is looked at here, before anything starts; a directory or an
// archive becomes drive C: once the host is up (docs/quirks.md).
void ReadCommandLine(int argc, char** argv) {
  Paths.clear();
  Files.clear();
  FileNames.clear();
  Slideshow = {};
  // getopt_long as every GNU tool has it: bundled short options, "--" ends
  // the options, and options may follow paths unless POSIXLY_CORRECT is set
  // (docs/quirks.md).
  optind = 0;
  // Keeps getopt_long from printing messages of its own; its errors come back as answers and end
  // in RefuseOption below.
  opterr = 0;
  for (;;) {
    // Set to -1 for each option, since getopt_long writes it for long options only. A value left
    // from an earlier one would give a short option the wrong name in PictureOptionSeen.
    int index = -1;
    // The leading colon makes a missing argument come back as ':' and not as '?', so the two
    // errors can be told apart.
    const int answer = getopt_long(argc, argv, ":hVo:q", LongOptions, &index);
    if (answer == -1) break;
    if (ReadPictureOption(answer, optarg)) {
      PictureOptionSeen = index >= 0 ? std::string("--") + LongOptions[index].name
                                     : std::string("-") + static_cast<char>(answer);
      continue;
    }
    switch (answer) {
      case 'h':
        AnswerUsage(Usage);
      case 'V':
        AnswerVersion("packview");
      case Baud:
        ReadBaudOption(optarg);
        break;
      case Ice:
        ChooseSetting("KRV_ICE", "1");
        break;
      case Window:
        ChooseSetting("KRV_FRONTEND", "window");
        break;
      case Show:
        Slideshow.on = true;
        // Without "=SECONDS" optarg is null and holdSeconds keeps the value SlideshowSettings
        // starts with.
        if (optarg)
          Slideshow.holdSeconds =
              static_cast<unsigned>(ReadNumber("--slideshow", optarg, 1, MostHoldSeconds));
        break;
      case Shuffle:
        Slideshow.shuffle = true;
        break;
      case Loop:
        Slideshow.loop = true;
        break;
      case ScrollRate:
        Slideshow.scrollRate =
            static_cast<unsigned>(ReadNumber("--scroll-rate", optarg, 1, MostScrollRate));
        break;
      default:
        RefuseOption("packview", answer, argv, ShortOptions, Hint);
    }
  }
  // getopt_long has moved the paths behind the options by now, in the order they were typed, and
  // optind is the first of them.
  for (int i = optind; i < argc; ++i) AddPath(argv[i]);
  const bool pictures = !Request.directory.empty() || !Request.file.empty();
  // Only the last picture option is named: "--scale 2 -q" without --png or -o is refused over
  // "-q".
  if (!pictures && !PictureOptionSeen.empty())
    Refuse("--png DIR or -o FILE must come with", PictureOptionSeen);
  if (!Request.directory.empty() && !Request.file.empty())
    Refuse("--png DIR and -o FILE cannot both be given", "-o");
  if (pictures && Paths.empty())
    Refuse("a path to draw must follow", Request.file.empty() ? "--png" : "-o");
  // The check before this one has made sure of at least one path, so Paths.back() exists. Swapping
  // the two would break that.
  if (!Request.file.empty() && (Paths.size() > 1 || FirstKind != HostPathKind::File))
    Refuse("-o FILE takes one art file, not", Paths.back());
  // Request is passed on only now, when its options and paths are known to go together.
  if (pictures) ChoosePictures(Request);
  // Only --slideshow sets on. Given without it, --shuffle and --loop just set their fields and are
  // not refused here.
  if (Slideshow.on && Paths.empty()) Refuse("--slideshow shows a pack or files given as", "PATH");
  StartArtMode(!Paths.empty());
  if (!Paths.empty()) FitScreenLoosely();
  StartSlideshow(Slideshow);
}

void UseCommandLineDrive() {
  if (Paths.empty()) return;
  if (FirstKind == HostPathKind::Directory) return UseDirectoryDrive();
  if (FirstKind == HostPathKind::Archive) return UseArchiveDrive();
  // Adds to Files without clearing it, so a second call for the same command line would list every
  // file twice.
  for (const std::string& name : UseFileListDrive(Paths)) Files.emplace_back("C:\\" + name);
  // The name shown is the host's own, without its folders: "art/piece.ans" gives "piece.ans".
  // Where there is no slash, rfind's npos + 1 wraps to 0 and the whole path is the name.
  for (const std::string& path : Paths)
    FileNames.push_back(Cp437FromUtf8(path.substr(path.rfind('/') + 1)));
}

// Empty until UseCommandLineDrive has run, and after it too for a pack or a run without paths.
const std::vector<CountedString<255>>& FilesToPlay() { return Files; }

const std::vector<std::string>& PathsGiven() { return Paths; }

bool BlinkChosen() { return BlinkAsked; }

std::size_t RowsChosen() { return MostRows; }

int ColumnsChosen() { return Width; }
// In the order of Paths, and filled in the same call as Files, so it too is empty before
// UseCommandLineDrive.
const std::vector<std::string>& NamesOfFilesToPlay() { return FileNames; }
