#include "runtime/kernel/memoryProfile.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/format.h"
#include "platform/fileHandle.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/systemApiError.h"

namespace ZRK::Kernel {

namespace {

constexpr PredefinedContext predefinedTable[] = {
    {5, u"ToString"},        {6, u"FromString"},      {7, u"ToBinary"},        {8, u"FromBinary"},
    {9, u"InputStream"},     {10, u"String"},         {11, u"Binary"},         {13, u"ODBC5x"},
    {14, u"JUI"},            {15, u"JUIEditor"},      {16, u"JUIDDE"},         {17, u"JUIRes"},
    {18, u"ExtDB"},          {20, u"BinaryNonAtomic"}, {50, u"ZRK7Kernel.dll"}, {51, u"memory profile"},
    {52, u"findAll"},        {55, u"C/C++ alloc"},    {56, u"Error management"}, {59, u"Term copying from DLL"},
    {60, u"ZRKDebugger"},    {62, u"List allocations"},
};

// The contexts the modules define, in the order the builder's work is
// written out.
struct DynamicContext {
  unsigned kind;
  std::u16string_view name;
  std::u16string_view fourthColumn;
  std::u16string_view fifthColumn;
};
constexpr DynamicContext dynamicTable[] = {
    {1, u"Class fact", u"Database name", u"Fact name"},
    {2, u"Object fact", u"Database name", u"Fact name"},
    {4, u"Object instance", u"Interface name", u"Class name"},
    {3, u"Term", u"Type name", u"Scope name"},
};
constexpr std::u16string_view commonColumns[] = {u"Module name", u"File name", u"File position"};

enum RecordType : uint32_t {
  allocationRecord = 1,
  releaseRecord = 2,
  bookmarkRecord = 3,
  definitionRecord = 4,
  mapEntryRecord = 5,
  stackFullRecord = 0xFE,
  fileHeaderRecord = 0xFF,
};

// One record built in memory: the header's count is filled when written.
class Record {
 public:
  explicit Record(RecordType type) : words_{type << 16} {}
  Record& word(uintptr_t value) {
    words_.push_back(static_cast<uint32_t>(value));
    return *this;
  }
  Record& text(std::u16string_view value) {
    std::u16string units(value);
    units.push_back(0);
    if (units.size() % 2) units.push_back(0);
    for (size_t i = 0; i < units.size(); i += 2) words_.push_back(uint32_t(units[i]) | uint32_t(units[i + 1]) << 16);
    return *this;
  }
  std::span<const uint32_t> finish() {
    words_[0] |= static_cast<uint32_t>(words_.size() - 1);
    return words_;
  }

 private:
  std::vector<uint32_t> words_;
};

struct ContextStack {
  unsigned depth = 0;
  std::array<std::pair<uintptr_t, uintptr_t>, maximalContextDepth> entries{};
};
thread_local ContextStack contextStack;

struct PendingEntry {
  uintptr_t key;
  std::array<std::u16string, 5> values;
};

// The lock lives as long as the process: a thread may still be writing when
// another closes the profile.
std::mutex writeLock;
std::atomic<zrk::platform::FileHandle> profileFile{zrk::platform::invalidFileHandle};
std::atomic<bool> recursionCheck{false};
std::atomic<ContextsBuilderRoutine> installedBuilder{nullptr};
std::array<std::vector<PendingEntry>, 4> pendingEntries;
std::array<bool, 4> dynamicDefinitionWritten{};

bool recording() { return profileFile.load(std::memory_order_relaxed) != zrk::platform::invalidFileHandle; }

void closeFile() {
  zrk::platform::FileHandle file = profileFile.exchange(zrk::platform::invalidFileHandle);
  int error = 0;
  if (file != zrk::platform::invalidFileHandle && !zrk::platform::closeFile(file, error))
    writeApiErrorLine("Statistics::CloseHandle", error);
}

void write(Record& record) {
  auto words = record.finish();
  std::lock_guard hold(writeLock);
  zrk::platform::FileHandle file = profileFile.load();
  if (file == zrk::platform::invalidFileHandle) return;
  int error = 0;
  if (!zrk::platform::writeFile(file, words.data(), words.size_bytes(), error)) {
    writeApiErrorLine("Statistics::writeBuffer", error);
    closeFile();
  }
}

void writeDefinition(uintptr_t kind, std::u16string_view name, std::span<const std::u16string_view> columns) {
  Record record(definitionRecord);
  record.word(kind).text(name);
  for (auto column : columns) record.text(column);
  write(record);
}

void writeMapEntry(uintptr_t kind, uintptr_t key, std::span<const std::u16string> values) {
  Record record(mapEntryRecord);
  record.word(kind).word(key);
  for (const auto& value : values) record.text(value);
  write(record);
}

std::u16string_view text(const char16_t* value) { return value ? std::u16string_view(value) : std::u16string_view(); }

void addEntry(unsigned kind, uintptr_t key, const char16_t* firstName, const TFullCursor* cursor,
              const char16_t* secondName, const char16_t* moduleName) {
  std::u16string position, file;
  if (cursor) {
    position = zrk::format(std::u16string_view(u"%u:%u"), cursorLine(cursor->packedCursor),
                           cursorColumn(cursor->packedCursor));
    file = text(cursor->fileName);
  }
  pendingEntries[kind - 1].push_back(
      {key, {std::u16string(text(moduleName)), file, position, std::u16string(text(secondName)),
             std::u16string(text(firstName))}});
}

void ZRK_STDCALL addFact(IPredefinedContextsBuilder*, uintptr_t factKind, uintptr_t key, const char16_t* factName,
                         const TFullCursor* cursor, const char16_t* databaseName, const char16_t* moduleName) {
  if (factKind == context::classFact || factKind == context::objectFact)
    addEntry(static_cast<unsigned>(factKind), key, factName, cursor, databaseName, moduleName);
}

void ZRK_STDCALL addObjectInstance(IPredefinedContextsBuilder*, uintptr_t key, const char16_t* className,
                                   const TFullCursor* cursor, const char16_t* interfaceName,
                                   const char16_t* moduleName) {
  addEntry(context::objectInstance, key, className, cursor, interfaceName, moduleName);
}

void ZRK_STDCALL addTerm(IPredefinedContextsBuilder*, uintptr_t key, const char16_t* scopeName,
                         const TFullCursor* cursor, const char16_t* typeName, const char16_t* moduleName) {
  addEntry(context::term, key, scopeName, cursor, typeName, moduleName);
}

constexpr PredefinedContextsBuilderMethods builderMethods{addFact, addObjectInstance, addTerm};
IPredefinedContextsBuilder builderObject{&builderMethods};

void runBuilder(ContextsBuilderRoutine builder) {
  for (auto& list : pendingEntries) list.clear();
  unsigned depth = memProf_ContextOpen(context::memoryProfile, 0);
  builder(&builderObject);
  for (const auto& dynamic : dynamicTable) {
    auto& list = pendingEntries[dynamic.kind - 1];
    if (list.empty()) continue;
    if (!dynamicDefinitionWritten[dynamic.kind - 1]) {
      const std::u16string_view columns[] = {commonColumns[0], commonColumns[1], commonColumns[2],
                                             dynamic.fourthColumn, dynamic.fifthColumn};
      writeDefinition(dynamic.kind, dynamic.name, columns);
      dynamicDefinitionWritten[dynamic.kind - 1] = true;
    }
    for (const auto& entry : list) writeMapEntry(dynamic.kind, entry.key, entry.values);
    list.clear();
  }
  memProf_ContextClose(depth);
}

// An open profile is closed when the kernel unloads.
struct CloseAtUnload {
  ~CloseAtUnload() {
    std::lock_guard hold(writeLock);
    closeFile();
  }
};
const CloseAtUnload closeAtUnload;

}  // namespace

std::span<const PredefinedContext> predefinedContexts() { return predefinedTable; }

void memProf_Open(const char16_t* fileName) {
  if (recording()) return;
  contextStack.depth = 0;
  int error = 0;
  zrk::platform::FileHandle file = zrk::platform::createFileForWriting(fileName, error);
  if (file == zrk::platform::invalidFileHandle) {
    writeApiErrorLine("Statistics::CreateFile", error);
    return;
  }
  zrk::platform::FileHandle expected = zrk::platform::invalidFileHandle;
  if (!profileFile.compare_exchange_strong(expected, file)) {
    zrk::platform::closeFile(file, error);
    return;
  }
  Record header(fileHeaderRecord);
  header.word(memoryProfileVersion);
  write(header);
  for (const auto& predefined : predefinedTable) writeDefinition(predefined.kind, predefined.name, {});
  if (auto builder = installedBuilder.load()) runBuilder(builder);
}

void memProf_Close() {
  contextStack.depth = 0;
  std::lock_guard hold(writeLock);
  closeFile();
}

unsigned memProf_ContextOpen(uintptr_t kind, uintptr_t argument) {
  ContextStack& stack = contextStack;
  if (!recording()) return stack.depth;
  if (recursionCheck.load(std::memory_order_relaxed))
    for (unsigned i = 0; i < stack.depth; ++i)
      if (stack.entries[i] == std::pair(kind, argument)) RunTimeError(1049);
  if (stack.depth >= maximalContextDepth) {
    Record full(stackFullRecord);
    full.word(1);
    write(full);
    return maximalContextDepth;
  }
  stack.entries[stack.depth] = {kind, argument};
  return stack.depth++;
}

void memProf_ContextClose(unsigned depth) {
  if (recording() && depth < contextStack.depth) contextStack.depth = depth;
}

unsigned memProf_ContextDepth() { return contextStack.depth; }

void memProf_WriteAlloc(uintptr_t addressWithKindBit, size_t size) {
  if (!recording()) return;
  const ContextStack& stack = contextStack;
  Record record(allocationRecord);
  record.word(addressWithKindBit).word(size);
  for (unsigned i = 0; i < stack.depth; ++i) record.word(stack.entries[i].first).word(stack.entries[i].second);
  write(record);
}

void memProf_WriteDeAlloc(uintptr_t address) {
  if (!recording()) return;
  Record record(releaseRecord);
  record.word(address);
  write(record);
}

void memProf_WriteBookMark(const char16_t* text) {
  if (!recording()) return;
  Record record(bookmarkRecord);
  record.text(text);
  write(record);
}

void memProf_WriteContextDefineEmpty(uintptr_t kind, const char16_t* name) {
  if (recording()) writeDefinition(kind, name, {});
}

void memProf_WriteContextDefine(uintptr_t kind, const char16_t* name, const ListCell* columns,
                                const ListCell* entries) {
  if (!recording()) return;
  Record definition(definitionRecord);
  definition.word(kind).text(name);
  for (auto* cell = columns; cell != emptyList; cell = cell->tail)
    definition.text(static_cast<const char16_t*>(cell->head));
  write(definition);
  for (auto* cell = entries; cell != emptyList; cell = cell->tail) {
    const auto* entry = static_cast<const ContextMapEntry*>(cell->head);
    Record record(mapEntryRecord);
    record.word(kind).word(entry->key);
    for (auto* value = entry->values; value != emptyList; value = value->tail)
      record.text(static_cast<const char16_t*>(value->head));
    write(record);
  }
}

void memProf_SetContextsBuilder(ContextsBuilderRoutine builder) { installedBuilder.store(builder); }

void memProf_OnModuleLoad(ContextsBuilderRoutine builder) {
  if (recording() && builder) runBuilder(builder);
}

void setRecursiveContextCheck(int on) { recursionCheck.store(on != 0); }

void memProf_RunInContext(uintptr_t kind, uintptr_t argument, void (*body)(void* data), void* data) {
  if (!recording()) {
    body(data);
    return;
  }
  unsigned depth = memProf_ContextOpen(kind, argument);
#if defined(ZRK_X86)
  // An error leaves C++ frames without their destructors: catch it under a
  // trap record, close, then let it travel on.
  struct Call {
    void (*body)(void*);
    void* data;
  } call{body, data};
  trapInfo_interface* raised = zrkKernel_runTrapped([](const void* c) {
    auto* call = static_cast<const Call*>(c);
    call->body(call->data);
  }, &call);
  memProf_ContextClose(depth);
  if (raised) TrapFail(raised);
#else
  struct Closing {
    unsigned depth;
    ~Closing() { memProf_ContextClose(depth); }
  } closing{depth};
  body(data);
#endif
}

}  // namespace ZRK::Kernel

extern "C" int IsMemoryProfilingON() { return ZRK::Kernel::recording() ? 1 : 0; }
extern "C" bool IsMemoryProfilingDeep() { return ZRK::Kernel::memProf_ContextDepth() != 0; }
