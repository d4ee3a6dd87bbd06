/*
 * Turns setting strings into drawing choices, where a width other than 8 or 9 gives a problem text
 * instead of options.
 */
#include "platform/host/render_settings.h"

#include <string_view>

bool IceColoursChosen(const char* krvIce) { return krvIce && std::string_view(krvIce) == "1"; }

std::optional<RenderOptions> ChooseRenderOptions(const char* krvFontWidth, std::string& problem) {
  RenderOptions options;
  // Unset means 9.
  const std::string_view width = krvFontWidth ? krvFontWidth : "9";
  if (width == "8" || width == "9") {
    options.dotsPerCell = width[0] - '0';
    return options;
  }
  problem = "KRV_FONT_WIDTH is \"" + std::string(width) + "\": 9 or 8";
  return std::nullopt;
}
