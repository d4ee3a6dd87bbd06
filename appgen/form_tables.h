#pragma once
// The three application forms as data: where each field stands on its
// screen, and the labelled lines of the file it writes.

#include <cstdint>
#include <span>
#include <string_view>

#include "appgen/screen_images.h"

struct FormField {
  std::int16_t row;
  std::int16_t column;  // of the opening bracket
  std::int16_t length;
  std::int16_t leaderColour;  // of the dots the field stands on
};

// A line of the file after the header: the label, then the answer of the
// field numbered from 1 (0: the label alone).
struct AnswerLine {
  std::string_view label;
  int field;
};

struct ApplicationForm {
  const ScreenImage& screen;
  std::string_view fileName;
  std::span<const FormField> fields;
  std::span<const AnswerLine> lines;
};

inline constexpr int MostFields = 18;

extern const ApplicationForm ArtistForm;
extern const ApplicationForm SiteForm;
extern const ApplicationForm RequestForm;
