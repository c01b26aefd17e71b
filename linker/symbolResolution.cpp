#include "linker/symbolResolution.h"

#include <string>

#include "foundation/format.h"
#include "linker/archive.h"
#include "linker/byteView.h"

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
      segment->characteristics = 0xC0000080;
    }
    Contribution* space = model.newContribution();
    space->module = symbol->module;
    space->offset = segment->size;
    space->size = size;
    segment->contributions.push_back(space);
    symbol->kind = SymbolKind::publicSymbol;
    symbol->segment = segment;
    symbol->offset = segment->size;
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
// decorated forms of a C name.
Symbol* decoratedPublic(const LinkModel& model, std::string_view name) {
  for (Symbol* candidate : model.symbols()) {
    if (candidate->kind != SymbolKind::publicSymbol) continue;
    std::string_view text = candidate->name->text();
    if (text.size() <= name.size() || (text[0] != '_' && text[0] != '@')) continue;
    if (text.substr(1, name.size()) != name) continue;
    std::string_view rest = text.substr(1 + name.size());
    if (rest.empty() || rest[0] == '@') return candidate;
  }
  return nullptr;
}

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
  for (Symbol* symbol : model.symbols()) {
    if (symbol->kind != SymbolKind::undefined) continue;
    std::string_view module = symbol->module ? symbol->module->text() : "";
    if (!(symbol->flags & symbolFlag::referenced)) {
      if (s.reportFlags & reportFlag::unreferencedUndefined) reporter.linkWarning(2523, module, symbol->name->text());
      continue;
    }
    if ((symbol->flags & symbolFlag::exported) && endsWith(module, ".def")) {
      if (Symbol* decorated = decoratedPublic(model, symbol->name->text())) {
        decorated->flags |= symbolFlag::referenced;
        symbol->kind = decorated->kind;
        symbol->segment = decorated->segment;
        symbol->offset = decorated->offset;
        continue;
      }
    }
    if (fallback) {
      symbol->kind = fallback->kind;
      symbol->segment = fallback->segment;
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

}  // namespace

void resolveSymbols(LinkContext& link) {
  if (!link.settings.noLibrarySearch) searchLibraries(link);
  allocateCommunals(link);
  resolveAliases(link);
  reportUndefined(link);
}

}  // namespace zrk::link
