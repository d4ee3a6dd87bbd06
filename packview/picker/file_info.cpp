#include "packview/picker/file_info.h"

#include <iterator>
#include <optional>

#include "packview/picker/entry_list.h"
#include "packview/sauce/sauce.h"
#include "platform/winttt/winttt.h"

namespace {

// The title screen's panel, at its fixed places whatever the picker's box
// (docs/quirks.md).
constexpr int ValueColumn = 30;
constexpr int ValueWidth = 35;
constexpr int FieldColumn = 31;
constexpr int TypeRow = 17, TitleRow = 18, GroupRow = 19, AuthorRow = 20, DateRow = 21, SizeRow = 22;
constexpr int TitleShown = 34;  // the field's last byte would fall on the border
// The colon of the title screen's "Type  :" label, in its colours.
constexpr int ColonColumn = 29;
constexpr std::uint8_t LabelAttr = 0x78;

constexpr std::uint8_t PanelAttr = MakeAttr(15, 7);

struct TypeText {
  int column;
  std::string_view text;
};

constexpr TypeText CharacterTypes[] = {
    {30, " ASCii"}, {30, " ANSi"}, {30, " ANSiMation"}, {30, "RiP"}, {30, " PCBoard"}, {30, " Avatar"},
};
// Data types 2 to 5 start on the label's colon.
constexpr TypeText OtherTypes[] = {
    {29, "Graphics  \\"}, {29, "Vector    \\"}, {29, "Sound     \\"}, {29, "BinaryTxt \\"},
};

std::optional<TypeText> TypeOf(std::uint8_t dataType, std::uint8_t fileType) {
  if (dataType == 1 && fileType < std::size(CharacterTypes)) return CharacterTypes[fileType];
  if (dataType >= 2 && dataType <= 5) return OtherTypes[dataType - 2];
  return std::nullopt;
}

bool InsideBox(int column, int row) {
  return column >= Pick.LeftColumn && column <= Pick.RightColumn && row >= Pick.TopRow &&
         row <= Pick.BottomRow;
}

void BlankValues() {
  for (int row = TypeRow; row <= SizeRow; ++row)
    WriteAt(ValueColumn, row, PanelAttr, RepeatChar(ValueWidth, ' '));
}

// Mended: the row is cleared first, so that no part of an earlier file's
// type stays, however long it was.
void ShowType() {
  WriteAt(ValueColumn, TypeRow, PanelAttr, RepeatChar(ValueWidth, ' '));
  const auto type = TypeOf(SauceRecord[SauceDataType.offset], SauceRecord[SauceFileType.offset]);
  if (type) WriteAt(type->column, TypeRow, PanelAttr, type->text);
}

// Mended: the year, a blank, the month, "/" and the day, CCYY MM/DD
// (docs/quirks.md).
void ShowDate() {
  const std::string_view date = SauceFieldBytes(SauceDate);
  PickerText text(date.substr(0, 4));
  text.Append(" ");
  text.Append(date.substr(4, 2));
  text.Append("/");
  text.Append(date.substr(6, 2));
  WriteAt(FieldColumn, DateRow, PanelAttr, text);
}

}  // namespace

void ShowFileInfo(int k) {
  PickerText path = Pick.Directory;
  path.Append(EntryFileName(k).View());
  // Mended: the label's colon comes back under an earlier file's type that
  // started on it, but only where the title screen shows it: never inside
  // the picker's box (the long format's), over an entry (docs/quirks.md).
  if (!InsideBox(ColonColumn, TypeRow)) WriteAt(ColonColumn, TypeRow, LabelAttr, ":");
  if (!ReadSauce(path)) {
    BlankValues();
    return;
  }
  ShowType();
  WriteAt(FieldColumn, TitleRow, PanelAttr, SauceFieldBytes(SauceTitle).substr(0, TitleShown));
  WriteAt(FieldColumn, GroupRow, PanelAttr, SauceFieldBytes(SauceGroup));
  WriteAt(FieldColumn, AuthorRow, PanelAttr, SauceFieldBytes(SauceAuthor));
  ShowDate();
}
