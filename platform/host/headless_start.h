#pragma once
// The headless front-end as the environment describes it.

#include <memory>

#include "platform/seam/front_end.h"

// The front-end that KRV_KEYS or KRV_KEYS_FILE and KRV_SNAPSHOTS describe,
// with pictures when KRV_SNAPSHOT_PNG is 1, drawn as KRV_FONT_WIDTH and
// KRV_ICE choose in the font of VgaFontPath. A script that cannot be read,
// or holds a malformed token, ends the run here with a message and exit
// code 2; a bad setting or a font that cannot be read, with exit code 1.
std::unique_ptr<FrontEnd> StartHeadless(const char* programName);
