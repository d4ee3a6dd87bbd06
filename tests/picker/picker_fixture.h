#pragma once
// A fresh virtual PC with drive C: on a temporary directory, the toolkit,
// the SAUCE reader and the picker started on it, and a fresh PickerState;
// lists can be read from real directories or made by hand.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "packview/picker/entry_list.h"
#include "packview/picker/picker.h"
#include "packview/picker/picker_draw.h"
#include "packview/picker/picker_state.h"
#include "packview/sauce/sauce.h"
#include "platform/winttt/winttt.h"
#include "tests/support/temp_drive.h"
#include "tests/support/virtual_pc_fixture.h"

class PickerTest : public VirtualPcTest {
 protected:
  void SetUp() override {
    VirtualPcTest::SetUp();
    drive_.reset();
    drive_ = std::make_unique<TempDrive>();
    StartSauce();
    StartWinTTT();
    StartPicker();
    Pick = PickerState{};
    OutOfMemory = false;
  }
  void TearDown() override {
    FreeEntries();
    drive_.reset();
  }

  // A host file or directory under C:\, with the directories on its way.
  void File(const std::string& path, const std::string& bytes = "") const {
    const std::filesystem::path host = drive_->Path() + "/" + path;
    std::filesystem::create_directories(host.parent_path());
    drive_->Write(path, bytes);
  }
  void Directory(const std::string& path) const {
    std::filesystem::create_directories(drive_->Path() + "/" + path);
  }

  // Reads directory + pattern as the picker does, with the layout of the
  // configuration as it stands.
  void Read(const std::string& directory, const std::string& pattern) {
    FreeEntries();
    Pick.Forward = PickerConfig.ListOrder == 1;
    Pick.Directory = directory;
    Pick.NameMask = pattern;
    ComputeLayout();
    ReadDirectory();
  }

  // Appends a node made by hand.
  static EntryNode& Add(const char* name, const char* extension,
                        std::uint8_t attributes = DosArchive, std::int32_t size = 0,
                        std::uint32_t stamp = 0) {
    EntryNode* node = TakeNode();
    if (!node) throw std::runtime_error("the free-memory budget ran out");
    node->Name = name;
    node->Extension = extension;
    node->Attributes = attributes;
    node->Size = size;
    node->Stamp = stamp;
    node->Index = static_cast<std::uint16_t>(++Pick.EntryCount);
    node->Prev = Pick.Tail;
    (Pick.Tail ? Pick.Tail->Next : Pick.Head) = node;
    Pick.Tail = node;
    return *node;
  }

  // The entries' file names in their numbering.
  static std::string Listed() {
    std::string names;
    for (int k = 1; k <= Pick.EntryCount; ++k) {
      if (k > 1) names += ' ';
      names += EntryFileName(k).View();
    }
    return names;
  }

  // The characters of columns from..to of a row.
  static std::string Cells(int row, int from, int to) {
    std::string text;
    for (int column = from; column <= to; ++column)
      text.push_back(static_cast<char>(CharAt(column, row)));
    return text;
  }

  std::unique_ptr<TempDrive> drive_;
};
