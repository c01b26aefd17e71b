#include "linker/layout.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "linker/byteView.h"
#include "linker/coffFormat.h"
#include "linker/constructorLists.h"

namespace zrk::link {
namespace {

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool isBss(const Segment* segment) { return segment->className->text().substr(0, 3) == "BSS"; }

// The name before the first '$': the grouped sections "X", "X$a", "X$b"
// share the stem "X". GCC's prioritised constructor and destructor
// sections ".ctors.NNNNN" and ".dtors.NNNNN" group with ".ctors" and
// ".dtors" the same way.
std::string_view stemOf(const Segment* segment) {
  std::string_view name = segment->name->text();
  for (std::string_view list : {".ctors.", ".dtors."})
    if (name.substr(0, list.size()) == list) return list.substr(0, list.size() - 1);
  return name.substr(0, name.find('$'));
}

// Gathers the segments of one stem at the place of the first of them, the
// plain name first and the others by the text after '$' (which is the order
// of their full names); a grouped part joins the output section of its
// plain segment, wherever the plain one's characteristics put it.
void gatherGroupedSegments(std::vector<Segment*>& run) {
  std::unordered_map<std::string_view, size_t> familyOf;
  std::vector<std::vector<Segment*>> families;
  for (Segment* segment : run) {
    auto [at, added] = familyOf.try_emplace(stemOf(segment), families.size());
    if (added) families.emplace_back();
    families[at->second].push_back(segment);
  }
  run.clear();
  for (std::vector<Segment*>& family : families) {
    std::stable_sort(family.begin(), family.end(),
                     [](const Segment* a, const Segment* b) { return a->name->text() < b->name->text(); });
    const Segment* plain = family.front();
    if (family.size() > 1 && plain->name->text() == stemOf(plain) && plain->group)
      for (Segment* part : family) part->group = plain->group;
    run.insert(run.end(), family.begin(), family.end());
  }
}

// The import data that import libraries bring as objects (dlltool's: a
// head with the descriptor, one member per function, a tail with the
// null entries and the DLL name) is in order when each library's members
// follow in member-name order; the linker's own descriptors come first and
// its null descriptor last.
void orderImportData(const std::vector<Segment*>& segments, const ImportTables& own) {
  auto rank = [&](const Contribution* part) {
    return std::make_tuple(part == own.terminator ? 2 : part->module == own.module ? 0 : 1, part->library,
                           part->library ? part->module->text() : std::string_view());
  };
  for (Segment* segment : segments) {
    if (segment->name->text().substr(0, 7) != ".idata$") continue;
    std::stable_sort(segment->contributions.begin(), segment->contributions.end(),
                     [&](const Contribution* a, const Contribution* b) { return rank(a) < rank(b); });
    relayContributions(*segment);
  }
}

class Layout {
 public:
  Layout(LinkContext& link, ImageLayout& layout) : link_(link), s_(link.settings), layout_(layout) {}

  void run() {
    std::vector<Segment*>& segments = link_.model.segments();
    if (!s_.mixedData)
      std::stable_sort(segments.begin(), segments.end(), [](const Segment* a, const Segment* b) {
        return a->name->text() == ".text" && b->name->text() != ".text";
      });
    orderSegments(segments);
    orderImportData(segments, layout_.imports);
    closeConstructorLists(link_, segments);
    for (Segment* segment : segments) assign(segment);
    for (OutputSection* section : layout_.sections) section->size = alignUp(section->size, 16);
    trimExceptionData();
    assignAddresses();
    makeTlsDirectory();
    removeDuplicateClassDescriptors(link_);
    makePublicsSectionRelative();
  }

  // The 16-bit images keep the segments' order and give the sections their
  // addresses themselves.
  void runInOrder() {
    for (Segment* segment : link_.model.segments()) assign(segment);
    for (OutputSection* section : layout_.sections) section->size = alignUp(section->size, 16);
    removeDuplicateClassDescriptors(link_);
    makePublicsSectionRelative();
  }

 private:
  void makePublicsSectionRelative() {
    for (Symbol* symbol : link_.model.symbols())
      if (symbol->kind == SymbolKind::publicSymbol && symbol->segment)
        symbol->offset += symbol->segment->offset + (symbol->contribution ? symbol->contribution->offset : 0);
  }

  OutputSection* newSection(int basis, const Name* basisName, const Segment* segment) {
    OutputSection& section = layout_.store.emplace_back();
    section.basis = basis;
    section.basisName = basisName;
    std::string_view n = basisName->text();
    auto row = [&](std::string_view name, uint32_t characteristics, int role, SectionContent content) {
      section.name = name;
      section.characteristics = characteristics;
      section.role = role;
      section.content = content;
    };
    if (endsWith(n, "CODE") || endsWith(n, "TEXT") || n == ".text")
      row(".text", s_.codeCharacteristics, 2, SectionContent::code);
    else if (n == "DGROUP")
      row(".data", s_.dataCharacteristics, 1, SectionContent::initialized);
    else if (n == ".bss" || n == "BSS")
      row(".bss", sectionFlag::uninitializedData, 5, SectionContent::uninitialized);
    else if (n == ".rdata" || endsWith(n, "CONST"))
      row(".rdata", sectionFlag::readOnlyData, 4, SectionContent::initialized);
    else if (n.substr(0, 5) == "STACK")
      row(".bss", sectionFlag::uninitializedData, 3, SectionContent::uninitialized);
    else if (endsWith(n, "DATA"))
      row(".data", s_.dataCharacteristics, 4, SectionContent::initialized);
    else if (n == ".pdata" && s_.is64)
      row(".pdata", sectionFlag::readOnlyData, 4, SectionContent::exceptions);
    else
      row(n.substr(0, 7), (segment->characteristics & sectionFlag::writableData) | sectionFlag::readOnlyData, 4,
          n == "TLS" ? SectionContent::threadLocal : SectionContent::initialized);
    section.attributes = section.content == SectionContent::code ? s_.codeAttributes : s_.dataAttributes;
    layout_.sections.push_back(&section);
    return &section;
  }

  void assign(Segment* segment) {
    // A segment alone larger than any output section (a corrupt size) must
    // not reach the writer.
    if (segment->size >= s_.largestSection) {
      const Name* module = segment->contributions.empty() ? nullptr : segment->contributions.back()->module;
      link_.reporter.linkFatal(2557, segment->name->text(), module ? module->text() : "", segment->size);
    }
    const Name* flat = link_.known.flat;
    int basis = segment->group && segment->group->name != flat ? 2 : !segment->className->text().empty() ? 3 : 1;
    const Name* basisName = basis == 2 ? segment->group->name : basis == 3 ? segment->className : segment->name;
    OutputSection* section = nullptr;
    if (basis != 1) {
      for (OutputSection* candidate : layout_.sections) {
        if (candidate->basis != basis || candidate->basisName != basisName) continue;
        if (candidate->size + segment->size < s_.largestSection) {
          section = candidate;
          break;
        }
        if (basis == 2) link_.reporter.linkFatal(2544, candidate->name);
      }
    }
    if (!section) section = newSection(basis, basisName, segment);
    if (basis == 2 && !segment->group->section) segment->group->section = section;
    segment->section = section;
    segment->offset = alignByMask(section->size, segment->alignMask);
    section->size = segment->offset + segment->size;
    section->segments.push_back(segment);
    if (s_.is64 && !layout_.exceptionSegment && segment->name->text() == ".pdata") layout_.exceptionSegment = segment;
  }

  // Cuts every .pdata contribution to whole 12-byte entries and lays them
  // end to end; a table of 11 bytes or less is no table.
  void trimExceptionData() {
    Segment* pdata = layout_.exceptionSegment;
    if (!pdata) return;
    OutputSection* section = pdata->section;
    if (section->size <= 11) {
      layout_.exceptionSegment = nullptr;
      return;
    }
    const uint64_t before = pdata->size;
    for (Contribution* part : pdata->contributions) part->size -= part->size % 12;
    relayContributions(*pdata, Packing::endToEnd);
    section->size -= std::min(section->size, before - pdata->size);
    if (pdata->size <= 11) layout_.exceptionSegment = nullptr;
  }

  void assignAddresses() {
    uint32_t address = s_.sectionAlignment;
    int number = 0;
    for (OutputSection* section : layout_.sections) {
      section->address = address;
      if (section->size == 0) continue;
      section->number = ++number;
      if (section->content == SectionContent::code && !layout_.baseOfCode) layout_.baseOfCode = address;
      if (section->content != SectionContent::code && section->content != SectionContent::uninitialized &&
          !layout_.baseOfData)
        layout_.baseOfData = address;
      address += static_cast<uint32_t>(alignUp(section->size, s_.sectionAlignment));
    }
    layout_.firstFreeAddress = address;
  }

  // The thread-local storage directory of an image with a "TLS" section:
  // a section of its own behind the others, filled by fixups.
  void makeTlsDirectory() {
    for (OutputSection* section : layout_.sections)
      if (section->content == SectionContent::threadLocal && !layout_.threadLocal) layout_.threadLocal = section;
    OutputSection* tls = layout_.threadLocal;
    if (!tls || tls->segments.empty()) return;
    LinkModel& model = link_.model;
    Symbol* index = model.findSymbol(link_.known.tlsIndex);
    if (!index || index->kind != SymbolKind::publicSymbol) link_.reporter.linkFatal(2559);
    const bool is64 = s_.is64;
    const uint32_t slot = is64 ? 8 : 4;
    Segment* directory = model.findOrCreateSegment(model.names.intern(".TLSdir"), link_.known.empty);
    Contribution* part = model.newContribution();
    part->module = model.names.intern(linkerModuleName);
    part->size = is64 ? 40 : 24;
    part->data = link_.pools.allocate(part->size, 0);
    auto entry = [&](uint32_t offset, Segment* segment, Symbol* symbol, int64_t displacement) {
      Fixup fixup;
      fixup.offset = offset;
      fixup.location = is64 ? LocationKind::va64 : LocationKind::offset32;
      fixup.frameMethod = FrameMethod::target;
      fixup.targetMethod = symbol ? TargetMethod::externalSymbol : TargetMethod::segmentDisplacement;
      fixup.targetSegment = segment;
      fixup.targetSymbol = symbol;
      fixup.displacement = displacement;
      part->fixups.push_back(fixup);
    };
    Segment* first = tls->segments.front();
    entry(0, first, nullptr, 0);
    const Segment* last = tls->segments.back();
    entry(slot, first, nullptr, static_cast<int64_t>(last->offset + last->size - first->offset));
    entry(2 * slot, nullptr, index, 0);
    for (Segment* segment : model.segments())
      if (segment->name->text() == "_TLSCBA" && segment->section) {
        entry(3 * slot, segment, nullptr, 0);
        break;
      }
    directory->contributions.push_back(part);
    directory->size = part->size;
    OutputSection& section = layout_.store.emplace_back();
    section.basis = 1;
    section.basisName = directory->name;
    section.name = ".rdata";
    section.characteristics = sectionFlag::readOnlyData;
    section.role = 4;
    section.size = is64 ? 48 : 32;
    section.number = static_cast<int>(std::count_if(layout_.sections.begin(), layout_.sections.end(),
                                                    [](const OutputSection* s) { return s->size != 0; })) + 1;
    section.address = layout_.firstFreeAddress;
    section.segments.push_back(directory);
    directory->section = &section;
    layout_.sections.push_back(&section);
    layout_.tlsDirectory = &section;
    layout_.firstFreeAddress += static_cast<uint32_t>(alignUp(section.size, s_.sectionAlignment));
  }

  LinkContext& link_;
  const LinkSettings& s_;
  ImageLayout& layout_;
};

}  // namespace

uint64_t alignByMask(uint64_t size, uint32_t mask) {
  switch (mask) {
    case 1: case 3: case 7: case 15: case 31: case 63: case 255: return (size + mask) & ~uint64_t{mask};
    default: return size;
  }
}

void orderSegments(std::vector<Segment*>& segments) {
  std::vector<Segment*> ordinary, bss;
  for (Segment* segment : segments) (isBss(segment) ? bss : ordinary).push_back(segment);
  gatherGroupedSegments(ordinary);
  gatherGroupedSegments(bss);
  segments = ordinary;
  segments.insert(segments.end(), bss.begin(), bss.end());
}

void removeDuplicateClassDescriptors(LinkContext& link) {
  Segment* table = nullptr;
  for (Segment* segment : link.model.segments())
    if (segment->name->text() == "ZRKini$C") table = segment;
  if (!table) return;
  const uint32_t entry = link.settings.is64 ? 8 : 4;
  std::unordered_set<const Name*> seen;
  const uint64_t before = table->size;
  for (Contribution* part : table->contributions) {
    // Kept entries move down over the removed ones in one pass.
    uint8_t* data = reinterpret_cast<uint8_t*>(part->data);
    std::vector<Fixup> kept;
    uint64_t removed = 0, copiedUpTo = 0;
    for (Fixup& fixup : part->fixups) {
      const Name* target = fixup.targetSymbol ? fixup.targetSymbol->name : nullptr;
      if (target && !seen.insert(target).second && data && fixup.offset >= copiedUpTo && fixup.offset + entry <= part->size) {
        std::copy(data + copiedUpTo, data + fixup.offset, data + copiedUpTo - removed);
        copiedUpTo = fixup.offset + entry;
        removed += entry;
        continue;
      }
      fixup.offset -= static_cast<uint32_t>(removed);
      kept.push_back(fixup);
    }
    if (data) std::copy(data + copiedUpTo, data + part->size, data + copiedUpTo - removed);
    part->fixups = std::move(kept);
    part->size -= removed;
  }
  relayContributions(*table, Packing::endToEnd);
  const uint64_t shrink = before - table->size;
  if (shrink == 0) return;
  bool after = false;
  for (Segment* segment : table->section ? table->section->segments : std::vector<Segment*>{}) {
    if (after && segment->name->text().substr(0, 6) == "ZRKini") segment->offset -= shrink;
    if (segment == table) after = true;
  }
}

void layOutImage(LinkContext& link, ImageLayout& layout) { Layout(link, layout).run(); }

void layOutSegmentsInOrder(LinkContext& link, ImageLayout& layout) { Layout(link, layout).runInOrder(); }

}  // namespace zrk::link
