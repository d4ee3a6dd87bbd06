#pragma once
// The application files: plain code page 437 text, CR LF line ends, no
// end-of-file marker. A failed create, open, write or close ends the program
// with the run-time error report; what was written stays.

#include <span>

#include "appgen/form_tables.h"
#include "platform/counted_string.h"

// Creates the file, or empties it, and writes the thirteen header lines.
void WriteApplicationHeader(const CountedString<255>& FileName);
// Opens the file again and appends the form's answer lines.
void AppendAnswerLines(const ApplicationForm& form, std::span<const CountedString<255>> answers);
