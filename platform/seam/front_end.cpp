#include "platform/seam/front_end.h"

#include <exception>

namespace {

FrontEnd* Current = nullptr;
ProcessEnd* Ending = nullptr;
const char* Name = "";

}  // namespace

void UseFrontEnd(FrontEnd& frontEnd) { Current = &frontEnd; }

FrontEnd& Host() { return *Current; }

void UseProcessEnd(ProcessEnd& end) { Ending = &end; }

void NameProgram(const char* name) { Name = name; }

const char* ProgramName() { return Name; }

void EndProgram(int code, std::string_view hostMessage) {
  if (Current) Current->Finish(code);  // a run can end before its front-end starts
  Ending->End(code, hostMessage);
  // End never returns, but a call through an interface is not known not to.
  std::terminate();
}
