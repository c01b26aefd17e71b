#include "linker/fixups.h"

#include <array>
#include <climits>
#include <cstdint>

#include "foundation/format.h"
#include "foundation/ustring.h"
#include "linker/byteView.h"

namespace zrk::link {
namespace {

constexpr std::array<std::string_view, 21> locationKindNames = {
    "LoByteSelf", "Offset16", "Offset16Self", "LresOff16", "LresOff16Self", "Base16", "Ptr16",
    "Offset32", "Offset32Self", "LresOff32", "LresOff32Self", "Off32SecRel", "Ptr32", "VA64", "RVA32",
    "RVA32FromOffset+0", "RVA32FromOffset+1", "RVA32FromOffset+2", "RVA32FromOffset+3", "RVA32FromOffset+4",
    "RVA32FromOffset+5",
};

uint64_t sectionBase(const LinkContext& link, const OutputSection* section) {
  return link.settings.imageBase + (section ? section->address : 0);
}

class FixupApplier {
 public:
  FixupApplier(LinkContext& link, const ImageLayout& layout, const ImportPlacement& imports)
      : link_(link), layout_(layout), imports_(imports) {}

  void applyAll() {
    for (Segment* segment : link_.model.segments()) {
      if (!segment->section) continue;
      for (Contribution* part : segment->contributions)
        for (Fixup& fixup : part->fixups) apply(segment, part, fixup);
    }
  }

  // The address a target method resolves to, with the target's section.
  struct Target {
    uint64_t address = 0;
    const OutputSection* section = nullptr;
  };

  Target resolve(Segment* segment, Contribution* part, Fixup& fixup) {
    const uint64_t base = link_.settings.imageBase;
    switch (fixup.targetMethod) {
      case TargetMethod::segmentDisplacement: {
        Segment* target = fixup.targetSegment;
        if (!target || !target->section) invalid(segment, part, fixup, "Target segment not laid out");
        const uint64_t within = fixup.targetContribution ? fixup.targetContribution->offset : 0;
        return {sectionBase(link_, target->section) + target->offset + within + static_cast<uint64_t>(fixup.displacement),
                target->section};
      }
      case TargetMethod::groupDisplacement: {
        const OutputSection* section = fixup.targetGroup ? fixup.targetGroup->section : nullptr;
        return {sectionBase(link_, section) + static_cast<uint64_t>(fixup.displacement), section};
      }
      case TargetMethod::externalSymbol: {
        Symbol* symbol = fixup.targetSymbol;
        switch (symbol->kind) {
          case SymbolKind::absolute:
            if (symbol->flags & symbolFlag::imageRelative) {
              // Moves with the image: a relocatable target in no section.
              fixup.targetMethod = TargetMethod::publicSymbol;
              return {base + symbol->value + static_cast<uint64_t>(fixup.displacement), nullptr};
            }
            fixup.targetMethod = TargetMethod::absolute;
            return {symbol->value + static_cast<uint64_t>(fixup.displacement), nullptr};
          case SymbolKind::publicSymbol: {
            fixup.targetMethod = TargetMethod::publicSymbol;
            const OutputSection* section = symbol->segment ? symbol->segment->section : nullptr;
            if (!section) invalid(segment, part, fixup, std::string(symbol->name->text()));
            return {sectionBase(link_, section) + symbol->offset + static_cast<uint64_t>(fixup.displacement), section};
          }
          case SymbolKind::import: {
            fixup.targetMethod = TargetMethod::import;
            const ImportName* import = symbol->import;
            uint64_t address = (symbol->flags & symbolFlag::throughSlot)
                                   ? base + imports_.addressTablesAddress + import->slotOffset
                                   : base + imports_.thunksAddress + import->thunkOffset;
            return {address, nullptr};
          }
          default:
            invalid(segment, part, fixup, std::string(symbol->name->text()));
        }
      }
      default:
        invalid(segment, part, fixup, "Invalid TgtMethod");
    }
  }

  void apply(Segment* segment, Contribution* part, Fixup& fixup) {
    const OutputSection* locationSection = segment->section;
    const uint64_t location =
        sectionBase(link_, locationSection) + segment->offset + part->offset + fixup.offset;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(part->data) + fixup.offset;
    Target target = resolve(segment, part, fixup);
    const OutputSection* frame = target.section;  // the group FLAT frames the target's own section
    if (fixup.frameMethod == FrameMethod::location) frame = locationSection;
    if (target.section == locationSection && fixup.targetMethod == TargetMethod::publicSymbol)
      fixup.targetMethod = TargetMethod::sameSectionPublic;
    if (frame && frame == layout_.threadLocal && locationSection != layout_.tlsDirectory &&
        (fixup.location == LocationKind::offset32 || fixup.location == LocationKind::lresOff32))
      fixup.location = LocationKind::off32SecRel;
    const TargetMethod method = fixup.targetMethod;
    const bool absolute = method == TargetMethod::absolute;
    const bool is64 = link_.settings.is64;
    auto content32 = [&] { return static_cast<int64_t>(static_cast<int32_t>(ByteView({bytes, 4}).u32(0))); };
    auto write32 = [&](uint64_t value) {
      for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
      fixup.displacement = static_cast<int64_t>(value);
    };
    auto relative = [&](uint64_t end, const char* reason) {
      int64_t value = static_cast<int64_t>(target.address + static_cast<uint64_t>(content32()) - end);
      if (value < INT32_MIN || value > INT32_MAX) invalid(segment, part, fixup, reason);
      write32(static_cast<uint64_t>(value));
    };
    switch (fixup.location) {
      case LocationKind::offset32:
      case LocationKind::lresOff32: {
        uint64_t value = target.address + static_cast<uint64_t>(content32());
        // A 32-bit absolute address must reach its target: on 64-bit
        // images it cannot be cut silently.
        if (!absolute && is64 && value > 0xFFFFFFFFu) invalid(segment, part, fixup, "Offset32 overflow");
        write32(value);
        if (!absolute) fixup.marks |= fixupMark::baseRelocation;
        return;
      }
      case LocationKind::offset32Self:
      case LocationKind::lresOff32Self:
        if (absolute) invalid(segment, part, fixup, "Offset32 SelfMode invalid");
        return relative(location + 4, "Offset32 SelfMode overflow");
      case LocationKind::off32SecRel: {
        if (absolute) return write32(target.address + static_cast<uint64_t>(content32()));
        if (!frame) invalid(segment, part, fixup, "Offset32 SegMode invalid");
        return write32(target.address + static_cast<uint64_t>(content32()) - sectionBase(link_, frame));
      }
      case LocationKind::va64: {
        uint64_t value = target.address + ByteView({bytes, 8}).u64(0);
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
        fixup.displacement = static_cast<int64_t>(value);
        if (!absolute) fixup.marks |= fixupMark::baseRelocation;
        return;
      }
      case LocationKind::rva32:
        // An image-relative address stays right wherever the image is
        // loaded: it needs no base relocation.
        return write32(target.address + static_cast<uint64_t>(content32()) - link_.settings.imageBase);
      case LocationKind::rva32FromOffset0:
      case LocationKind::rva32FromOffset1:
      case LocationKind::rva32FromOffset2:
      case LocationKind::rva32FromOffset3:
      case LocationKind::rva32FromOffset4:
      case LocationKind::rva32FromOffset5: {
        if (absolute) invalid(segment, part, fixup, "RVA32_REL: invalid TgtMethod");
        uint64_t extra = static_cast<uint64_t>(fixup.location) - static_cast<uint64_t>(LocationKind::rva32FromOffset0);
        return relative(location + 4 + extra, "RVA32_REL: offset overflow");
      }
      default:
        invalid(segment, part, fixup, "Invalid Location");
    }
  }

  [[noreturn]] void invalid(const Segment* segment, const Contribution* part, const Fixup& fixup, const std::string& reason) {
    link_.reporter.linkFatal(2539, fixupErrorText(segment, part, fixup, reason));
  }

 private:
  LinkContext& link_;
  const ImageLayout& layout_;
  const ImportPlacement& imports_;
};

}  // namespace

std::string_view locationKindName(LocationKind kind) {
  size_t index = static_cast<size_t>(kind);
  return index < locationKindNames.size() ? locationKindNames[index] : "UnknownLoc";
}

uint32_t locationWidth(LocationKind kind) {
  switch (kind) {
    case LocationKind::loByteSelf: return 1;
    case LocationKind::offset16: case LocationKind::offset16Self: case LocationKind::lresOff16:
    case LocationKind::lresOff16Self: case LocationKind::base16: return 2;
    case LocationKind::ptr32: return 6;
    case LocationKind::va64: return 8;
    default: return 4;
  }
}

std::string describeFixup(const Fixup& fixup) {
  std::string frame;
  switch (fixup.frameMethod) {
    case FrameMethod::segment: frame = format(std::string_view("FrameOfSeg '%.78s'"), fixup.frameSegment ? fixup.frameSegment->name->text() : ""); break;
    case FrameMethod::group: frame = format(std::string_view("FrameOfGrp '%.78s'"), fixup.frameGroup ? fixup.frameGroup->name->text() : ""); break;
    case FrameMethod::externalSymbol: frame = format(std::string_view("FrameOfExt '%.78s'"), fixup.frameSymbol ? fixup.frameSymbol->name->text() : ""); break;
    case FrameMethod::location: frame = "FrameOfLocation"; break;
    case FrameMethod::target: frame = "FrameOfTarget"; break;
  }
  std::string target;
  switch (fixup.targetMethod) {
    case TargetMethod::segment:
    case TargetMethod::segmentDisplacement:
      target = format(std::string_view("TargetSeg '%.78s'"), fixup.targetSegment ? fixup.targetSegment->name->text() : "");
      break;
    case TargetMethod::group:
    case TargetMethod::groupDisplacement:
      target = format(std::string_view("TargetGroup '%.78s'"), fixup.targetGroup ? fixup.targetGroup->name->text() : "");
      break;
    case TargetMethod::externalSymbol:
    case TargetMethod::sameSectionPublic:
    case TargetMethod::publicSymbol: {
      const Symbol* symbol = fixup.targetSymbol;
      std::string_view name = symbol ? symbol->name->text() : "";
      SymbolKind kind = symbol ? symbol->kind : SymbolKind::undefined;
      target = kind == SymbolKind::absolute       ? format(std::string_view("TargetExtAbs '%.78s'"), name)
               : kind == SymbolKind::publicSymbol ? format(std::string_view("TargetSymbol '%.78s'"), name)
               : kind == SymbolKind::import       ? format(std::string_view("TargetImport '%.78s'"), name)
                                                  : std::string("ToshSymbolTgt");
      break;
    }
    default: target = "ToshTarget";
  }
  return format(std::string_view("%.40s %.40s %.40s "), locationKindName(fixup.location), frame, target);
}

std::string fixupErrorText(const Segment* segment, const Contribution* part, const Fixup& fixup, std::string_view reason) {
  return format(std::string_view("%s (%s): module='%s', segment='%s', offset=%I64X"), describeFixup(fixup), reason,
                part->module ? part->module->text() : "", segment ? segment->name->text() : "UNKNOWN",
                static_cast<uint64_t>(fixup.offset + part->offset));
}

void markUsedImports(LinkContext& link) {
  for (Segment* segment : link.model.segments())
    for (Contribution* part : segment->contributions)
      for (const Fixup& fixup : part->fixups)
        if (fixup.targetSymbol && fixup.targetSymbol->kind == SymbolKind::import && fixup.targetSymbol->import)
          fixup.targetSymbol->import->used = true;
}

void applyFixups(LinkContext& link, const ImageLayout& layout, const ImportPlacement& imports) {
  FixupApplier(link, layout, imports).applyAll();
}

namespace {

// The address of the start that an OMF module's MODEND gave, 0 when its
// target is not laid out.
uint32_t startAddress(const LinkContext& link) {
  const Fixup& start = link.startAddress->fixup;
  const uint64_t displacement = static_cast<uint64_t>(start.displacement);
  if (start.targetMethod == TargetMethod::segmentDisplacement && start.targetSegment->section)
    return static_cast<uint32_t>(start.targetSegment->section->address + start.targetSegment->offset +
                                 (start.targetContribution ? start.targetContribution->offset : 0) + displacement);
  const Symbol* symbol = start.targetSymbol;
  if (start.targetMethod == TargetMethod::externalSymbol && symbol->kind == SymbolKind::publicSymbol &&
      symbol->segment && symbol->segment->section)
    return static_cast<uint32_t>(symbol->segment->section->address + symbol->offset + displacement);
  return 0;
}

}  // namespace

uint32_t entryPointAddress(LinkContext& link) {
  const LinkSettings& s = link.settings;
  if (!s.entryGiven && link.startAddress) return startAddress(link);
  if (!s.entryGiven || s.entryName.empty()) return 0;
  Symbol* entry = link.model.findSymbol(link.model.names.intern(s.entryName));
  if (!entry || entry->kind != SymbolKind::publicSymbol || !entry->segment || !entry->segment->section)
    link.reporter.linkFatal(2525, "Entry point", s.entryName);
  return static_cast<uint32_t>(entry->segment->section->address + entry->offset);
}

}  // namespace zrk::link
