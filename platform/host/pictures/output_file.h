#pragma once
// Where a picture goes: a name made safe below the output directory, the
// folders on the way made, and the file written under a temporary name
// and renamed, so that a file of that name is only ever replaced whole.

#include <string>

// A piece's name ("ART/PIECE.ANS") as a relative path that stays below the
// directory: each part's bytes below 32, 127 and "\" become "_", an empty
// part is left out, and "." and ".." become "_" and "__".
std::string SafeOutputName(const std::string& name);

class OutputFile {
 public:
  // The file `path` below the directory `*root` ("" for the working
  // directory), `path` a SafeOutputName with "/" between its parts and
  // its folders made as needed; or, without a root, the file `path`
  // itself. Opened under a temporary name beside where it goes; below a
  // root no part of the way is followed through a link. False, with
  // `problem` saying why, when it cannot be.
  bool Open(const std::string* root, const std::string& path, std::string& problem);
  ~OutputFile();

  int Descriptor() const { return fd_; }
  // Closes it and puts it in place; false, with `problem`, when the file
  // cannot be finished, which takes the temporary file away.
  bool Commit(std::string& problem);

 private:
  int folder_ = -1;  // the folder the file goes in
  int fd_ = -1;
  std::string name_, temporary_;
};
