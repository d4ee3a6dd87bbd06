#pragma once
// The commands of the escape sequence interpreter, carried out on the
// parameter text of a whole sequence, wherever it was collected: in Pending
// byte by byte, or in place among the bytes of a block.

#include <cstdint>
#include <string_view>

constexpr bool AnsiIsCommandLetter(std::uint8_t b) {
  return std::string_view("ABCDHJKfmsu").find(static_cast<char>(b)) != std::string_view::npos;
}

// ESC [ parameters m, the commonest command of all, for a caller that has
// told it apart; parameters only digits and semicolons.
void AnsiSelectGraphicRendition(std::string_view parameters);

// The commonest shape of all, taken in one pass where the bytes lie: a
// parameter text of values of one or two digits, each but the last followed
// by one ";", then "m" (with colours beyond sixteen, no value 38 or 48). The
// byte after the "m"; or, for any other shape, null and nothing done.
const std::uint8_t* AnsiPutShortRendition(const std::uint8_t* parameters, const std::uint8_t* stop);

// The sequence ESC [ parameters final has ended. Without the rule of any
// final byte (AnsiRules) final is a command letter and parameters only
// digits and semicolons; with it they are any bytes it collects, and a
// sequence it does not carry out is consumed (docs/quirks.md).
void AnsiEndSequence(std::uint8_t final, std::string_view parameters);
