/*
 * Holds one process-wide flag, false until raised and never lowered here.
 */
#include "platform/seam/screen_fit.h"

namespace {

bool Loosely = false;

}  // namespace

void FitScreenLoosely() { Loosely = true; }

bool ScreenFitsLoosely() { return Loosely; }
