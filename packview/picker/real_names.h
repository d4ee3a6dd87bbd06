#pragma once
// The entries' real names in art mode: the names the drive gives them (a
// host file's, an archive entry's), which the DOS names shorten, kept as
// the screen shows them while the list holds the entries. The run without
// paths keeps none.

#include <cstdint>
#include <string>
#include <string_view>

// The drive name of the entry numbered index in the order found (from 1).
void KeepRealName(std::uint16_t index, std::string_view driveName);
// Every name kept so far let go.
void ForgetRealNames();

struct EntryNode;

// Entry k's real name in code page 437, or a node's; its DOS name where
// none is kept.
std::string RealName(int k);
std::string RealName(const EntryNode& e);

// The name cut to width columns, its end replaced by "..." when it is
// longer.
std::string FitName(std::string_view name, std::size_t width);
