#pragma once
// Reads a PNG file back as the pixels of a screen picture.

#include <optional>
#include <string>

#include "platform/host/picture/screen_render.h"

// The picture, when the file is an 8-bit RGB PNG; else nullopt with error
// set.
std::optional<ScreenPicture> ReadPng(const std::string& path, std::string& error);
