// The one in-memory model that every reader fills and every writer reads:
// symbols, segments with their contributions and fixups, groups, and the
// libraries with their dictionaries. Names are interned (nameTable.h), so
// every lookup here compares name records by identity.
//
// Records are never freed one by one before the run ends; they live in
// record stores and deques (stable addresses) owned by the model. Every table grows with what
// it holds, so that finding a record costs the same in a small link and in
// one of many thousand objects.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "linker/nameTable.h"
#include "linker/recordStore.h"

namespace zrk::link {

struct Segment;
struct Contribution;
struct Group;
struct ImportName;
struct OutputSection;

enum class SymbolKind : uint8_t { undefined = 0, absolute = 1, publicSymbol = 2, communal = 3, import = 4, alias = 5 };

namespace symbolFlag {
inline constexpr uint32_t referenced = 1;
inline constexpr uint32_t searched = 2;  // a library member was pulled for it
inline constexpr uint32_t exported = 4;
inline constexpr uint32_t byOrdinal = 8;
inline constexpr uint32_t lazy = 0x40;
inline constexpr uint32_t weak = 0x80;
inline constexpr uint32_t throughSlot = 0x100;  // an import named "__imp_...": its address-table slot
inline constexpr uint32_t imageRelative = 0x200;  // absolute, but its value is relative to the image base
}  // namespace symbolFlag

struct Symbol {
  const Name* name = nullptr;
  const Name* module = nullptr;  // definer; for an undefined symbol the last module that named it
  SymbolKind kind = SymbolKind::undefined;
  uint32_t flags = 0;
  uint64_t value = 0;              // absolute value
  Segment* segment = nullptr;      // public, or communal with a segment
  // The public's contribution: contributions may move inside their segment
  // until the layout is done, so the offset counts from the contribution.
  Contribution* contribution = nullptr;
  // Alias, weak or lazy target; for a public that a module-definition
  // export bound to a decorated name, that decorated public.
  Symbol* target = nullptr;
  ImportName* import = nullptr;    // import
  uint64_t offset = 0;             // in the contribution (the segment without one), after layout in the output section
  uint64_t size = 0;               // communal size
};

// Location kinds of fixups; their names are used in messages and the map.
enum class LocationKind : uint16_t {
  loByteSelf = 0, offset16, offset16Self, lresOff16, lresOff16Self, base16, ptr16,
  offset32, offset32Self, lresOff32, lresOff32Self, off32SecRel, ptr32, va64, rva32,
  rva32FromOffset0, rva32FromOffset1, rva32FromOffset2, rva32FromOffset3, rva32FromOffset4, rva32FromOffset5,
};

namespace fixupMark {
inline constexpr uint16_t loaderSegment = 1;
inline constexpr uint16_t baseRelocation = 2;
inline constexpr uint16_t importReference = 4;
inline constexpr uint16_t importDisplacement = 0x10;
}  // namespace fixupMark

enum class FrameMethod : uint8_t { segment = 0, group = 1, externalSymbol = 2, location = 3, target = 4 };
enum class TargetMethod : uint8_t {
  segment = 0, segmentDisplacement = 1, group = 2, groupDisplacement = 3, externalSymbol = 4,
  absolute = 5, sameSectionPublic = 6, publicSymbol = 7, import = 8,
};

struct Fixup {
  uint32_t offset = 0;  // of the location within the contribution
  uint16_t marks = 0;
  LocationKind location = LocationKind::offset32;
  FrameMethod frameMethod = FrameMethod::target;
  TargetMethod targetMethod = TargetMethod::externalSymbol;
  Segment* frameSegment = nullptr;
  Group* frameGroup = nullptr;
  Symbol* frameSymbol = nullptr;
  Segment* targetSegment = nullptr;
  Contribution* targetContribution = nullptr;  // with a target segment: the displacement counts from it
  Group* targetGroup = nullptr;
  Symbol* targetSymbol = nullptr;
  int64_t displacement = 0;  // after application: the computed value
};

struct Contribution {
  const Name* module = nullptr;
  uint64_t size = 0;
  uint64_t offset = 0;         // within the segment
  std::byte* data = nullptr;   // size bytes; none for uninitialised data
  std::vector<Fixup> fixups;   // ascending offset
  uint32_t alignment = 1;      // of its offset, when the segment is laid out again
  uint32_t library = 0;        // the library it was pulled from (its number from 1), 0 for an object file
};

struct Segment {
  const Name* name = nullptr;
  const Name* className = nullptr;  // may be the empty name
  Group* group = nullptr;
  OutputSection* section = nullptr;
  uint32_t alignMask = 0;
  uint16_t attributes = 0;
  uint64_t offset = 0;  // within the output section
  uint64_t size = 0;
  std::vector<Contribution*> contributions;
  uint32_t characteristics = 0;
};

struct Group {
  const Name* name = nullptr;
  OutputSection* section = nullptr;
};

// Lays the contributions of a segment out again in their list's order:
// aligned, as the readers append them (each at its alignment, each taking
// its size rounded up to it), or end to end (tables whose entries must
// follow each other without gaps); the segment's size follows.
enum class Packing { aligned, endToEnd };
void relayContributions(Segment& segment, Packing packing = Packing::aligned);

// A library's dictionary: member offsets by name, in an open-addressing
// table keyed by the name's identity that doubles when half full.
class Dictionary {
 public:
  // Makes room for count names at once (the archive's symbol count).
  void reserve(size_t count);
  // Enters a name; a name already present keeps its first offset.
  void enter(const Name* name, uint32_t memberOffset);
  // The member offset of a name, 0 when the dictionary does not list it.
  uint32_t find(const Name* name) const;
  size_t size() const { return count_; }

 private:
  struct Entry {
    uint32_t id = 0;  // 0: empty
    uint32_t offset = 0;
  };
  size_t slotOf(uint32_t id) const;
  void rehash(size_t slots);

  std::vector<Entry> slots_;  // a power of two in size, or empty
  size_t count_ = 0;
};

enum class LibraryKind : uint8_t { coffArchive, omfLibrary };

struct Library {
  uint32_t number = 0;  // 1, 2, ... in reading order
  std::u16string fileName;
  LibraryKind kind = LibraryKind::coffArchive;
  Dictionary dictionary;
  uint32_t longNamesOffset = 0;   // data offset of the "//" member, 0 when none
  const Name* dllName = nullptr;  // set when it is an import library
  std::vector<uint8_t> content;   // the whole file: members are read on demand
  std::unordered_set<uint32_t> objectsRead;  // members already taken in as objects
  // The symbols before this index in the symbol list have been looked up in
  // the dictionary: a name it does not list now it never will.
  size_t symbolsSearched = 0;
};

class LinkModel {
 public:
  explicit LinkModel(BlockPools& pools);

  NameTable names;
  // The module whose records are being read; new symbols carry it.
  const Name* currentModule = nullptr;

  Symbol* findOrCreateSymbol(const Name* name);
  Symbol* findSymbol(const Name* name) const;
  Segment* findOrCreateSegment(const Name* name, const Name* className);
  Segment* findSegment(const Name* name, const Name* className) const;
  Group* findOrCreateGroup(const Name* name);
  Contribution* newContribution() { return &contributions_.add(); }
  Library* newLibrary();

  // In creation order.
  const std::vector<Symbol*>& symbols() const { return symbolList_; }
  std::vector<Symbol*>& symbols() { return symbolList_; }  // the map file sorts it
  std::vector<Segment*>& segments() { return segmentList_; }
  const std::vector<Group*>& groups() const { return groupList_; }
  std::vector<Library*>& searchList() { return searchList_; }

 private:
  std::vector<Symbol*> symbolByName_;  // by the name's identity
  std::unordered_map<uint64_t, Segment*> segmentByNames_;  // by the identities of name and class
  std::unordered_map<const Name*, Group*> groupByName_;
  RecordStore<Symbol> symbols_;
  RecordStore<Segment> segments_;
  std::deque<Group> groups_;
  RecordStore<Contribution> contributions_;
  std::deque<Library> libraries_;
  std::vector<Symbol*> symbolList_;
  std::vector<Segment*> segmentList_;
  std::vector<Group*> groupList_;
  std::vector<Library*> searchList_;
};

}  // namespace zrk::link
