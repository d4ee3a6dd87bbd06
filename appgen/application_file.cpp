#include "appgen/application_file.h"

#include "appgen/art_texts.h"
#include "platform/dos_services.h"

namespace {

// The report's location names the call that failed.
constexpr CodeLocation CreateSite{0x1B07, 0x0041};
constexpr CodeLocation HeaderWriteSite{0x1B07, 0x0086};
constexpr CodeLocation HeaderCloseSite{0x1B07, 0x00B2};
constexpr CodeLocation OpenSite{0x1B07, 0x0113};
constexpr CodeLocation SeekSite{0x1B07, 0x0129};
constexpr CodeLocation AnswerWriteSite{0x1B07, 0x0174};
constexpr CodeLocation AnswerCloseSite{0x1B07, 0x01A0};

// One write per line, its CR LF included.
void WriteLine(DosHandle file, CountedString<255> line, CodeLocation site) {
  line.Append("\r\n");
  CheckDos(DosWrite(file, line.View().data(), static_cast<std::uint32_t>(line.Length())), site);
}

}  // namespace

void WriteApplicationHeader(const CountedString<255>& FileName) {
  DosHandle file;
  CheckDos(DosCreate(FileName.View(), file), CreateSite);
  for (const std::string_view line : HeaderLines) WriteLine(file, line, HeaderWriteSite);
  CheckDos(DosClose(file), HeaderCloseSite);
}

void AppendAnswerLines(const ApplicationForm& form, std::span<const CountedString<255>> answers) {
  DosHandle file;
  CheckDos(DosOpen(form.fileName, DosAccess::Write, file), OpenSite);
  std::uint32_t end;
  CheckDos(DosSeek(file, 0, DosSeekFrom::End, end), SeekSite);
  for (const AnswerLine& line : form.lines) {
    CountedString<255> text = line.label;
    if (line.field > 0) text.Append(answers[line.field - 1].View());
    WriteLine(file, text, AnswerWriteSite);
  }
  CheckDos(DosClose(file), AnswerCloseSite);
}
