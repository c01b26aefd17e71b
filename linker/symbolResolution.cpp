#include "linker/symbolResolution.h"

#include <string>
#include <unordered_map>

#include "foundation/format.h"
#include "linker/archive.h"
#include "linker/byteView.h"
#include "linker/coffFormat.h"
#include "linker/constructorLists.h"

namespace zrk::link {
namespace {

void searchLibraries(LinkContext& link) {
  link.searchingLibraries = true;
  size_t pulled;
  do {
    pulled = 0;
    for (Library* library : link.model.searchList()) pulled += searchLibrary(link, *library);
  } while (pulled != 0);
  link.searchingLibraries = false;
  link.pools.releasePool(2);
}

// Referenced communals become publics of "*** Comm<n> ***" segments of
// class BSS, none larger than the largest output section.
void allocateCommunals(LinkContext& link) {
  LinkModel& model = link.model;
  const uint64_t limit = link.settings.largestSection;
  Segment* segment = nullptr;
  int number = 0;
  for (Symbol* symbol : model.symbols()) {
    if (symbol->kind != SymbolKind::communal || !(symbol->flags & symbolFlag::referenced)) continue;
    uint64_t size = alignUp(symbol->size, 4);
    if (size > limit) link.reporter.linkFatal(2503, "Size of communal symbol too long");
    if (!segment || segment->size + size > limit) {
      if (segment) segment->size = alignUp(segment->size, 4);
      std::string name = format(std::string_view("*** Comm%d ***"), ++number);
      segment = model.findOrCreateSegment(model.names.intern(name), link.known.bss);
      segment->group = model.findOrCreateGroup(link.known.dgroup);
      segment->alignMask = 3;
      segment->characteristics = sectionFlag::uninitializedData;
    }
    Contribution* space = model.newContribution();
    space->module = symbol->module;
    space->offset = segment->size;
    space->size = size;
    space->alignment = 4;
    segment->contributions.push_back(space);
    symbol->kind = SymbolKind::publicSymbol;
    symbol->segment = segment;
    symbol->contribution = space;
    symbol->offset = 0;
    segment->size += size;
  }
  if (segment) segment->size = alignUp(segment->size, 4);
}

// Every alias, and every undefined symbol marked weak or lazy, takes over
// its target's definition, keeping its own name, module and referenced mark.
void resolveAliases(LinkContext& link) {
  for (Symbol* symbol : link.model.symbols()) {
    bool weak = symbol->kind == SymbolKind::undefined && (symbol->flags & (symbolFlag::weak | symbolFlag::lazy));
    if (symbol->kind != SymbolKind::alias && !weak) continue;
    Symbol* target = symbol->target;
    if (!target) continue;
    // Follow a chain of aliases, stopping at a cycle.
    for (int hops = 0; target->kind == SymbolKind::alias && target->target && hops < 64; ++hops) target = target->target;
    if (target->kind == SymbolKind::undefined && weak) continue;
    uint32_t referenced = symbol->flags & symbolFlag::referenced;
    symbol->kind = target->kind;
    symbol->value = target->value;
    symbol->segment = target->segment;
    symbol->contribution = target->contribution;
    symbol->import = target->import;
    symbol->offset = target->offset;
    symbol->size = target->size;
    symbol->target = target->target;
    symbol->flags = (target->flags & ~symbolFlag::referenced) | referenced;
    if (symbol->kind == SymbolKind::alias)
      link.reporter.linkError(2524, symbol->module ? symbol->module->text() : "", symbol->name->text());
  }
}

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A public named "_" or "@", then name, then nothing or "@" and more: the
// decorated forms of a C name; the first such public in symbol order.
// Publics are indexed by the name they decorate on the first question.
class DecoratedPublics {
 public:
  explicit DecoratedPublics(const LinkModel& model) : model_(model) {}

  Symbol* find(std::string_view name) {
    // A name holding '@' is not what a decorated name's core can be: ask
    // every public (rare: .def files name undecorated names).
    if (name.find('@') != std::string_view::npos) return scan(name);
    if (!indexed_) {
      indexed_ = true;
      for (Symbol* candidate : model_.symbols()) {
        std::string_view text = candidate->name->text();
        if (candidate->kind != SymbolKind::publicSymbol || text.size() < 2 || (text[0] != '_' && text[0] != '@')) continue;
        byCore_.try_emplace(text.substr(1, text.find('@', 1) - 1), candidate);
      }
    }
    auto found = byCore_.find(name);
    return found == byCore_.end() ? nullptr : found->second;
  }

 private:
  Symbol* scan(std::string_view name) const {
    for (Symbol* candidate : model_.symbols()) {
      if (candidate->kind != SymbolKind::publicSymbol) continue;
      std::string_view text = candidate->name->text();
      if (text.size() <= name.size() || (text[0] != '_' && text[0] != '@')) continue;
      if (text.substr(1, name.size()) != name) continue;
      std::string_view rest = text.substr(1 + name.size());
      if (rest.empty() || rest[0] == '@') return candidate;
    }
    return nullptr;
  }

  const LinkModel& model_;
  bool indexed_ = false;
  std::unordered_map<std::string_view, Symbol*> byCore_;
};

void reportUndefined(LinkContext& link) {
  LinkModel& model = link.model;
  Reporter& reporter = link.reporter;
  const LinkSettings& s = link.settings;
  Symbol* fallback = nullptr;
  if (!s.defaultSymbolName.empty()) {
    fallback = model.findOrCreateSymbol(model.names.intern(s.defaultSymbolName));
    if (fallback->kind != SymbolKind::publicSymbol) {
      reporter.linkError(2525, fallback->module ? fallback->module->text() : "", fallback->name->text());
      fallback = nullptr;
    }
  }
  int resolved = 0;
  DecoratedPublics decoratedPublics(model);
  for (Symbol* symbol : model.symbols()) {
    if (symbol->kind != SymbolKind::undefined) continue;
    std::string_view module = symbol->module ? symbol->module->text() : "";
    if (!(symbol->flags & symbolFlag::referenced)) {
      if (s.reportFlags & reportFlag::unreferencedUndefined) reporter.linkWarning(2523, module, symbol->name->text());
      continue;
    }
    if ((symbol->flags & symbolFlag::exported) && endsWith(module, ".def")) {
      if (Symbol* decorated = decoratedPublics.find(symbol->name->text())) {
        decorated->flags |= symbolFlag::referenced;
        symbol->kind = decorated->kind;
        symbol->segment = decorated->segment;
        symbol->contribution = decorated->contribution;
        symbol->offset = decorated->offset;
        symbol->target = decorated;  // the name an import library gives the export
        continue;
      }
    }
    if (fallback) {
      symbol->kind = fallback->kind;
      symbol->segment = fallback->segment;
      symbol->contribution = fallback->contribution;
      symbol->offset = fallback->offset;
      ++resolved;
      if (s.reportFlags & reportFlag::resolvedToDefault)
        reporter.linkWarning(2552, symbol->name->text(), fallback->name->text());
      continue;
    }
    reporter.linkError(2525, module, symbol->name->text());
  }
  if (resolved) reporter.linkWarning(2553, resolved, fallback->name->text());
}

// The names by which programs ask for the image's own base address (the
// compilers' "__ImageBase", MinGW's "__image_base__"): when still undefined
// they become the image base, moving with the image.
void defineImageBase(LinkContext& link) {
  LinkModel& model = link.model;
  for (std::string_view name : {link.settings.is64 ? "__ImageBase" : "___ImageBase", "__image_base__"}) {
    const Name* interned = model.names.find(name);
    Symbol* symbol = interned ? model.findSymbol(interned) : nullptr;
    if (!symbol || symbol->kind != SymbolKind::undefined) continue;
    symbol->kind = SymbolKind::absolute;
    symbol->value = 0;
    symbol->flags |= symbolFlag::imageRelative;
    symbol->module = model.names.intern(linkerModuleName);
  }
}

// NE images: the floating-point emulator names that no module defines are
// the loader's patch values.
void defineFloatingPointNames(LinkContext& link) {
  static constexpr std::pair<std::string_view, uint16_t> values[] = {
      {"FIARQQ", 0xFE32}, {"FICRQQ", 0x0E32}, {"FIDRQQ", 0x5C32}, {"FISRQQ", 0x0632}, {"FIWRQQ", 0xA23D},
      {"FIERQQ", 0x1632}, {"FJARQQ", 0x4000}, {"FJCRQQ", 0xC000}, {"FJSRQQ", 0x8000},
  };
  LinkModel& model = link.model;
  for (auto [name, value] : values) {
    const Name* interned = model.names.find(name);
    Symbol* symbol = interned ? model.findSymbol(interned) : nullptr;
    if (!symbol || symbol->kind != SymbolKind::undefined) continue;
    symbol->kind = SymbolKind::absolute;
    symbol->value = value;
    symbol->module = model.names.intern("Build-in symbols");
  }
}

}  // namespace

void resolveSymbols(LinkContext& link) {
  if (!link.settings.noLibrarySearch) searchLibraries(link);
  defineImageBase(link);
  defineConstructorLists(link);
  allocateCommunals(link);
  resolveAliases(link);
  if (link.settings.targetKind == TargetKind::ne) defineFloatingPointNames(link);
  reportUndefined(link);
}

}  // namespace zrk::link
