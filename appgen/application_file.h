#pragma once
// The application files: plain code page 437 text, CR LF line ends, no
// end-of-file marker. A failed create, write or close ends the program with
// the run-time error report.

#include <span>

#include "appgen/form_tables.h"
#include "platform/pc/counted_string.h"
#include "platform/dos/dos_services.h"

// Writes the form's file anew: the thirteen header lines, then the answer
// lines. The file is written through one handle from create to close, so
// that the name holds the old file until the new one is whole
// (docs/quirks.md).
void WriteApplicationFile(const ApplicationForm& form, std::span<const CountedString<255>> answers);

// The thirteen header lines, at the start of a file just created.
void WriteApplicationHeader(DosHandle file);
// The form's answer lines, after the header.
void AppendAnswerLines(DosHandle file, const ApplicationForm& form,
                       std::span<const CountedString<255>> answers);
