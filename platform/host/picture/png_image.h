#pragma once
// Screen pictures as PNG files.

#include <string>

#include "platform/host/picture/screen_render.h"

// Writes the picture as an 8-bit RGB PNG file, whole or not at all (see
// WriteFileWhole). False, with `problem` saying why, when it cannot.
bool WritePng(const ScreenPicture& picture, const std::string& path, std::string& problem);
