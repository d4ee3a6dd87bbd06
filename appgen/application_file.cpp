#include "appgen/application_file.h"

#include "appgen/art_texts.h"

namespace {

// The report's location names the call that failed.
constexpr CodeLocation CreateSite{0x1B07, 0x0041};
constexpr CodeLocation HeaderWriteSite{0x1B07, 0x0086};
constexpr CodeLocation AnswerWriteSite{0x1B07, 0x0174};
constexpr CodeLocation CloseSite{0x1B07, 0x01A0};

// One write per line, its CR LF included.
void WriteLine(DosHandle file, CountedString<255> line, CodeLocation site) {
  line.Append("\r\n");
  CheckDos(DosWrite(file, line.View().data(), static_cast<std::uint32_t>(line.Length())), site);
}

}  // namespace

// One handle from create to close, so that the file appears whole
// (docs/quirks.md).
void WriteApplicationFile(const ApplicationForm& form,
                          std::span<const CountedString<255>> answers) {
  DosHandle file;
  CheckDos(DosCreate(form.fileName, file), CreateSite);
  WriteApplicationHeader(file);
  AppendAnswerLines(file, form, answers);
  CheckDos(DosClose(file), CloseSite);
}

void WriteApplicationHeader(DosHandle file) {
  for (const std::string_view line : HeaderLines) WriteLine(file, line, HeaderWriteSite);
}

void AppendAnswerLines(DosHandle file, const ApplicationForm& form,
                       std::span<const CountedString<255>> answers) {
  for (const AnswerLine& line : form.lines) {
    CountedString<255> text = line.label;
    if (line.field > 0) text.Append(answers[line.field - 1].View());
    WriteLine(file, text, AnswerWriteSite);
  }
}
