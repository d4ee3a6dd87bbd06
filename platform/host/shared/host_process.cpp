/*
 * Starts the machine for a host and ends its process, with error lines made printable on the way
 * out.
 */
#include "platform/host/shared/host_process.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/seam/printable_text.h"

namespace {

class ExitProcess final : public ProcessEnd {
 public:
  [[noreturn]] void End(int exitCode, std::string_view line) override {
    EndProcess(exitCode, line);
  }
};

// Lives as long as the process, since UseProcessEnd is given a reference to it.
ExitProcess Exit;

}  // namespace

void WriteErrorLine(std::string_view line) {
  const std::string shown = PrintableText(line) + "\n";
  std::fwrite(shown.data(), 1, shown.size(), stderr);
}

// Every line here names what came from outside made printable
// (docs/quirks.md).
void EndProcess(int code, std::string_view line) {
  if (!line.empty()) WriteErrorLine(line);
  // Flushes the open output streams before the exit handlers run.
  std::fflush(nullptr);
  std::exit(code);
}

void RefuseStart(const char* programName, std::string_view why) {
  EndProcess(1, std::string(programName) + ": " + std::string(why));
}

void EndRunsByExit() { UseProcessEnd(Exit); }

// The way to end is set first, so that it is in place while the machine starts.
void StartHostWith(FrontEnd& frontEnd, const MachineSettings& settings) {
  EndRunsByExit();
  StartMachine(settings);
  UseFrontEnd(frontEnd);
}
