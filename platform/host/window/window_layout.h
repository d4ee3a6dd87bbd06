#pragma once
// Where the VGA's picture stands in a window: scaled by whole numbers of
// pixels per dot, so that every dot keeps its edges, as near the 4:3 shape
// of a VGA monitor as the room allows, centred.

#include <optional>
#include <string>

struct Scale {
  int horizontal;  // window pixels per dot
  int vertical;
  bool operator==(const Scale&) const = default;
};

// The scale for a picture of width x height dots in a room of that many
// pixels. Every scale that fits within 5% of 4:3 counts as right and the
// largest of them wins; when none does, the one nearest 4:3 (larger on a
// tie). With squareDots, the largest that keeps each dot square instead. A
// room too small for the picture itself gives 1 x 1.
Scale ChooseScale(int width, int height, int roomWidth, int roomHeight, bool squareDots = false);

// KRV_WINDOW_SCALE: "N" (N x N) or "HxV", each 1 to 16, fixes the scale;
// unset (null) or empty leaves `scale` empty, for ChooseScale. False, with
// `problem` naming the setting, for anything else.
bool ParseScaleSetting(const char* setting, std::optional<Scale>& scale, std::string& problem);

struct Placement {
  int x, y;           // the picture's top left in the room; negative when it overhangs
  int width, height;  // its size in pixels
  bool operator==(const Placement&) const = default;
};

// The picture at this scale centred in the room.
Placement PlacePicture(int width, int height, Scale scale, int roomWidth, int roomHeight);

// The text cell (0-based) under a point of the room, the picture showing
// `rows` rows; a point beside the picture counts as over the nearest cell.
void CellUnder(const Placement& placement, int rows, int x, int y, int& column, int& row);
