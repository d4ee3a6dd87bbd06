#pragma once
// A key script fed to a program through a FIFO (KRV_KEYS_FILE), a part at a
// time: the program reads each part only when it waits for a key, so a test
// can change the program's world between two keys.

#include <string>

#include "tests/support/program_run.h"

class KeyPipe {
 public:
  KeyPipe();
  KeyPipe(const KeyPipe&) = delete;
  ~KeyPipe();

  // The environment entry that points the program at the pipe.
  std::string Setting() const { return "KRV_KEYS_FILE=" + path_; }
  // Tokens and a line end; the first call waits until the program opens the
  // pipe. False when they could not be written.
  bool Send(const std::string& tokens);
  // The end of the script.
  void Close();

 private:
  TempDir dir_;
  std::string path_;
  int writer_ = -1;
};

// Waits up to 20 seconds for a file to appear, such as the snapshot written
// when the program takes a token.
bool WaitForFile(const std::string& path);
