/*
 * Brings up a run in a fixed order: the process, the machine, one front-end, then the fonts and
 * the drive. The environment decides the settings and the front-end, and a value that is not known
 * goes to RefuseStart. What is built here is owned by this file and lent to the rest of the
 * program through the Use calls.
 */
#include "platform/host/host.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/display_hardware.h"
#include "platform/seam/code_page_fonts.h"
#include "platform/seam/drive.h"
#include "platform/seam/piece_pictures.h"
#include "platform/host/drives/directory_drive.h"
#include "platform/host/headless_start.h"
#include "platform/host/picture/console_fonts.h"
#include "platform/host/picture/render_settings.h"
#include "platform/host/picture/vga_font_file.h"
#include "platform/host/pictures/piece_pictures.h"
#include "platform/host/shared/environment_settings.h"
#include "platform/host/shared/host_process.h"
#include "platform/host/shared/standard_streams.h"
#include "platform/host/terminal/terminal.h"
#include "platform/host/terminal/terminal_tty.h"
#include "platform/host/window/window.h"
#include "platform/pc/virtual_pc.h"

namespace {

// The Use calls are handed the objects and not these pointers, so the objects must stay alive here
// while the run uses them.
std::unique_ptr<FrontEnd> Chosen;
std::unique_ptr<DirectoryDrive> StartDirectory;
std::unique_ptr<ConsoleFonts> Fonts;

}  // namespace

void StartHost(const char* programName, HostLine line) {
  // Comes before anything else opens a file: a new descriptor takes the lowest free number, which
  // could otherwise be that of a missing standard stream.
  OpenMissingStandardStreams();
  NameProgram(programName);
  EndRunsByExit();
  MachineSettings settings = ReadMachineSettings(programName, line == HostLine::Modem);
  std::string problem;
  const std::optional<bool> ice = IceColoursChosen(std::getenv("KRV_ICE"), problem);
  if (!ice) RefuseStart(programName, problem);
  // Has to be set before StartMachine, which is given the settings just once.
  settings.iceColours = *ice;
  StartMachine(settings);
  const char* setting = std::getenv("KRV_FRONTEND");
  // An unset KRV_FRONTEND and an empty one are the same from here on.
  const std::string_view name = setting ? setting : "";
  // Tested first, so when pictures are chosen the value of KRV_FRONTEND is not looked at, not even
  // an unknown one.
  if (PicturesChosen()) {
    Chosen = StartPictures(programName);
  } else if (name == "headless") {
    Chosen = StartHeadless(programName);
  } else if (name == "window") {
    Chosen = StartWindow(programName);
  } else if (name == "terminal" || (name.empty() && StandardStreamsAreTerminals())) {
    Chosen = StartTerminal(programName);
  } else if (name.empty()) {
    // Chosen is still empty on this path, so the run has to end here, before it is dereferenced
    // below.
    RefuseStart(programName,
                "standard input and output are not a terminal: run it in one, or set "
                "KRV_FRONTEND=window or headless");
  } else {
    RefuseStart(programName, "unknown front-end \"" + std::string(name) + "\" in KRV_FRONTEND");
  }
  UseFrontEnd(*Chosen);
  // Read only when a program asks for a font of a code page.
  Fonts = std::make_unique<ConsoleFonts>(ConsoleFontDirectory, VgaFontPath());
  UseCodePageFonts(*Fonts);
  StartDirectory = std::make_unique<DirectoryDrive>();
  UseDrive(*StartDirectory);
}
