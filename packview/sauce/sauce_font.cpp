#include "packview/sauce/sauce_font.h"

#include <charconv>

#include "packview/sauce/sauce_info.h"
#include "platform/pc/character_generator.h"
#include "platform/pc/display_hardware.h"

namespace {

// The text modes a font name can ask for.
struct Mode {
  std::string_view name;
  int lines, scanLines;
};
constexpr Mode Modes[] = {{"IBM VGA", 16, 400},
                          {"IBM VGA50", 8, 400},
                          {"IBM EGA", 14, 350},
                          {"IBM EGA43", 8, 350}};


// The mode and code page a name spells out; false for any other name.
bool ParseFontName(std::string_view name, const Mode*& mode, int& codePage) {
  for (const Mode& m : Modes) {
    if (name.substr(0, m.name.size()) != m.name) continue;
    const std::string_view rest = name.substr(m.name.size());
    if (rest.empty()) {
      mode = &m;
      codePage = StandardCodePage;
      return true;
    }
    if (rest.size() < 2 || rest[0] != ' ') continue;
    const auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), codePage);
    if (error == std::errc{} && end == rest.data() + rest.size() && codePage > 0) {
      mode = &m;
      return true;
    }
  }
  return false;
}

// The name of the font shown in a look.
std::string NameOf(const ArtLook& look) {
  std::string_view mode = Modes[0].name;
  for (const Mode& m : Modes)
    if (m.lines == look.lines && m.scanLines == look.scanLines) mode = m.name;
  std::string name(mode);
  if (look.codePage != StandardCodePage) name.append(1, ' ').append(std::to_string(look.codePage));
  return name;
}

}  // namespace

ArtLook LookOfFont(std::string_view fontName) {
  fontName = fontName.substr(0, fontName.find_last_not_of(' ') + 1);
  ArtLook look;
  const Mode* mode = nullptr;
  int codePage = StandardCodePage;
  // A page this host has no font of is shown in code page 437, and a mode
  // it has no font for at all as VGA (docs/quirks.md).
  if (ParseFontName(fontName, mode, codePage) &&
      (mode->lines == 16 || HasCodePageFont(StandardCodePage, mode->lines))) {
    look.lines = mode->lines;
    look.scanLines = mode->scanLines;
    if (HasCodePageFont(codePage, look.lines)) look.codePage = codePage;
  }
  return look;
}

ArtLook LookOfSauce(const SauceInfo* info) {
  if (!info || (info->dataType != SauceCharacter && info->dataType != SauceBinaryText))
    return ArtLook{};
  ArtLook look = LookOfFont(info->fontName);
  // Unset, as the VGA's text mode has them: 9 dots, the monitor's shape.
  look.dots = SauceLetterSpacing(*info) == SauceSpacing::EightDots ? 8 : 9;
  const SauceAspect aspect = SauceAspectRatio(*info);
  look.aspect = aspect == SauceAspect::Stretched ? DisplayAspect::Stretched
                : aspect == SauceAspect::Square  ? DisplayAspect::Square
                                                 : DisplayAspect::Usual;
  return look;
}

std::string FontShown(std::string_view fontName) { return NameOf(LookOfFont(fontName)); }

void UseArtLook(const ArtLook& look) {
  const bool standard = look.codePage == StandardCodePage && look.lines == 16;
  if (standard) LoadStandardFont();
  // The fonts were there when the look was chosen; should one fail now,
  // the standard font on the VGA's lines still shows every row.
  const bool loaded = standard || LoadCodePageFont(look.codePage, look.lines);
  if (!loaded) LoadStandardFont();
  SetDotsPerCharacter(look.dots);
  SetScanLines(loaded ? look.scanLines : 400);
  SetDisplayAspect(look.aspect);
}

void UseStandardLook() { UseArtLook(ArtLook{}); }
