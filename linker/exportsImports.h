// What the module exports and imports: the export list with its ordinals,
// and the imported modules and names with the offsets of their pieces in
// the import data (.idata) and the import thunks.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "linker/linkModel.h"
#include "linker/reporter.h"

namespace zrk::link {

struct ImportModule;

struct ImportName {
  const Name* name = nullptr;  // none when imported by ordinal only
  int32_t ordinal = -1;        // -1 when imported by name
  ImportModule* module = nullptr;
  bool used = false;
  uint32_t nameEntryOffset = 0;  // its hint/name entry, in the hint/name table
  uint32_t slotOffset = 0;       // its slot, in the import address tables
  uint32_t thunkOffset = 0;      // its 6-byte thunk, from the start of the thunks
};

struct ImportModule {
  const Name* name = nullptr;
  bool used = false;
  uint32_t nameOffset = 0;   // in the module-name table
  uint32_t tableOffset = 0;  // its address table, in the import address tables
  std::vector<ImportName*> usedImports;  // in import order, once laid out
};

// The byte counts of the import tables that layoutImports gives.
struct ImportTableSizes {
  uint32_t descriptors = 0;    // one descriptor per used module
  uint32_t addressTables = 0;  // per used module its slots and a null slot
  uint32_t hintNames = 0;
  uint32_t moduleNames = 0;
};

struct ExportRecord {
  int32_t ordinal = -1;
  Symbol* symbol = nullptr;
  const Name* name = nullptr;
};

// Byte order with the shorter name first on a common prefix.
bool nameBefore(const Name* a, const Name* b);

class ImportsExports {
 public:
  // Adds an export; a name or an ordinal given twice is the counted error
  // 2534 naming file (the record is kept).
  void addExport(const Name* exportName, Symbol* symbol, int32_t ordinal, std::u16string_view file, Reporter& reporter);

  // The import record of (module, name or ordinal), created once; module
  // names compare without case.
  ImportName* addImport(const Name* module, const Name* entry, int32_t ordinal);

  // Gives every export without an ordinal the lowest free one; the last
  // declared takes the lowest.
  void assignOrdinals();

  // Every exported symbol must be public: 2550 otherwise.
  void checkExports(Reporter& reporter) const;

  // Lays out the import tables of a PE image for the used imports, module
  // by module in name order and import by import in name order: the offsets
  // of each module's address table and name, of each import's slot and
  // hint/name entry, and the thunk numbers.
  ImportTableSizes layoutImports(bool is64);

  const std::vector<ExportRecord*>& exportsByName() const { return byName_; }
  // In ordinal order, once the ordinals are assigned.
  const std::vector<ExportRecord*>& exportsByOrdinal() const { return byOrdinal_; }
  // The modules with used imports, in name order, once laid out.
  const std::vector<ImportModule*>& usedModules() const { return usedModules_; }
  uint32_t thunkCount() const { return thunkCount_; }
  int32_t highestOrdinal() const { return highestOrdinal_; }

 private:
  std::deque<ExportRecord> exportStore_;
  std::vector<ExportRecord*> byName_;
  std::vector<ExportRecord*> byOrdinal_;
  std::vector<ExportRecord*> withoutOrdinal_;  // newest first
  int32_t highestOrdinal_ = 0;

  std::deque<ImportModule> moduleStore_;
  std::deque<ImportName> importStore_;
  std::unordered_map<std::u16string, ImportModule*> moduleByName_;  // by the lower-case name
  std::map<std::tuple<const ImportModule*, const Name*, int32_t>, ImportName*> importByKey_;
  std::vector<ImportModule*> usedModules_;
  uint32_t thunkCount_ = 0;
};

}  // namespace zrk::link
