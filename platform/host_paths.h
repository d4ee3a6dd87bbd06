#pragma once
// Paths given on a program's command line, looked at before the machine
// starts so that one that cannot be used is refused before the terminal is
// touched. The host answers these (platform/host/host_paths.cpp): they are
// the one thing a program asks of it before the virtual PC is on.

#include <string>

enum class HostPathKind { Directory, File };

// False, with the reason in why ("no such file or directory", ...), when
// the path names nothing that can be read: a directory that cannot be
// listed, a file that cannot be opened for reading, or anything else.
bool LookAtHostPath(const std::string& path, HostPathKind& kind, std::string& why);

// The process's working directory becomes path, which drive C: is then
// made on. False, with why, when it cannot.
bool EnterHostDirectory(const std::string& path, std::string& why);
