#include "linker/mzWriter.h"

#include <algorithm>
#include <unordered_map>

#include "linker/byteView.h"
#include "linker/fixups.h"
#include "linker/layout.h"
#include "linker/mapFile.h"

namespace zrk::link {
namespace {

constexpr size_t headerSize = 28;
constexpr uint64_t paragraph = 16;

// Groups the segments: each group's segments follow each other in the
// order of the group's first segment; a segment without group is a group
// of its own.
void orderByGroup(std::vector<Segment*>& segments) {
  std::unordered_map<const Group*, size_t> groupNumber;
  std::vector<std::pair<size_t, Segment*>> keyed;
  size_t next = 0;
  for (Segment* segment : segments) {
    size_t number = segment->group ? groupNumber.try_emplace(segment->group, next).first->second : next;
    if (number == next) ++next;
    keyed.emplace_back(number, segment);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) segments[i] = keyed[i].second;
}

// A paragraph and an offset from it.
struct FarAddress {
  uint64_t paragraph = 0;
  uint64_t offset = 0;
  uint64_t linear() const { return paragraph * 16 + offset; }
};

class MzWriter {
 public:
  explicit MzWriter(LinkContext& link) : link_(link), reporter_(link.reporter) {}

  ImageOutput write() {
    reporter_.pollInterrupt();
    orderByGroup(link_.model.segments());
    layOutSegmentsInOrder(link_, layout_);
    uint64_t size = 0;
    for (OutputSection* section : layout_.sections) {
      size = alignUp(size, paragraph);
      section->address = static_cast<uint32_t>(size / paragraph);
      size += section->size;
    }
    std::vector<std::pair<uint16_t, uint16_t>> relocations;  // offset, paragraph
    for (Segment* segment : link_.model.segments()) {
      if (!segment->section) continue;
      for (Contribution* part : segment->contributions)
        for (Fixup& fixup : part->fixups)
          if (std::optional<uint64_t> at = apply(segment, part, fixup))
            relocations.emplace_back(static_cast<uint16_t>(*at), static_cast<uint16_t>(segment->section->address));
    }
    out_.zeros(headerSize);
    for (auto [offset, section] : relocations) out_.put16(offset), out_.put16(section);
    out_.padTo(paragraph);
    const size_t headerBytes = out_.size();
    writeImage(headerBytes);
    writeHeader(headerBytes, relocations.size());
    return {std::move(out_.bytes), mapIfRequested(link_, layout_)};
  }

 private:
  uint64_t paragraphOf(const OutputSection* section) const { return section ? section->address : 0; }

  FarAddress target(const Segment* segment, const Contribution* part, const Fixup& fixup) {
    const uint64_t displacement = static_cast<uint64_t>(fixup.displacement);
    switch (fixup.targetMethod) {
      case TargetMethod::segmentDisplacement: {
        const Segment* target = fixup.targetSegment;
        const uint64_t within = fixup.targetContribution ? fixup.targetContribution->offset : 0;
        return {paragraphOf(target->section), target->offset + within + displacement};
      }
      case TargetMethod::groupDisplacement:
        return {paragraphOf(fixup.targetGroup->section), displacement};
      case TargetMethod::externalSymbol: {
        const Symbol* symbol = fixup.targetSymbol;
        if (symbol->kind == SymbolKind::publicSymbol && symbol->segment)
          return {paragraphOf(symbol->segment->section), symbol->offset + displacement};
        if (symbol->kind == SymbolKind::absolute) return {0, symbol->value + displacement};
        reporter_.linkFatal(2539, fixupErrorText(segment, part, fixup, std::string(symbol->name->text())));
      }
      default:
        reporter_.linkFatal(2503, "Unknown target method\n");
    }
  }

  uint64_t frame(const Segment* segment, const Fixup& fixup, const FarAddress& target) {
    switch (fixup.frameMethod) {
      case FrameMethod::segment: return paragraphOf(fixup.frameSegment->section);
      case FrameMethod::group: return paragraphOf(fixup.frameGroup->section);
      case FrameMethod::externalSymbol: {
        const Symbol* symbol = fixup.frameSymbol;
        return symbol->kind == SymbolKind::publicSymbol && symbol->segment ? paragraphOf(symbol->segment->section) : 0;
      }
      case FrameMethod::location: return segment ? paragraphOf(segment->section) : 0;
      case FrameMethod::target: return target.paragraph;
    }
    return 0;
  }

  // Applies one fixup; the offset of the word the loader must relocate, in
  // the location's section, when it needs one.
  std::optional<uint64_t> apply(const Segment* segment, const Contribution* part, const Fixup& fixup) {
    const FarAddress to = target(segment, part, fixup);
    const uint64_t frameParagraph = frame(segment, fixup, to);
    const uint64_t value = to.linear() - frameParagraph * paragraph;
    if (to.linear() < frameParagraph * paragraph || value > 0xFFFF)
      reporter_.linkFatal(2539, fixupErrorText(segment, part, fixup, "Fix Up overflow"));
    uint8_t* bytes = reinterpret_cast<uint8_t*>(part->data) + fixup.offset;
    auto add16 = [](uint8_t* at, uint64_t addend) {
      uint16_t sum = static_cast<uint16_t>((at[0] | at[1] << 8) + addend);
      at[0] = sum & 0xFF, at[1] = sum >> 8;
    };
    const uint64_t inSection = segment->offset + part->offset + fixup.offset;
    switch (fixup.location) {
      case LocationKind::offset16:
      case LocationKind::lresOff16:
        add16(bytes, value);
        return std::nullopt;
      case LocationKind::offset16Self:
      case LocationKind::lresOff16Self: {
        const FarAddress location{paragraphOf(segment->section), inSection + 2};
        const int64_t distance = static_cast<int64_t>(to.linear() - location.linear());
        if (distance < -32768 || distance > 32767) {
          reporter_.linkError(2539, fixupErrorText(segment, part, fixup, "Offset overflow"));
          return std::nullopt;
        }
        add16(bytes, static_cast<uint64_t>(distance));
        return std::nullopt;
      }
      case LocationKind::base16:
        add16(bytes, frameParagraph);
        return inSection;
      case LocationKind::ptr16:
        add16(bytes, value);
        add16(bytes + 2, frameParagraph);
        return inSection + 2;
      default:
        reporter_.linkFatal(2539, fixupErrorText(segment, part, fixup, "Unknown FixUp type"));
    }
  }

  void writeImage(size_t start) {
    for (OutputSection* section : layout_.sections) {
      reporter_.pollInterrupt();
      for (Segment* segment : section->segments) {
        const size_t segmentStart = start + section->address * paragraph + segment->offset;
        if (out_.size() < segmentStart) out_.zeros(segmentStart - out_.size());
        for (Contribution* part : segment->contributions) {
          const size_t at = segmentStart + part->offset;
          if (out_.size() < at + part->size) out_.zeros(at + part->size - out_.size());
          if (part->data) std::copy_n(part->data, part->size, reinterpret_cast<std::byte*>(out_.bytes.data() + at));
        }
        if (out_.size() < segmentStart + segment->size) out_.zeros(segmentStart + segment->size - out_.size());
      }
    }
  }

  void writeHeader(size_t headerBytes, size_t relocationCount) {
    const size_t fileSize = out_.size();
    ByteBuffer& b = out_;
    b.bytes[0] = 'M', b.bytes[1] = 'Z';
    b.set16(2, static_cast<uint16_t>(fileSize % 512));
    b.set16(4, static_cast<uint16_t>((fileSize + 511) / 512));
    b.set16(6, static_cast<uint16_t>(relocationCount));
    b.set16(8, static_cast<uint16_t>(headerBytes / paragraph));
    b.set16(10, 0);
    b.set16(12, 0xFFFF);
    for (Segment* segment : link_.model.segments()) {
      if (segment->name->text() != "STACK" || !segment->section) continue;
      b.set16(14, static_cast<uint16_t>(segment->section->address));
      b.set16(16, static_cast<uint16_t>(segment->offset + segment->size));
      break;
    }
    if (link_.startAddress) {
      const Fixup& start = link_.startAddress->fixup;
      Contribution none;
      const FarAddress to = target(nullptr, &none, start);
      const uint64_t cs = frame(nullptr, start, to);
      b.set16(20, static_cast<uint16_t>(to.linear() - cs * paragraph));
      b.set16(22, static_cast<uint16_t>(cs));
    }
    b.set16(24, headerSize);
  }

  LinkContext& link_;
  Reporter& reporter_;
  ImageLayout layout_;
  ByteBuffer out_;
};

}  // namespace

ImageOutput writeMzImage(LinkContext& link) { return MzWriter(link).write(); }

}  // namespace zrk::link
