#include <cstdlib>
#include <string_view>

#include "platform/dos/dos_services.h"
#include "platform/dos/dos_start.h"

namespace {

constexpr std::uint32_t DefaultBudget = 64u << 20;

std::uint32_t Free;

}  // namespace

void StartDosMemory() {
  Free = DefaultBudget;
  const char* setting = std::getenv("KRV_FREE_MEMORY");
  if (!setting || !*setting) return;
  std::uint64_t bytes = 0;
  for (const char* c = setting; *c; ++c) {
    if (*c < '0' || *c > '9') return;  // not a number of bytes: the default stays
    bytes = std::min<std::uint64_t>(bytes * 10 + static_cast<unsigned>(*c - '0'), UINT32_MAX);
  }
  Free = static_cast<std::uint32_t>(bytes);
}

std::uint32_t DosFreeMemory() { return Free; }

bool DosTakeMemory(std::uint32_t bytes) {
  if (bytes > Free) return false;
  Free -= bytes;
  return true;
}

void DosReturnMemory(std::uint32_t bytes) { Free += bytes; }
