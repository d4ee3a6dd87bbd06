/*
 * Keeps a pointer to the host's fonts, not a copy.
 */
#include "platform/seam/code_page_fonts.h"

namespace {

CodePageFonts* InPlace = nullptr;

}  // namespace

void UseCodePageFonts(CodePageFonts& fonts) { InPlace = &fonts; }

CodePageFonts* HostCodePageFonts() { return InPlace; }
