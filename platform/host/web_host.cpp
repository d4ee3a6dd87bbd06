#include "platform/host/host.h"

#include <memory>

#include "platform/drive.h"
#include "platform/host/built_in_files.h"
#include "platform/host/memory_drive.h"
#include "platform/host/web_front_end.h"
#include "platform/virtual_pc.h"

// In a web page: the page's front-end, and drive C: in memory holding the
// files built into the page. Each file the program writes is handed to the
// browser when the program closes it; the drive lasts as long as the page
// (docs/quirks.md).
namespace {

std::unique_ptr<FrontEnd> Page;
std::unique_ptr<MemoryDrive> PageDrive;

}  // namespace

void StartHost(const char* programName) {
  StartMachine();
  Page = StartWeb(programName);
  UseFrontEnd(*Page);
  PageDrive = std::make_unique<MemoryDrive>(HandToBrowser);
  for (const BuiltInFile& file : BuiltInDriveFiles()) PageDrive->Add(file.path, file.bytes, file.modified);
  UseDrive(*PageDrive);
}
