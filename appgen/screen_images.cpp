/*
 * Replaces the whole text screen with one straight copy.
 */
#include "appgen/screen_images.h"

#include <algorithm>

void CopyScreenImage(const ScreenImage& image) {
  std::copy(image.begin(), image.end(), ScreenCells);
}
