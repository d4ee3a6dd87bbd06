#include "platform/host/headless_start.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/headless/headless.h"
#include "platform/host/picture/png_image.h"
#include "platform/host/picture/render_settings.h"
#include "platform/host/picture/screen_render.h"
#include "platform/host/picture/vga_blink.h"
#include "platform/host/picture/vga_font_file.h"
#include "platform/host/shared/host_process.h"
#include "platform/pc/virtual_pc.h"
#include "platform/seam/printable_text.h"

namespace {

[[noreturn]] void RefuseScript(const std::string& programName, const std::string& why) {
  WriteErrorLine(programName + ": key script: " + why);
  std::exit(KeyScriptError);
}

// KRV_SNAPSHOT_PNG: "1" draws each snapshot as a picture too, "0" (or
// unset) does not. The blink phases are those of the snapshot's moment.
SnapshotPicture ChooseSnapshotPicture(const char* programName, bool snapshots) {
  const char* setting = std::getenv("KRV_SNAPSHOT_PNG");
  const std::string_view png = setting ? setting : "0";
  if (png != "0" && png != "1")
    RefuseStart(programName, "KRV_SNAPSHOT_PNG is \"" + std::string(png) + "\": 1 or 0");
  if (png == "0" || !snapshots) return {};
  std::string problem;
  const std::optional<RenderOptions> options =
      ChooseRenderOptions(std::getenv("KRV_FONT_WIDTH"), problem);
  if (!options) RefuseStart(programName, problem);
  std::optional<VgaFont> font = LoadVgaFont(VgaFontPath(), problem);
  if (!font) RefuseStart(programName, "PNG snapshots need the console font " + problem);
  auto picture = std::make_shared<ScreenPicture>();
  return [font = *font, chosen = *options, picture](const std::string& path, std::uint64_t now,
                                                    std::string& why) {
    RenderOptions options = chosen;
    options.blinkShown = TextBlinkShown(now);
    options.cursorShown = CursorBlinkShown(now);
    RenderScreen(font, options, *picture);
    // A picture is drawn dot for dot unless the piece asks for the
    // monitor's shape (docs/quirks.md).
    if (Pc.aspect == DisplayAspect::Stretched) StretchToMonitor(*picture);
    return WritePng(*picture, path, why);
  };
}

}  // namespace

std::unique_ptr<FrontEnd> StartHeadless(const char* programName) {
  const char* keys = std::getenv("KRV_KEYS");
  const char* keysFile = std::getenv("KRV_KEYS_FILE");
  const char* snapshots = std::getenv("KRV_SNAPSHOTS");
  if (keys && keysFile) RefuseScript(programName, "set KRV_KEYS or KRV_KEYS_FILE, not both");

  bool preload = true;
  std::FILE* stream = nullptr;
  if (keysFile) {
    stream = std::fopen(keysFile, "rb");
    if (!stream)
      RefuseScript(programName,
                   std::string("cannot read ") + keysFile + ": " + std::strerror(errno));
    // A pipe is read as the run goes; a file is checked whole before it starts.
    struct stat info;
    const bool known = ::fstat(::fileno(stream), &info) == 0;
    // Mended: a directory opens for reading, and every read of it fails as
    // if the script were empty (docs/quirks.md).
    if (known && S_ISDIR(info.st_mode))
      RefuseScript(programName,
                   std::string("cannot read ") + keysFile + ": " + std::strerror(EISDIR));
    preload = known && S_ISREG(info.st_mode);
  }
  KeyScript script = stream ? KeyScript(stream) : KeyScript(std::string(keys ? keys : ""));
  if (preload && !script.Preload())
    RefuseScript(programName, "malformed token: " + script.BadToken());
  SnapshotPicture picture = ChooseSnapshotPicture(programName, snapshots && *snapshots);
  return std::make_unique<HeadlessFrontEnd>(std::move(script), snapshots ? snapshots : "",
                                            programName, std::move(picture));
}
