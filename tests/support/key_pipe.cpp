/*
 * Creates a FIFO in a temporary directory and writes lines of key tokens into it, opening it for
 * writing at the first Send.
 */
#include "tests/support/key_pipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

KeyPipe::KeyPipe() : path_(dir_.Path() + "/keys") {
  if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
}

KeyPipe::~KeyPipe() { Close(); }

bool KeyPipe::Send(const std::string& tokens) {
  // Opening a FIFO for writing alone blocks until a reader has it open.
  if (writer_ < 0) writer_ = ::open(path_.c_str(), O_WRONLY);
  const std::string line = tokens + "\n";
  return writer_ >= 0 &&
         ::write(writer_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

void KeyPipe::Close() {
  if (writer_ >= 0) ::close(writer_);
  // Lets the destructor call Close again without closing a descriptor twice.
  writer_ = -1;
}

bool WaitForFile(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}
