// A small program on the platform for the end-to-end tests of the picker:
// it starts as the viewer does, draws a backdrop with the information
// panel's labels, calls PickFile once and writes the result code and the
// name in brackets on the bottom row.
//
//   picker_probe viewer|defaults MASK [FIELD=VALUE ...]
//
// viewer writes the viewer's values over the defaults; each FIELD=VALUE then
// sets one PickerConfig field (decimal).

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "packview/picker/picker.h"
#include "packview/sauce/sauce.h"
#include "platform/dos/dos_services.h"
#include "platform/host/host.h"
#include "platform/pc/text_console.h"
#include "platform/winttt/winttt.h"

namespace {

struct NumberField {
  const char* name;
  std::uint8_t PickerSettings::*field;
};
struct FlagField {
  const char* name;
  bool PickerSettings::*field;
};

constexpr NumberField NumberFields[] = {
    {"BoxLeft", &PickerSettings::BoxLeft},
    {"BoxTop", &PickerSettings::BoxTop},
    {"ListRows", &PickerSettings::ListRows},
    {"AttributeMask", &PickerSettings::AttributeMask},
    {"BoxStyle", &PickerSettings::BoxStyle},
    {"FrameForeground", &PickerSettings::FrameForeground},
    {"FrameBackground", &PickerSettings::FrameBackground},
    {"ListBackground", &PickerSettings::ListBackground},
    {"FileForeground", &PickerSettings::FileForeground},
    {"DirectoryForeground", &PickerSettings::DirectoryForeground},
    {"HighlightForeground", &PickerSettings::HighlightForeground},
    {"HighlightBackground", &PickerSettings::HighlightBackground},
    {"Columns", &PickerSettings::Columns},
    {"ListOrder", &PickerSettings::ListOrder},
};
constexpr FlagField FlagFields[] = {
    {"EscapeAllowed", &PickerSettings::EscapeAllowed},
    {"LongFormat", &PickerSettings::LongFormat},
    {"HeaderArea", &PickerSettings::HeaderArea},
    {"RestoreOnExit", &PickerSettings::RestoreOnExit},
    {"SpaceToggles", &PickerSettings::SpaceToggles},
    {"ListDirectories", &PickerSettings::ListDirectories},
    {"ReturnDirectories", &PickerSettings::ReturnDirectories},
};

bool SetField(std::string_view setting) {
  const std::size_t equals = setting.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view name = setting.substr(0, equals);
  const int value = std::atoi(std::string(setting.substr(equals + 1)).c_str());
  for (const NumberField& f : NumberFields) {
    if (name != f.name) continue;
    PickerConfig.*f.field = static_cast<std::uint8_t>(value);
    return true;
  }
  for (const FlagField& f : FlagFields) {
    if (name != f.name) continue;
    PickerConfig.*f.field = value != 0;
    return true;
  }
  return false;
}

// Rows 2-24 shaded, and the panel's labels and value fields as the title
// screen has them, so that what the picker leaves or puts back shows.
void DrawBackdrop() {
  for (int row = 2; row <= 24; ++row) WriteAt(1, row, 0x01, RepeatChar(80, 0xB0));
  const char* labels[] = {"Type  :", "Title :", "Group :", "Author:", "Date  :", "Size  :"};
  for (int i = 0; i < 6; ++i) {
    WriteAt(23, 17 + i, 0x78, labels[i]);
    WriteAt(30, 17 + i, 0x78, RepeatChar(35, ' '));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) EndProgram(64, "usage: picker_probe viewer|defaults MASK [FIELD=VALUE ...]");
  StartHost("picker_probe");
  StartConsole();
  StartDos();
  StartSauce();
  StartWinTTT();
  StartPicker();
  if (std::strcmp(argv[1], "viewer") == 0) WriteViewerPickerValues();
  for (int i = 3; i < argc; ++i)
    if (!SetField(argv[i]))
      EndProgram(64, std::string("picker_probe: no such setting: ") + argv[i]);
  DrawBackdrop();
  PutText(CountedString<80>("picker probe"));
  NewLine();

  CountedString<80> name;
  const std::uint16_t code = PickFile(argv[2], name);
  std::string result = "code " + std::to_string(code) + " name [";
  result += name.View();
  WriteAt(1, 25, 0x07, result + "]");
  EndProgram(0);
}
