#include "platform/host/host.h"

#include <memory>

#include "platform/seam/drive.h"
#include "platform/host/shared/environment_settings.h"
#include "platform/host/shared/host_process.h"
#include "platform/host/web/web_drive.h"
#include "platform/host/web/web_front_end.h"
#include "platform/pc/virtual_pc.h"

// In a web page: the page's front-end, and drive C: in memory holding the
// files built into the page or the pack it was given. Each file the
// program writes is handed to the browser when the program closes it; the
// drive lasts as long as the page (docs/quirks.md).
namespace {

std::unique_ptr<FrontEnd> Page;

}  // namespace

void StartHost(const char* programName, HostLine line) {
  EndRunsByExit();
  StartMachine(ReadMachineSettings(programName, line == HostLine::Modem));
  Page = StartWeb(programName);
  UseFrontEnd(*Page);
  UseDrive(PageDrive());
}
