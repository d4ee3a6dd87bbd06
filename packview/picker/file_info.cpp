#include "packview/picker/file_info.h"

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "packview/formats/art_kind.h"
#include "packview/formats/art_picture.h"
#include "packview/formats/piece_font.h"
#include "packview/formats/read_art.h"
#include "packview/picker/entry_list.h"
#include "packview/picker/real_names.h"
#include "packview/sauce/sauce.h"
#include "packview/sauce/sauce_font.h"
#include "packview/sauce/sauce_info.h"
#include "packview/shell/art_mode.h"
#include "platform/winttt/winttt.h"

namespace {

// The title screen's panel, at its fixed places whatever the picker's box
// (docs/quirks.md).
constexpr int ValueColumn = 30;
constexpr int ValueWidth = 35;
constexpr int FieldColumn = 31;
constexpr int TypeRow = 17, TitleRow = 18, GroupRow = 19, AuthorRow = 20, DateRow = 21,
              SizeRow = 22;
constexpr int TitleShown = 34;  // the field's last byte would fall on the border
// The colon of the title screen's "Type  :" label, in its colours.
constexpr int ColonColumn = 29;
constexpr std::uint8_t LabelAttr = 0x78;

constexpr std::uint8_t PanelAttr = MakeAttr(15, 7);

// Art mode's panel takes rows 16 to 24: a name row above the title
// screen's and two rows below, framed as the title screen frames its own.
constexpr int NameRow = 16, FormatRow = 23, FontRow = 24;
constexpr int FrameColumn = 22, LabelColumn = 23, RightFrameColumn = 65;
constexpr std::uint8_t FrameAttr = 0x7F, RightFrameAttr = 0x0F;
constexpr std::uint8_t HalfBlock = 0xDD;
constexpr int NameShown = ValueWidth - 1;

struct TypeText {
  int column;
  std::string_view text;
};

constexpr TypeText CharacterTypes[] = {
    {30, " ASCii"}, {30, " ANSi"},    {30, " ANSiMation"},
    {30, "RiP"},    {30, " PCBoard"}, {30, " Avatar"},
};
// Data types 2 to 5 start on the label's colon.
constexpr TypeText OtherTypes[] = {
    {29, "Graphics  \\"},
    {29, "Vector    \\"},
    {29, "Sound     \\"},
    {29, "BinaryTxt \\"},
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

// Type, title, group, author and date of the record ReadSauce found.
void ShowRecordFields() {
  ShowType();
  WriteAt(FieldColumn, TitleRow, PanelAttr, SauceFieldBytes(SauceTitle).substr(0, TitleShown));
  WriteAt(FieldColumn, GroupRow, PanelAttr, SauceFieldBytes(SauceGroup));
  WriteAt(FieldColumn, AuthorRow, PanelAttr, SauceFieldBytes(SauceAuthor));
  ShowDate();
}

// The rows the title screen has no label for, framed and labelled.
void DrawArtRows() {
  constexpr std::pair<int, std::string_view> Rows[] = {{NameRow, "Name  :"},
                                                       {FormatRow, "Format:"},
                                                       {FontRow, "Font  :"}};
  for (const auto& [row, label] : Rows) {
    WriteAt(FrameColumn, row, FrameAttr, RepeatChar(1, HalfBlock));
    WriteAt(LabelColumn, row, LabelAttr, label);
    WriteAt(RightFrameColumn, row, RightFrameAttr, RepeatChar(1, HalfBlock));
  }
}

// A value longer than the panel ends in an ellipsis where the panel ends.
void WriteValue(int row, std::string_view text) {
  WriteAt(ValueColumn, row, PanelAttr, RepeatChar(ValueWidth, ' '));
  WriteAt(FieldColumn, row, PanelAttr, FitName(text, NameShown));
}

// A size as DOS's DIR wrote it: its digits in threes between commas.
std::string GroupedDigits(std::uint32_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// The first `most` bytes of the file, or as many as it has.
std::vector<std::uint8_t> BytesOf(const PickerText& path, std::uint32_t most) {
  std::vector<std::uint8_t> bytes(most);
  std::uint32_t got = 0;
  DosHandle file;
  if (DosOpen(path.View(), DosAccess::Read, file) == DosOk) {
    for (std::uint32_t read = 1; got < most && read > 0; got += read)
      if (DosRead(file, bytes.data() + got, most - got, read) != DosOk) break;
    DosClose(file);
  }
  bytes.resize(got);
  return bytes;
}

bool IsPicture(ArtFormat format) {
  return format != ArtFormat::Character && format != ArtFormat::NotArt;
}

// Width and height of a piece of text, as far as the record gives them:
// binary text keeps its width in the file type, in pairs of columns.
std::string PieceSize(const SauceInfo& info) {
  std::uint16_t width = 0, height = 0;
  if (info.dataType == SauceCharacter && info.fileType <= 2) {
    width = info.tInfo[0];
    height = info.tInfo[1];
  } else if (info.dataType == SauceBinaryText) {
    width = static_cast<std::uint16_t>(info.fileType * 2);
  } else if (info.dataType == SauceXBin) {
    width = info.tInfo[0];
    height = info.tInfo[1];
  }
  if (width == 0) return "";
  if (height == 0) return std::to_string(width) + " columns";
  return std::to_string(width) + " x " + std::to_string(height);
}

std::string Joined(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += ", ";
    text += part;
  }
  return text;
}

// The font a piece is shown in: the one its file carries, else the one its
// record names where there is such a font, else the standard one; then the
// flags of a record of character art or binary text, of which alone they
// speak.
std::string FontAndFlags(const SauceInfo* info, bool ownFont) {
  const bool speaks =
      info && (info->dataType == SauceCharacter || info->dataType == SauceBinaryText);
  const std::string font = ownFont ? "its own font" : FontShown(speaks ? info->fontName : "");
  if (!speaks) return font;
  constexpr std::string_view Spacing[] = {"", "8 dots", "9 dots", ""};
  constexpr std::string_view Aspect[] = {"", "stretched", "square", ""};
  return Joined({font, SauceIce(*info) ? "iCE colours" : "",
                 std::string(Spacing[static_cast<int>(SauceLetterSpacing(*info))]),
                 std::string(Aspect[static_cast<int>(SauceAspectRatio(*info))])});
}

// The format, size and font rows of an art file. A format drawn as a
// picture of cells is read whole, as playing it reads it, for the width,
// height and font it will be shown in; character art gives what its record
// says (docs/quirks.md).
void ShowArtRows(const PickerText& path, std::string_view name, std::uint32_t size,
                 const SauceInfo* info) {
  const std::vector<std::uint8_t> head = BytesOf(path, 4096);
  const ArtKind kind = IdentifyArt(name, head, info);
  if (kind.format == ArtFormat::NotArt) return WriteValue(FormatRow, kind.description);
  if (!IsPicture(kind.format) || size > MostPictureBytes) {
    WriteValue(FormatRow, Joined({kind.description, info ? PieceSize(*info) : ""}));
    return WriteValue(FontRow, FontAndFlags(info, false));
  }
  const std::vector<std::uint8_t> bytes = BytesOf(path, size);
  SauceInfo sauce;
  const bool found = ReadSauceBytes(bytes, sauce);
  ArtPicture picture;
  ReadArt(kind.format, bytes, found ? &sauce : nullptr, picture);
  WriteValue(FormatRow, Joined({kind.description, std::to_string(picture.width) + " x " +
                                                      std::to_string(picture.height)}));
  WriteValue(FontRow, FontAndFlags(info, picture.font && PieceFontFits(*picture.font)));
}

// Art mode's panel: the real name, the size and what the file is whatever
// it holds, the record's fields when it has one (docs/quirks.md). The long
// format's box covers the panel's place and says the name, size and date
// itself, so no panel is drawn over it.
void ShowArtFileInfo(int k, const PickerText& path) {
  if (Pick.ShowLong) return;
  DrawArtRows();
  WriteAt(ColonColumn, TypeRow, LabelAttr, ":");
  const EntryNode* e = EntryAt(k);
  WriteValue(NameRow, RealName(k));
  for (int row = TypeRow; row <= FontRow; ++row) WriteValue(row, "");
  if (IsDirectory(e->Attributes)) return;
  const auto size = static_cast<std::uint32_t>(e->Size);
  WriteValue(SizeRow, GroupedDigits(size) + " bytes");
  if (!ReadSauce(path)) return ShowArtRows(path, EntryFileName(k).View(), size, nullptr);
  ShowRecordFields();
  const SauceInfo info = SauceInfoOfRecord(size);
  ShowArtRows(path, EntryFileName(k).View(), size, &info);
}

}  // namespace

void ShowFileInfo(int k) {
  PickerText path = Pick.Directory;
  path.Append(EntryFileName(k).View());
  if (ArtMode()) return ShowArtFileInfo(k, path);
  // Mended: the label's colon comes back under an earlier file's type that
  // started on it, but only where the title screen shows it: never inside
  // the picker's box (the long format's), over an entry (docs/quirks.md).
  if (!InsideBox(ColonColumn, TypeRow)) WriteAt(ColonColumn, TypeRow, LabelAttr, ":");
  if (!ReadSauce(path)) {
    BlankValues();
    return;
  }
  ShowRecordFields();
}
