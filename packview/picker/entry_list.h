#pragma once
// The entry list: the caller's mask split into the directory to list and its
// name pattern, the directory read in one or two search passes, one node per
// entry taken from the heap after a check of the free memory, and the
// entries numbered in the order found or in its reverse. Every path is cut
// to 80 characters.

#include <cstdint>

#include "packview/picker/picker_state.h"

// Directory and NameMask from Mask and StartDirectory.
void SplitMask();

// A closing backslash added if it is missing; an empty text gives "\".
PickerText AddBackslash(const PickerText& text);
// One closing backslash removed.
PickerText StripBackslash(const PickerText& text);
// Up to and including the last backslash before the closing one:
// C:\ART\PACK\ gives C:\ART\, and ART\ the empty text.
PickerText ParentDirectory(const PickerText& text);
PickerText SubdirectoryPath(const PickerText& name);

// The longest list: the largest entry number the page's signed 16-bit
// counters hold.
inline constexpr int MostEntries = 32767;

// Fills the list from Directory and NameMask: the subdirectories first when
// they are listed, then the files. Expects an empty list.
void ReadDirectory();
// One search of Directory + pattern; stops and sets OutOfMemory when memory
// runs short, keeping what it added, and stops with the list at MostEntries.
void ScanPass(const PickerText& pattern, std::uint8_t attributes);
// Appends the search's match at hand unless the pass has no use for it.
void AddEntry();

// A blank node charged to the free-memory budget; none when it is short.
EntryNode* TakeNode();
// Every node from Head along Next; Head becomes none.
void FreeEntries();

// Entry k, 1 <= k <= EntryCount, counted from Head or, reversed, from Tail.
EntryNode* EntryAt(int k);
// Name, and "." and Extension when there is one: of entry k, or of a node.
PickerText EntryFileName(int k);
PickerText NodeFileName(const EntryNode& e);
// The entry after e in the list's order, the first after the last.
const EntryNode& FollowingEntry(const EntryNode& e);
constexpr bool IsDirectory(std::uint8_t attributes) { return (attributes & DosDirectory) != 0; }
