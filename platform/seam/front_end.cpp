#include "platform/seam/front_end.h"

#include <cstdio>
#include <cstdlib>

namespace {

FrontEnd* Current = nullptr;
const char* Name = "";

}  // namespace

void UseFrontEnd(FrontEnd& frontEnd) { Current = &frontEnd; }

FrontEnd& Host() { return *Current; }

void NameProgram(const char* name) { Name = name; }

const char* ProgramName() { return Name; }

void RefuseStart(const char* programName, std::string_view why) {
  std::fprintf(stderr, "%s: %.*s\n", programName, static_cast<int>(why.size()), why.data());
  std::exit(1);
}

void EndProgram(int code, std::string_view hostMessage) {
  if (Current) Current->Finish(code);  // a run can end before its front-end starts
  if (!hostMessage.empty())
    std::fprintf(stderr, "%.*s\n", static_cast<int>(hostMessage.size()), hostMessage.data());
  std::fflush(nullptr);
  std::exit(code);
}
