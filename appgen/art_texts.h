#pragma once
// The generator's stored texts, in code page 437, drawn in appgen/art/.

#include <array>
#include <string_view>

// The farewell banner's small logo: the first row as it is centred, the
// other four with the leading blanks that set them under it. The form
// screens show the same logo 26 columns further left.
extern const std::array<std::string_view, 5> BannerLogo;
inline constexpr std::string_view BannerTitle =
    "KRV Application Generator  code by Nightjar, art by Cobalt of Korvane";

// The thirteen lines that open every application file: the logo, an empty
// line, the group's name in letters three rows high, an empty line.
extern const std::array<std::string_view, 13> HeaderLines;
