#include "platform/seam/front_end.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/seam/printable_text.h"

namespace {

FrontEnd* Current = nullptr;
const char* Name = "";

}  // namespace

void UseFrontEnd(FrontEnd& frontEnd) { Current = &frontEnd; }

FrontEnd& Host() { return *Current; }

void NameProgram(const char* name) { Name = name; }

const char* ProgramName() { return Name; }

// Every line here names what came from outside made printable
// (docs/quirks.md).
void RefuseStart(const char* programName, std::string_view why) {
  WriteErrorLine(std::string(programName) + ": " + std::string(why));
  std::exit(1);
}

void EndProgram(int code, std::string_view hostMessage) {
  if (Current) Current->Finish(code);  // a run can end before its front-end starts
  if (!hostMessage.empty()) WriteErrorLine(hostMessage);
  std::fflush(nullptr);
  std::exit(code);
}
