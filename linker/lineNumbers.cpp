#include "linker/lineNumbers.h"

#include <algorithm>

#include "linker/coffFormat.h"
#include "linker/coffSymbolRecord.h"

namespace zrk::link {
namespace {

constexpr size_t largestCount = 0xFFFF;  // the format's 16-bit counts

// Derived type "function" (bits 4-5) over base type none.
bool isFunctionType(uint16_t type) { return (type & 0x30) == 0x20 && (type & 0x0F) == 0; }

// No name this reader looks for is long, so string-table names stay unread.
using Record = coff::SymbolRecord;

class LineReader {
 public:
  LineReader(const LineSource& source, Reporter& reporter)
      : source_(source), bytes_(source.object), reporter_(reporter), recordStart_(source.symbolCount, false) {
    lines_.module = source.module;
  }

  ModuleLines read() {
    for (uint32_t i = 0; i < source_.symbolCount; i += 1 + record(i).auxCount) recordStart_[i] = true;
    for (uint32_t i = 0; i < source_.symbolCount; i += 1 + record(i).auxCount) {
      Record r = record(i);
      if (r.storageClass == coff::classFile)
        enterFile(fileName(i, r));
      else if ((r.storageClass == coff::classExternal || r.storageClass == coff::classStatic) &&
               isFunctionType(r.type) && r.section > 0 && r.auxCount > 0)
        readFunction(i, r);
    }
    return std::move(lines_);
  }

 private:
  [[noreturn]] void formatError() const { reporter_.linkFatal(2514, source_.fileName); }

  size_t at(uint64_t index) const { return static_cast<size_t>(source_.symbolTable + index * coff::symbolSize); }

  Record record(uint32_t index) const { return coff::readSymbolRecord(bytes_, at(index)); }

  // The auxiliary records of a record must lie inside the table.
  void checkAuxiliary(uint32_t index, const Record& r) const {
    if (r.auxCount == 0 || uint64_t{index} + r.auxCount >= source_.symbolCount) formatError();
  }

  bool is(const Record& r, std::string_view name) const {
    return r.storageClass == coff::classFunction && r.shortName == name;
  }

  std::string fileName(uint32_t index, const Record& r) {
    checkAuxiliary(index, r);
    return std::string(bytes_.text(at(index + 1), size_t{r.auxCount} * coff::symbolSize));
  }

  void enterFile(const std::string& name) {
    auto found = std::find(lines_.files.begin(), lines_.files.end(), name);
    if (found != lines_.files.end()) {
      currentFile_ = static_cast<int>(found - lines_.files.begin());
    } else if (lines_.files.size() < largestCount) {
      currentFile_ = static_cast<int>(lines_.files.size());
      lines_.files.push_back(name);
    } else {
      currentFile_ = noFile;
    }
  }

  // The function-definition auxiliary record: 4 index of ".bf", 4 code
  // size, 4 file offset of the line entries. The ".bf" auxiliary record holds
  // the base line at offset 4.
  void readFunction(uint32_t index, const Record& function) {
    checkAuxiliary(index, function);
    if (static_cast<size_t>(function.section) > source_.sections.size()) formatError();
    const LineSection& section = source_.sections[static_cast<size_t>(function.section) - 1];
    size_t aux = at(index + 1);
    uint32_t bf = bytes_.u32(aux);
    uint32_t codeSize = bytes_.u32(aux + 4);
    uint32_t linePointer = bytes_.u32(aux + 8);
    if (bf == 0 || !section.contribution) return;  // no line records, or code that is not taken
    if (bf >= source_.symbolCount || !recordStart_[bf]) formatError();
    Record begin = record(bf);
    if (!is(begin, ".bf")) formatError();
    checkAuxiliary(bf, begin);
    if (bfTaken_.empty()) bfTaken_.assign(source_.symbolCount, false);
    if (bfTaken_[bf]) formatError();  // each function has its own ".bf"
    bfTaken_[bf] = true;
    uint16_t baseLine = bytes_.u16(at(bf + 1) + 4);

    bool linesRead = false;
    for (uint32_t j = bf + 1 + begin.auxCount; j < source_.symbolCount; j += 1 + record(j).auxCount) {
      Record r = record(j);
      if (is(r, ".ef")) break;
      if (r.storageClass == coff::classFile) {
        enterFile(fileName(j, r));
      } else if (is(r, ".lf")) {
        if (!linesRead) readEntries(function, section, linePointer, r.value, baseLine, codeSize);
        linesRead = true;
      } else {
        break;
      }
    }
  }

  void readEntries(const Record& function, const LineSection& section, uint32_t pointer, uint32_t count,
                   uint16_t baseLine, uint32_t codeSize) {
    if (count == 0) return;
    if (!bytes_.has(pointer, uint64_t{count} * coff::lineEntrySize)) formatError();
    // Entries of one object never overlap: more than its bytes can hold is
    // corrupt (and would let crafted input multiply its size).
    entriesRead_ += count;
    if (entriesRead_ > bytes_.size() / coff::lineEntrySize) formatError();
    const uint64_t size = section.contribution->size;
    uint32_t first = function.value;
    if (first >= size || uint64_t{first} + codeSize > size) formatError();

    std::vector<LineEntry> entries;
    entries.reserve(std::min<size_t>(count, largestCount));
    entries.push_back({first, baseLine});
    uint32_t highest = first;
    for (uint32_t k = 1; k < count && entries.size() < largestCount; ++k) {
      size_t p = pointer + size_t{k} * coff::lineEntrySize;
      uint32_t offset = bytes_.u32(p);
      if (offset >= size) formatError();
      entries.push_back({offset, static_cast<uint16_t>(baseLine + bytes_.u16(p + 4))});
      highest = std::max(highest, offset);
    }
    uint32_t last = codeSize ? first + codeSize - 1 : highest;

    if (currentFile_ == noneYet) enterFile(std::string(source_.module ? source_.module->text() : ""));
    if (currentFile_ == noFile) return;
    addRange(static_cast<uint16_t>(currentFile_), section, first, last, std::move(entries));
  }

  // A range that follows on from the last block of the same source and
  // contribution continues that block.
  void addRange(uint16_t file, const LineSection& section, uint32_t first, uint32_t last, std::vector<LineEntry> entries) {
    std::vector<LineBlock>& blocks = lines_.blocks;
    if (!blocks.empty()) {
      LineBlock& block = blocks.back();
      if (block.file == file && block.code == section.contribution && uint64_t{block.last} + 1 == first &&
          block.entries.size() + entries.size() <= largestCount) {
        block.entries.insert(block.entries.end(), entries.begin(), entries.end());
        block.last = last;
        return;
      }
    }
    if (blocks.size() >= largestCount) return;
    blocks.push_back({file, section.segment, section.contribution, first, last, std::move(entries)});
  }

  static constexpr int noneYet = -1;  // no ".file" met: the module's own name stands for the source
  static constexpr int noFile = -2;   // past the format's count of source names

  const LineSource& source_;
  ByteView bytes_;
  Reporter& reporter_;
  std::vector<bool> recordStart_;
  std::vector<bool> bfTaken_;
  uint64_t entriesRead_ = 0;
  int currentFile_ = noneYet;
  ModuleLines lines_;
};

}  // namespace

ModuleLines readLineNumbers(const LineSource& source, Reporter& reporter) { return LineReader(source, reporter).read(); }

}  // namespace zrk::link
