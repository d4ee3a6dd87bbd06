#pragma once
// Paths given on a program's command line, looked at before the machine
// starts so that one that cannot be used is refused before the terminal is
// touched, and the drive C: they make once the host has started. The host
// answers these (platform/host/host_paths.cpp): they are the one thing a
// program asks of it before the virtual PC is on.

#include <string>
#include <vector>

enum class HostPathKind { Directory, Archive, File };

// What a path names. A directory is opened now and kept for
// UseDirectoryDrive; a regular file whose bytes an archive format knows is
// an Archive, listed now and kept for UseArchiveDrive. False, with the
// reason in why ("no such file or directory", ...), when the path names
// nothing that can be read: a directory that cannot be listed, a file that
// cannot be opened for reading, a damaged archive, or anything else.
bool LookAtHostPath(const std::string& path, HostPathKind& kind, std::string& why);

// An option that stands for a setting of the environment: the setting
// takes its value for the whole run, whatever it was.
void ChooseSetting(const char* name, const char* value);

// After StartHost: drive C: becomes the directory LookAtHostPath found
// last. The process's working directory stays where it was, so that the
// relative paths of its settings still lead from there.
void UseDirectoryDrive();

// After StartHost: drive C: becomes the archive LookAtHostPath found last,
// read-only.
void UseArchiveDrive();

// After StartHost: drive C: holds these files at its root, read-only.
// Their DOS names, in the same order.
std::vector<std::string> UseFileListDrive(const std::vector<std::string>& paths);
