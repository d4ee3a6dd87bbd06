#pragma once
// Text from outside the program (a name on the command line, a setting, a
// library's message) made safe to write where a terminal would act on it:
// standard error and terminal titles (docs/quirks.md). The host writes it
// (WriteErrorLine).

#include <cstddef>
#include <string>
#include <string_view>

// text with bytes below 0x20, 0x7F, the C1 controls (U+0080 to U+009F) and
// every byte that is not part of well-formed UTF-8 written as \xNN (upper
// case hex); every other character, UTF-8 included, as it is. At most
// `most` bytes, cut before a character or an \xNN, never inside one.
std::string PrintableText(std::string_view text, std::size_t most = std::string::npos);
