#include "linker/constructorLists.h"

#include <algorithm>

#include "linker/byteView.h"
#include "linker/coffFormat.h"

namespace zrk::link {
namespace {


// A pointer-sized entry holding value, from the linker.
Contribution* entry(LinkContext& link, uint64_t value) {
  const uint32_t size = link.settings.is64 ? 8 : 4;
  Contribution* part = link.model.newContribution();
  part->module = link.model.names.intern(linkerModuleName);
  part->size = size;
  part->alignment = size;
  part->data = link.pools.allocate(size, 0);
  for (uint32_t i = 0; i < size; ++i) part->data[i] = std::byte(value >> (8 * i));
  return part;
}

// The section name's family: ".ctors.NNNNN" belongs to ".ctors".
bool inFamily(const Segment* segment, std::string_view section) {
  std::string_view name = segment->name->text();
  return name == section || (name.size() > section.size() && name.substr(0, section.size()) == section &&
                             name[section.size()] == '.');
}

}  // namespace

bool isConstructorListName(const LinkContext& link, const Name* name) {
  return name == link.known.constructorList || name == link.known.destructorList;
}

void defineConstructorLists(LinkContext& link) {
  LinkModel& model = link.model;
  const std::pair<const Name*, std::string_view> lists[] = {{link.known.constructorList, ".ctors"},
                                                            {link.known.destructorList, ".dtors"}};
  for (const auto& [name, section] : lists) {
    Symbol* symbol = model.findSymbol(name);
    if (!symbol || symbol->kind != SymbolKind::undefined || !(symbol->flags & symbolFlag::referenced)) continue;
    // The segment an object's writable data section of that name makes.
    Segment* segment = model.findOrCreateSegment(model.names.intern(section), link.known.data);
    if (!segment->group) segment->group = model.findOrCreateGroup(link.known.dgroup);
    if (!segment->characteristics) segment->characteristics = sectionFlag::writableData;
    Contribution* head = entry(link, ~uint64_t{0});
    segment->contributions.insert(segment->contributions.begin(), head);
    segment->alignMask = std::max(segment->alignMask, static_cast<uint32_t>(head->alignment - 1));
    relayContributions(*segment);
    symbol->kind = SymbolKind::publicSymbol;
    symbol->segment = segment;
    symbol->contribution = head;
    symbol->offset = 0;
    symbol->module = head->module;
    link.listEnds.push_back({section, entry(link, 0)});
  }
}

void closeConstructorLists(LinkContext& link, const std::vector<Segment*>& ordered) {
  for (const ListEnd& end : link.listEnds) {
    auto last = std::find_if(ordered.rbegin(), ordered.rend(), [&](const Segment* s) { return inFamily(s, end.section); });
    if (last == ordered.rend()) continue;  // cannot happen: the head's segment is one
    (*last)->contributions.push_back(end.entry);
    relayContributions(**last);
  }
}

}  // namespace zrk::link
