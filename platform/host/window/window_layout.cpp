/*
 * Works out how large a picture stands in a window and where, from plain numbers and without any
 * window calls. The scale comes either from ParseScaleSetting or from ChooseScale; PlacePicture
 * turns it into a rectangle, and CellUnder goes the other way, from a point to the text cell
 * there. Nothing is kept between calls.
 */
#include "platform/host/window/window_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/pc/virtual_pc.h"

namespace {

constexpr double MonitorAspect = 4.0 / 3.0;
constexpr double CloseEnough = 0.05;
constexpr int MostScale = 16;

// How far a shape is from 4:3, as a factor either way.
double AspectError(double width, double height) {
  // The logarithm makes twice too wide and half as wide equally wrong.
  return std::abs(std::log(width / height / MonitorAspect));
}

// The whole text must be digits: "+2", "2 " and an empty text fail, and a number too big for int
// comes back as an error.
bool ParseFactor(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value >= 1 &&
         value <= MostScale;
}

}  // namespace

Scale ChooseScale(int width, int height, int roomWidth, int roomHeight, bool squareDots) {
  Scale best{1, 1};
  if (squareDots) {
    for (int s = 2; s <= MostScale && width * s <= roomWidth && height * s <= roomHeight; ++s)
      best = {s, s};
    return best;
  }
  double bestError = HUGE_VAL;
  long bestArea = 0;
  for (int h = 1; h <= MostScale && width * h <= roomWidth; ++h) {
    for (int v = 1; v <= MostScale && height * v <= roomHeight; ++v) {
      const double error = AspectError(width * h, height * v);
      // All shapes close enough rank 0, so among them only area decides. 720 x 400 dots in 2160 x
      // 1600 pixels: 3 x 4 fills the room at 1.35, an error of about 0.012, and wins.
      const double rank = error <= CloseEnough ? 0 : error;
      const long area = static_cast<long>(width * h) * (height * v);
      if (rank < bestError || (rank == bestError && area > bestArea)) {
        best = {h, v};
        bestError = rank;
        bestArea = area;
      }
    }
  }
  return best;
}

bool ParseScaleSetting(const char* setting, std::optional<Scale>& scale, std::string& problem) {
  scale.reset();
  const std::string_view text = setting ? setting : "";
  if (text.empty()) return true;
  const std::size_t by = text.find('x');
  Scale chosen{};
  // "3" is read twice, once for each direction. "x3" fails on its empty half, "2x3x4" on the "x4"
  // left over.
  const bool valid =
      by == std::string_view::npos
          ? ParseFactor(text, chosen.horizontal) && ParseFactor(text, chosen.vertical)
          : ParseFactor(text.substr(0, by), chosen.horizontal) &&
                ParseFactor(text.substr(by + 1), chosen.vertical);
  if (!valid) {
    problem = "KRV_WINDOW_SCALE is \"" + std::string(text) + "\": N or HxV, each 1 to 16";
    return false;
  }
  scale = chosen;
  return true;
}

Placement PlacePicture(int width, int height, Scale scale, int roomWidth, int roomHeight) {
  const int w = width * scale.horizontal, h = height * scale.vertical;
  return {(roomWidth - w) / 2, (roomHeight - h) / 2, w, h};
}

void CellUnder(const Placement& placement, int rows, int x, int y, int& column, int& row) {
  const auto cell = [](int offset, int size, int cells) {
    // With 80 columns on 1440 pixels, offset 35 gives 35 * 80 / 1440 = 1. The placement must have
    // a size, as it is the divisor.
    return static_cast<int>(
        std::clamp<long>(static_cast<long>(offset) * cells / size, 0, cells - 1));
  };
  column = cell(x - placement.x, placement.width, TextColumns);
  row = cell(y - placement.y, placement.height, rows);
}
