#include "linker/exportsImports.h"

#include <algorithm>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "linker/coffFormat.h"

namespace zrk::link {

bool nameBefore(const Name* a, const Name* b) { return a->text() < b->text(); }

void ImportsExports::addExport(const Name* exportName, Symbol* symbol, int32_t ordinal, std::u16string_view file,
                               Reporter& reporter) {
  symbol->flags |= symbolFlag::referenced | symbolFlag::exported | (ordinal >= 0 ? symbolFlag::byOrdinal : 0);
  ExportRecord* record = &exportStore_.emplace_back(ExportRecord{ordinal, symbol, exportName});
  auto at = std::lower_bound(byName_.begin(), byName_.end(), record,
                             [](const ExportRecord* x, const ExportRecord* y) { return nameBefore(x->name, y->name); });
  if (at != byName_.end() && (*at)->name == exportName) reporter.linkError(2534, file, exportName->text());
  byName_.insert(at, record);
  if (ordinal < 0) {
    withoutOrdinal_.insert(withoutOrdinal_.begin(), record);
    return;
  }
  auto slot = std::lower_bound(byOrdinal_.begin(), byOrdinal_.end(), ordinal,
                               [](const ExportRecord* x, int32_t o) { return x->ordinal < o; });
  if (slot != byOrdinal_.end() && (*slot)->ordinal == ordinal)
    reporter.linkError(2534, file, format(std::string_view("Ord=%d"), ordinal));
  byOrdinal_.insert(slot, record);
  highestOrdinal_ = std::max(highestOrdinal_, ordinal);
}

void ImportsExports::assignOrdinals() {
  size_t next = 0;  // into withoutOrdinal_
  auto give = [&](int32_t ordinal) {
    ExportRecord* record = withoutOrdinal_[next++];
    record->ordinal = ordinal;
    return record;
  };
  if (next < withoutOrdinal_.size() && (byOrdinal_.empty() || byOrdinal_.front()->ordinal > 1))
    byOrdinal_.insert(byOrdinal_.begin(), give(1));
  for (size_t i = 0; i + 1 < byOrdinal_.size() && next < withoutOrdinal_.size(); ++i)
    if (byOrdinal_[i + 1]->ordinal - byOrdinal_[i]->ordinal > 1)
      byOrdinal_.insert(byOrdinal_.begin() + static_cast<ptrdiff_t>(i + 1), give(byOrdinal_[i]->ordinal + 1));
  while (next < withoutOrdinal_.size()) byOrdinal_.push_back(give(byOrdinal_.empty() ? 1 : byOrdinal_.back()->ordinal + 1));
  withoutOrdinal_.clear();
}

void ImportsExports::checkExports(Reporter& reporter) const {
  for (const ExportRecord* record : byName_)
    if (record->symbol->kind != SymbolKind::publicSymbol) reporter.linkFatal(2550, record->symbol->name->text());
}

ImportName* ImportsExports::addImport(const Name* moduleName, const Name* entry, int32_t ordinal) {
  ImportModule*& module = moduleByName_[path::lowerName(fromUtf8Lossy(moduleName->text()))];
  if (!module) {
    module = &moduleStore_.emplace_back();
    module->name = moduleName;
  }
  ImportName*& import = importByKey_[{module, entry, entry ? -1 : ordinal}];
  if (!import) {
    import = &importStore_.emplace_back();
    import->name = entry;
    import->ordinal = entry ? -1 : ordinal;
    import->module = module;
  }
  return import;
}

ImportTableSizes ImportsExports::layoutImports(bool is64) {
  const uint32_t slot = is64 ? 8 : 4;
  std::vector<ImportName*> used;
  for (ImportName& import : importStore_)
    if (import.used) used.push_back(&import);
  auto key = [](const ImportName* i) { return std::make_tuple(i->name ? i->name->text() : std::string_view(), i->ordinal); };
  std::stable_sort(used.begin(), used.end(), [&](const ImportName* a, const ImportName* b) { return key(a) < key(b); });
  usedModules_.clear();
  for (ImportModule& module : moduleStore_) {
    module.usedImports.clear();
    module.used = false;
  }
  for (ImportName* import : used) {
    import->module->usedImports.push_back(import);
    if (!import->module->used) usedModules_.push_back(import->module);
    import->module->used = true;
  }
  std::sort(usedModules_.begin(), usedModules_.end(),
            [](const ImportModule* a, const ImportModule* b) { return nameBefore(a->name, b->name); });

  ImportTableSizes sizes;
  thunkCount_ = 0;
  for (ImportModule* module : usedModules_) {
    sizes.descriptors += pe::importDescriptorSize;
    module->tableOffset = sizes.addressTables;
    for (ImportName* import : module->usedImports) {
      import->slotOffset = sizes.addressTables;
      import->thunkOffset = 6 * thunkCount_++;
      sizes.addressTables += slot;
    }
    sizes.addressTables += slot;  // the null slot
    module->nameOffset = sizes.moduleNames;
    sizes.moduleNames += module->name->length + 1;
  }
  for (ImportName* import : used) {
    if (!import->name) continue;
    import->nameEntryOffset = sizes.hintNames;
    sizes.hintNames += 2 + import->name->length + 1;
    sizes.hintNames += sizes.hintNames & 1;
  }
  return sizes;
}

}  // namespace zrk::link
