#include "runtime/kernel/reportSourcePosition.h"

#include <algorithm>
#include <cstring>

#include "platform/imageBase.h"
#include "platform/memoryMap.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/stackSourceSearch.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::Kernel {

namespace {

// Return addresses whose highest byte is this lie in the run-time
// libraries, which have no source positions of the program.
constexpr uintptr_t runTimeLibraryHighByte = 0x14;

bool isProgramPosition(const std::optional<SourcePosition>& position) {
  return position && !isRunTimeSourceName(position->file);
}

// The stack search for the report of one error: run at most once, since
// its answer does not depend on the address that asked for it.
class ReportStackSearch {
 public:
  explicit ReportStackSearch(uintptr_t stackPosition) : stackPosition_(stackPosition) {}

  std::optional<SourcePosition> result() {
    if (!searched_) {
      searched_ = true;
      result_ = search();
    }
    return result_;
  }

 private:
  std::optional<SourcePosition> search() const {
    std::optional<StackExtent> stack = currentStackExtent();
    if (!stack) return std::nullopt;
    const void* program = zrk::platform::programImageBase();
    const LineTable* table = moduleLineTable(program);
    if (!table) return std::nullopt;
    return searchStackForSourcePosition(*stack, stackPosition_, zrk::platform::MemoryMap::current(),
                                        [&](uintptr_t address) { return sourcePositionIn(*table, program, address); });
  }

  uintptr_t stackPosition_;
  bool searched_ = false;
  std::optional<SourcePosition> result_;
};

// May raise (the heap can be exhausted).
std::optional<SourcePosition> positionFor(trapInfo_interface* trap) {
  if (const TFullCursor* cursor = trap->methods->getCursor(trap); cursor && cursor->fileName)
    return SourcePosition{cursorLine(cursor->packedCursor), cursor->fileName};
  ReportStackSearch stack(trap->methods->getStackPosition(trap));
  const uintptr_t code = trap->methods->getErrorCode(trap);
  const uintptr_t errorAddress = trap->methods->getErrorAddress(trap);
  // No address is no address, also for the codes whose address is moved.
  const uintptr_t address = errorAddress ? errorAddress - (code >= 201 && code <= 399 ? 1 : 0) : 0;
  if (address != 0) {
    if (auto position = GetLineFromAddrZarnik(address); isProgramPosition(position)) return position;
    if (auto position = stack.result()) return position;
  }
  if (TBinary backtrace = trap->methods->getBacktrace(trap)) {
    // The words are only 4-byte aligned in the binary; word 0 is not an entry.
    const size_t words = std::min(binaryByteCount(backtrace) / sizeof(uintptr_t), backtraceEntries + 1);
    for (size_t i = 1; i < words; ++i) {
      uintptr_t entry;
      std::memcpy(&entry, backtrace + i * sizeof entry, sizeof entry);
      if (entry == 0 || entry >> 24 == runTimeLibraryHighByte) continue;
      if (auto position = GetLineFromAddrZarnik(entry); isProgramPosition(position)) return position;
      if (auto position = stack.result()) return position;
    }
  }
  return std::nullopt;
}

}  // namespace

// The report must not fail while it looks for a position: an error raised
// on the way (an exhausted heap) leaves it without one. After heap errors
// it does not ask the heap at all.
std::optional<SourcePosition> reportedSourcePosition(trapInfo_interface* trap) {
  const uintptr_t code = trap->methods->getErrorCode(trap);
  if (code >= 204 && code <= 206 && !trap->methods->getCursor(trap)) return std::nullopt;
  struct Search {
    trapInfo_interface* trap;
    std::optional<SourcePosition> position;
  } search{trap, std::nullopt};
#if defined(ZRK_X86)
  zrkKernel_runTrapped([](const void* s) {
    auto* search = static_cast<Search*>(const_cast<void*>(s));
    search->position = positionFor(search->trap);
  }, &search);
#else
  try {
    search.position = positionFor(trap);
  } catch (const RunTimeErrorException&) {
  }
#endif
  return search.position;
}

}  // namespace ZRK::Kernel
