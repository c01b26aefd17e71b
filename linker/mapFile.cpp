#include "linker/mapFile.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "foundation/format.h"
#include "platform/fileTime.h"
#include "platform/localTime.h"

namespace zrk::link {
namespace {

struct CharacteristicLetter {
  uint32_t bit;
  const char* letters;
};

// In the order the letters are printed; bit 31 closes the list as "W]".
constexpr std::array<CharacteristicLetter, 17> characteristicTable{{
    {0x20, "C"}, {0x40, "I"}, {0x80, "U"}, {0x200, "*"}, {0x800, "?"}, {0x1000, "c"},
    {0x8000, "F"}, {0x20000, "p6"}, {0x40000, "L"}, {0x80000, "P"}, {0x1000000, "r"},
    {0x2000000, "i"}, {0x4000000, "h"}, {0x8000000, "a"}, {0x10000000, "S"}, {0x20000000, "E"},
    {0x40000000, "R"},
}};

// The local time of the moment as the C library's 24-character form, with
// English names whatever the locale.
std::string timeText(platform::Moment now) {
  static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  platform::CalendarTime local = platform::localCalendarTime(now);
  return format(std::string_view("%s %s %2d %02d:%02d:%02d %d"), days[platform::dayOfWeek(local)],
                months[(local.month - 1) % 12], local.day, local.hour, local.minute, local.second, local.year);
}

std::string frameLine(const OutputSection& section) {
  return format(std::string_view("Frame %06lX   Size %06lX. "), section.address, section.size) +
         format(std::string_view(" Name=<%8.8S>, \tChars=%lXh."), section.name, section.characteristics) +
         format(std::string_view(" %S\n"), characteristicLetters(section.characteristics));
}

class MapWriter {
 public:
  MapWriter(LinkContext& link, const ImageLayout& layout) : link_(link), layout_(layout) {}

  std::string write() {
    link_.reporter.pollInterrupt();
    sortSymbols();
    for (Symbol* symbol : link_.model.symbols())
      if (isPublic(symbol)) publicsOf_[symbol->segment].push_back(symbol);

    const LinkSettings& s = link_.settings;
    out_ += format(std::string_view(" ZRK Linker %S.\n  Module '%s' Map. %S\n"), "7.5", s.outputName,
                   timeText(static_cast<platform::Moment>(platform::currentFileTime())) + "\n");
    for (const OutputSection* section : layout_.sections) out_ += frameLine(*section);

    out_ += "\n\t--- S e g m e n t s : ---\n";
    for (const OutputSection* section : layout_.sections) {
      out_ += '\n';
      out_ += frameLine(*section);
      if (section->size == 0) continue;
      for (const Segment* segment : section->segments) {
        out_ += mapSegmentLine(*section, *segment);
        const Name* previous = nullptr;
        for (const Contribution* part : segment->contributions) {
          if (part->module == previous) continue;
          previous = part->module;
          out_ += format(std::string_view("   %06lX   Module '%S'\n"), section->address + segment->offset + part->offset,
                         moduleText(part->module));
        }
      }
    }

    out_ += "\n\t     ------- Names by value Map ---------\n";
    int count = 0;
    for (const OutputSection* section : layout_.sections) {
      out_ += frameLine(*section);
      if (section->size == 0) continue;
      for (const Segment* segment : section->segments) {
        out_ += mapSegmentLine(*section, *segment);
        auto found = publicsOf_.find(segment);
        if (found == publicsOf_.end()) continue;
        const Name* previous = nullptr;
        for (const Symbol* symbol : found->second) {
          if (symbol->module != previous) out_ += format(std::string_view("--- From '%S'\n"), moduleText(symbol->module));
          previous = symbol->module;
          out_ += symbolLine(symbol);
          ++count;
        }
      }
    }
    out_ += format(std::string_view("--- Total Cnt   = %5d --------\n"), count);
    for (SymbolKind kind : {SymbolKind::absolute, SymbolKind::import})
      for (const Symbol* symbol : link_.model.symbols())
        if (symbol->kind == kind) out_ += symbolLine(symbol), ++count;

    const ImportsExports& table = link_.importsExports;
    if (!table.exportsByName().empty()) {
      out_ += "\n--- Exports by Name List: ------\n";
      for (const ExportRecord* record : table.exportsByName()) {
        out_ += symbolLine(record->symbol);
        if (record->symbol)
          out_ += format(std::string_view("'%S' Exported by '%S'\n"), record->symbol->name->text(), record->name->text());
      }
    }
    if (!table.exportsByOrdinal().empty()) {
      out_ += "--- Exports by Ordinal List: ---\n";
      for (const ExportRecord* record : table.exportsByOrdinal()) {
        std::string_view name = record->name->text();
        out_ += format(std::string_view(" <%d.%.*S> Ord=%d;\n"), static_cast<int>(name.size()), static_cast<int>(name.size()),
                       name, record->ordinal);
      }
      out_ += "--------------------------------\n";
    }
    out_ += format(std::string_view("--- Total Names = %5d --------\n"), static_cast<int>(link_.model.symbols().size()));
    out_ += format(std::string_view("--- Total Cnt   = %5d --------\n"), count);
    out_ += "--------------------------------\n\n";
    return std::move(out_);
  }

 private:
  static bool isPublic(const Symbol* symbol) {
    return symbol->kind == SymbolKind::publicSymbol && symbol->segment && symbol->segment->section;
  }

  static std::string_view moduleText(const Name* module) { return module ? module->text() : std::string_view(); }

  void sortSymbols() {
    auto key = [](const Symbol* symbol) {
      if (!isPublic(symbol)) return std::make_tuple(1, 0, uint64_t{0}, uint64_t{0});
      const OutputSection* section = symbol->segment->section;
      return std::make_tuple(0, section->number, uint64_t{section->address}, symbol->offset);
    };
    std::vector<Symbol*>& symbols = link_.model.symbols();
    std::stable_sort(symbols.begin(), symbols.end(), [&](const Symbol* a, const Symbol* b) { return key(a) < key(b); });
  }

  std::string symbolLine(const Symbol* symbol) const {
    if (!symbol) return "-End of SymTable-\n";
    std::string_view name = symbol->name->text();
    std::string line;
    switch (symbol->kind) {
      case SymbolKind::undefined:
        line = " [undefined] " + format(std::string_view(" %S"), name);
        break;
      case SymbolKind::communal:
        if (!(symbol->flags & symbolFlag::referenced)) return format(std::string_view(" [unused communal]  %S \n"), name);
        line = format(std::string_view("[communal] %lX "), symbol->size) + format(std::string_view(" %S"), name);
        break;
      case SymbolKind::absolute:
        line = format(std::string_view("[absolute] %lX "), symbol->value) + format(std::string_view(" %S"), name);
        break;
      case SymbolKind::publicSymbol: {
        const OutputSection* section = symbol->segment && symbol->segment->section ? symbol->segment->section : nullptr;
        line = format(std::string_view("%02X:%08lX"), section ? section->number : 0,
                      (section ? section->address : 0) + symbol->offset) +
               format(std::string_view(" %S "), name);
        break;
      }
      case SymbolKind::import: {
        const ImportName* import = symbol->import;
        line = format(std::string_view("[import] '%S' %S.%S"), moduleText(symbol->module),
                      import && import->module ? moduleText(import->module->name) : std::string_view(),
                      import && import->ordinal >= 0 ? " [by ordinal]" : "") +
               format(std::string_view(" %S "), name);
        break;
      }
      default:
        return format(std::string_view(" [error]  %S \n"), name);
    }
    return line + ((symbol->flags & symbolFlag::referenced) ? "\n" : " (Idle)\n");
  }

  LinkContext& link_;
  const ImageLayout& layout_;
  std::unordered_map<const Segment*, std::vector<const Symbol*>> publicsOf_;
  std::string out_;
};

}  // namespace

std::string characteristicLetters(uint32_t characteristics) {
  std::string letters = "[";
  for (const CharacteristicLetter& entry : characteristicTable)
    if (characteristics & entry.bit) letters += entry.letters;
  return letters + ((characteristics & sectionFlag::writable) ? "W]" : "]");
}

std::string mapSegmentLine(const OutputSection& section, const Segment& segment) {
  std::string_view className = segment.className ? segment.className->text() : std::string_view();
  return format(std::string_view("%06lX:%06lX %06lX   %S::%S::%S F=%X\n"), section.address, segment.offset, segment.size,
                segment.name->text(), className.empty() ? std::string_view("<no class>") : className,
                segment.group ? segment.group->name->text() : std::string_view("<no group>"), segment.attributes);
}

std::string buildMapFile(LinkContext& link, const ImageLayout& layout) { return MapWriter(link, layout).write(); }

std::optional<std::string> mapIfRequested(LinkContext& link, const ImageLayout& layout) {
  if (link.settings.mapRequests == 0) return std::nullopt;
  return buildMapFile(link, layout);
}

}  // namespace zrk::link
