#pragma once
// The host of a run that makes pictures: no screen and no keys, time that
// passes at once, and the pictures drawn in the font and cell width the
// environment chooses.

#include <memory>

#include "platform/seam/front_end.h"

// The front-end of such a run; a font that cannot be read or a bad setting
// ends the run here with a message and exit code 1.
std::unique_ptr<FrontEnd> StartPictures(const char* programName);
