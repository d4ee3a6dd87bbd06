#include "platform/host/host.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display_hardware.h"
#include "platform/host/headless.h"
#include "platform/host/render_settings.h"
#include "platform/host/terminal.h"
#include "platform/host/terminal_tty.h"
#include "platform/host/window.h"
#include "platform/virtual_pc.h"

namespace {

FrontEnd* Current = nullptr;
std::unique_ptr<FrontEnd> Owned;

}  // namespace

void StartHost(const char* programName) {
  StartMachine();
  SetIceColours(IceColoursChosen(std::getenv("KRV_ICE")));
  const char* chosen = std::getenv("KRV_FRONTEND");
  const std::string_view name = chosen ? chosen : "";
  if (name == "headless") {
    Owned = StartHeadless(programName);
  } else if (name == "window") {
    Owned = StartWindow(programName);
  } else if (name == "terminal" || (name.empty() && StandardStreamsAreTerminals())) {
    Owned = StartTerminal(programName);
  } else if (name.empty()) {
    RefuseStart(programName,
                "standard input and output are not a terminal: run it in one, or set "
                "KRV_FRONTEND=window or headless");
  } else {
    RefuseStart(programName, "unknown front-end \"" + std::string(name) + "\" in KRV_FRONTEND");
  }
  Current = Owned.get();
}

void StartHostWith(FrontEnd& frontEnd) {
  StartMachine();
  Current = &frontEnd;
}

FrontEnd& Host() { return *Current; }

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
