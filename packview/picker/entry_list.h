#pragma once
// The entry list: the directory read in one or two search passes, one node
// per entry taken from the heap after a check of the free memory, and the
// entries numbered in the order found or in its reverse.

#include <cstdint>

#include "packview/picker/picker_state.h"

// Fills the list from Directory and NameMask: the subdirectories first when
// they are listed, then the files. Expects an empty list.
void ReadDirectory();
// One search of Directory + pattern; stops and sets OutOfMemory when memory
// runs short, keeping what it added.
void ScanPass(const PickerText& pattern, std::uint8_t attributes);
// Appends the search's match at hand unless the pass has no use for it.
void AddEntry();
// Every node from Head along Next; Head becomes none.
void FreeEntries();

// Entry k, 1 <= k <= EntryCount, counted from Head or, reversed, from Tail.
EntryNode* EntryAt(int k);
// Name, and "." and Extension when there is one.
PickerText EntryFileName(int k);
constexpr bool IsDirectory(std::uint8_t attributes) { return (attributes & DosDirectory) != 0; }
