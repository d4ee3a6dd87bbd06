#include "platform/host/picture/render_settings.h"

#include <string_view>

// Any other value is refused rather than taken as "off", so that a typing
// slip ("yes", "on") never passes unseen (docs/quirks.md).
std::optional<bool> IceColoursChosen(const char* krvIce, std::string& problem) {
  const std::string_view ice = krvIce ? krvIce : "";
  if (ice == "1") return true;
  if (ice == "0" || ice.empty()) return false;
  problem = "KRV_ICE is \"" + std::string(ice) + "\": 1 or 0";
  return std::nullopt;
}

std::optional<RenderOptions> ChooseRenderOptions(const char* krvFontWidth, std::string& problem) {
  RenderOptions options;
  // Unset, the cells follow the VGA's clocking, which a program may set to
  // 8 dots for a piece that asks for them.
  options.vgaSpacing = krvFontWidth == nullptr;
  const std::string_view width = krvFontWidth ? krvFontWidth : "9";
  if (width == "8" || width == "9") {
    options.dotsPerCell = width[0] - '0';
    return options;
  }
  problem = "KRV_FONT_WIDTH is \"" + std::string(width) + "\": 9 or 8";
  return std::nullopt;
}
