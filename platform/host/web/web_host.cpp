#include "platform/host/host.h"

#include <memory>

#include "platform/host/picture/vga_font.h"
#include "platform/host/web/built_in_files.h"
#include "platform/pc/character_generator.h"
#include "platform/seam/code_page_fonts.h"
#include "platform/seam/drive.h"
#include "platform/host/shared/environment_settings.h"
#include "platform/host/shared/host_process.h"
#include "platform/host/web/web_drive.h"
#include "platform/host/web/web_front_end.h"
#include "platform/pc/virtual_pc.h"

// In a web page: the page's front-end, and drive C: in memory holding the
// files built into the page or the pack it was given. Each file the
// program writes is handed to the browser when the program closes it; the
// drive lasts as long as the page (docs/quirks.md).
namespace {

std::unique_ptr<FrontEnd> Page;

// The page holds the standard font alone: the fonts of other heights are
// scaled from it, and other code pages are not there.
class BuiltInFonts final : public CodePageFonts {
 public:
  bool Font(int codePage, int lines, std::vector<std::uint8_t>& rows) override {
    if (codePage != StandardCodePage || lines != MostGlyphLines) return false;
    std::string problem;
    const std::optional<VgaFont> font = ParseVgaFont(BuiltInFont(), problem);
    if (!font) return false;
    rows.clear();
    for (const auto& glyph : font->rows) rows.insert(rows.end(), glyph.begin(), glyph.end());
    return true;
  }
};

BuiltInFonts Fonts;

}  // namespace

void StartHost(const char* programName, HostLine line) {
  EndRunsByExit();
  StartMachine(ReadMachineSettings(programName, line == HostLine::Modem));
  Page = StartWeb(programName);
  UseFrontEnd(*Page);
  UseCodePageFonts(Fonts);
  UseDrive(PageDrive());
}
