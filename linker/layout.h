// Segment order, output sections and image addresses.
//
// After resolution the segments are ordered (".text" first, BSS last, the
// '$' parts of grouped sections together behind their plain name in name
// order, the import data of import libraries member by member), gathered into
// output sections by group, class or name, given offsets and addresses,
// and the class-descriptor table "ZRKini$C" is freed of duplicate entries.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "linker/linkContext.h"

namespace zrk::link {

enum class SectionContent : uint8_t { code = 1, initialized = 2, uninitialized = 3, threadLocal = 4, exceptions = 5 };

struct OutputSection {
  int basis = 0;  // 1 one segment, 2 one group, 3 one class
  int role = 0;
  SectionContent content = SectionContent::initialized;
  const Name* basisName = nullptr;
  std::string name;  // at most 8 characters
  uint32_t characteristics = 0;
  uint16_t attributes = 0;
  int number = 0;  // among the non-empty sections, from 1
  uint32_t address = 0;  // relative to the image base
  uint64_t size = 0;
  std::vector<Segment*> segments;  // in layout order
};

// The import tables the linker makes itself, as contributions of the
// grouped import sections (importTables.h).
struct ImportTables {
  const Name* module = nullptr;          // the module name of the linker's own contributions
  Contribution* addressTable = nullptr;  // in ".idata$5": the slots of the linker's imports
  Contribution* terminator = nullptr;    // in ".idata$2": the null descriptor, last
};

struct ImageLayout {
  ImportTables imports;                  // made before the layout, which orders them
  std::deque<OutputSection> store;
  std::vector<OutputSection*> sections;  // in creation order
  Segment* exceptionSegment = nullptr;   // the first ".pdata" segment (64-bit)
  uint32_t firstFreeAddress = 0;         // behind the last laid-out section
  uint32_t baseOfCode = 0;
  uint32_t baseOfData = 0;
  OutputSection* threadLocal = nullptr;   // the "TLS" section
  OutputSection* tlsDirectory = nullptr;  // the linker's directory for it
};

// Stable order: BSS segments last; the segments of one stem (the name
// before '$') gathered at the place of the first of them, the plain name
// first and the others by name; a grouped part takes its plain segment's
// group.
void orderSegments(std::vector<Segment*>& segments);

// Every layout step of a PE image, in order; fatal 2544 when a group passes
// the largest output section.
void layOutImage(LinkContext& link, ImageLayout& layout);

// The layout of the 16-bit images: the segments in their list's order
// gathered into output sections, each section's size rounded up to 16, the
// class-descriptor table freed of duplicates, publics made relative to
// their sections; no addresses.
void layOutSegmentsInOrder(LinkContext& link, ImageLayout& layout);

// Removes the entries of "ZRKini$C" whose target symbol an earlier entry
// already names; later "ZRKini" segments move down.
void removeDuplicateClassDescriptors(LinkContext& link);

// Rounds a size up for an alignment mask (1, 3, 7, 15, 31, 63, 255); other
// masks leave it.
uint64_t alignByMask(uint64_t size, uint32_t mask);

}  // namespace zrk::link
