#pragma once
// Reads a PNG file back as the pixels of a screen picture.

#include <optional>
#include <string>

#include "platform/host/picture/screen_render.h"

// The picture, when the file is an 8-bit RGB PNG; else nullopt with error
// set.
std::optional<ScreenPicture> ReadPng(const std::string& path, std::string& error);
// Any PNG (palette, grey, with alpha) as 8-bit RGB.
std::optional<ScreenPicture> ReadAnyPng(const std::string& path, std::string& error);
