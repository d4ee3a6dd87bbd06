#include "packview/picker/entry_list.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "packview/picker/picker.h"
#include "packview/picker/real_names.h"
#include "packview/shell/art_mode.h"
#include "platform/winttt/winttt.h"

static_assert(MostEntries == std::numeric_limits<decltype(PickerState::Current)>::max());

namespace {

constexpr std::size_t NamePatternLength = 12;
constexpr std::uint8_t Listable = 0x37;  // the volume bit and bits 6-7 never count
constexpr std::uint8_t FileBits = 0x2F;  // the file pass never asks for directories
constexpr std::size_t NameLength = 8;
constexpr std::size_t ExtensionLength = 3;

PickerText Slice(const PickerText& text, std::size_t from,
                 std::size_t count = PickerText::capacity) {
  return PickerText(text.View().substr(std::min(from, text.Length()), count));
}

bool Short(std::size_t count) {
  if (DosFreeMemory() >= count * sizeof(EntryNode)) return false;
  OutOfMemory = true;
  return true;
}

void Fill(EntryNode& node, const DosDirEntry& found) {
  node.Attributes = found.attributes;
  node.Stamp = found.stamp;
  node.Size = found.size;
  const std::string_view name = found.name.View();
  const std::size_t dot = name == ".." ? std::string_view::npos : name.find('.');
  node.Name = name.substr(0, std::min(dot, NameLength));
  node.Extension =
      dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1, ExtensionLength);
  node.Index = static_cast<std::uint16_t>(Pick.EntryCount + 1);
  node.Prev = nullptr;
  node.Next = nullptr;
}

}  // namespace

void SplitMask() {
  const std::string_view mask = Pick.Mask.View();
  const std::size_t lastBackslash = mask.rfind('\\');
  const std::size_t b = lastBackslash == std::string_view::npos ? 0 : lastBackslash + 1;
  const std::size_t firstColon = mask.find(':');
  const std::size_t a = firstColon == std::string_view::npos ? 0 : firstColon + 1;
  if (b == 0 && a == 0) {
    Pick.NameMask = Pick.Mask;
    Pick.Directory = AddBackslash(Pick.StartDirectory);
  } else if (b == mask.size()) {
    Pick.NameMask = "*.*";
    Pick.Directory = Pick.Mask;
  } else if (b == 0 && a == 2) {
    Pick.NameMask = Slice(Pick.Mask, 2);
    // DOS numbers the drives from 1 for A:.
    const auto drive =
        static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(mask[0])) - 64);
    PickerText current;
    const bool known = DosCurrentDirectory(drive, current) == DosOk;
    Pick.Directory = AddBackslash(known ? current : Pick.StartDirectory);
  } else {
    Pick.NameMask = Slice(Pick.Mask, b, NamePatternLength);
    Pick.Directory = Slice(Pick.Mask, 0, b);
  }
}

PickerText AddBackslash(const PickerText& text) {
  PickerText result = text;
  if (result.Empty() || result[result.Length() - 1] != '\\') result.Append('\\');
  return result;
}

PickerText StripBackslash(const PickerText& text) {
  PickerText result = text;
  if (!result.Empty() && result[result.Length() - 1] == '\\') result.Erase(result.Length() - 1, 1);
  return result;
}

PickerText ParentDirectory(const PickerText& text) {
  const PickerText t = StripBackslash(text);
  const std::size_t last = t.View().rfind('\\');
  return last == std::string_view::npos ? PickerText() : Slice(t, 0, last + 1);
}

PickerText SubdirectoryPath(const PickerText& name) {
  PickerText path = Pick.Directory;
  path.Append(name.View());
  return AddBackslash(path);
}

void ReadDirectory() {
  // Mended: each reading may run short on its own; a flag left set by an
  // earlier one would stop every pass after its first entry (docs/quirks.md).
  OutOfMemory = false;
  ForgetRealNames();
  const std::uint8_t m = PickerConfig.AttributeMask & Listable;
  Pick.EntryCount = 0;
  const bool directoryPass =
      (PickerConfig.ListDirectories || PickerConfig.ReturnDirectories) && (m & DosDirectory);
  if (directoryPass) ScanPass("*.*", DosDirectory);
  if (!directoryPass || m != DosDirectory) ScanPass(Pick.NameMask, m & FileBits);
}

void ScanPass(const PickerText& pattern, std::uint8_t attributes) {
  // Mended: the reading stops at MostEntries, as a list no memory is left
  // for does but with nothing short: the rest of the directory is not listed.
  // Counted on, the entry numbers turned negative and the count wrapped to
  // 0, and a list of more than 65,535 lost the nodes it reused
  // (docs/quirks.md).
  if (Pick.EntryCount == MostEntries) return;
  if (Short(2)) return;
  // Never erased: the first entry drawn or the "No files ... " message
  // covers it (docs/quirks.md).
  WriteAt(Pick.LeftColumn + 2, Pick.ListTopRow + 1,
          MakeAttr(PickerConfig.FileForeground + 128, PickerConfig.ListBackground),
          "Reading files");
  PickerText path = Pick.Directory;
  path.Append(pattern.View());
  Pick.SearchAttributes = attributes;
  if (DosFindFirst(path.View(), attributes, Pick.Search) != DosOk) return;
  // Mended: a node that an earlier pass took and never filled still waits
  // as Head and is used, rather than lost under a fresh one (docs/quirks.md).
  if (Pick.EntryCount == 0 && !Pick.Head) Pick.Head = TakeNode();
  AddEntry();
  // Quirk: memory is checked before the search is asked for the next
  // match, so n entries need room for n + 1 nodes (docs/quirks.md).
  while (!OutOfMemory && !Short(1) && Pick.EntryCount < MostEntries &&
         DosFindNext(Pick.Search) == DosOk)
    AddEntry();
}

void AddEntry() {
  const DosDirEntry& found = Pick.Search.found;
  if (Pick.SearchAttributes == DosDirectory && found.attributes != DosDirectory) return;
  if (found.name == ".") return;
  EntryNode* node = Pick.EntryCount == 0 ? Pick.Head : TakeNode();
  if (!node) {
    OutOfMemory = true;
    return;
  }
  Fill(*node, found);
  if (ArtMode()) KeepRealName(node->Index, found.driveName);
  if (Pick.EntryCount == 0) {
    Pick.Tail = Pick.Head;
  } else {
    Pick.Tail->Next = node;
    node->Prev = Pick.Tail;
    Pick.Tail = node;
  }
  ++Pick.EntryCount;
}

EntryNode* TakeNode() {
  if (!DosTakeMemory(sizeof(EntryNode))) return nullptr;
  return new EntryNode{};
}

void FreeEntries() {
  ForgetRealNames();
  while (EntryNode* node = Pick.Head) {
    Pick.Head = node->Next;
    delete node;
    DosReturnMemory(sizeof(EntryNode));
  }
}

EntryNode* EntryAt(int k) {
  EntryNode* node = Pick.Forward ? Pick.Head : Pick.Tail;
  for (int i = 1; i < k; ++i) node = Pick.Forward ? node->Next : node->Prev;
  return node;
}

PickerText EntryFileName(int k) { return NodeFileName(*EntryAt(k)); }

PickerText NodeFileName(const EntryNode& e) {
  PickerText name(e.Name);
  if (!e.Extension.Empty()) {
    name.Append('.');
    name.Append(e.Extension.View());
  }
  return name;
}

const EntryNode& FollowingEntry(const EntryNode& e) {
  const EntryNode* next = Pick.Forward ? e.Next : e.Prev;
  return next ? *next : *EntryAt(1);
}
