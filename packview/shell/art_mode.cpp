/*
 * Keeps one run-wide flag, off until StartArtMode sets it.
 */
#include "packview/shell/art_mode.h"

namespace {

bool InArtMode = false;

}  // namespace

void StartArtMode(bool on) { InArtMode = on; }

bool ArtMode() { return InArtMode; }
