#include "linker/omfRecords.h"

#include <array>

namespace zrk::link {
namespace {

// One row per record type: its handling for the DOS (MZ), NE, PE and LX
// targets, H handled, S skipped, I illegal, U unsupported.
struct Row {
  uint8_t code;
  std::string_view name;
  bool checksummed;
  std::string_view byTarget;  // MZ, NE, PE, LX
};

constexpr std::array<Row, 41> recordTable = {{
    {0x80, "THEADR", true, "HHHH"},     {0x82, "LHEADR", true, "HHHH"},    {0x88, "COMENT", true, "SHHH"},
    {0x8A, "MODEND", true, "HHHH"},     {0x8B, "MODEND32", true, "IIHH"},  {0x8C, "EXTDEF", true, "HHHH"},
    {0x90, "PUBDEF", true, "HHHH"},     {0x91, "PUBDEF32", true, "IHHH"},  {0x92, "LOCSYM", true, "SSSS"},
    {0x94, "LINNUM", true, "SSSS"},     {0x95, "LINNUM32", true, "IISS"},  {0x96, "LNAMES", true, "HHHH"},
    {0x98, "SEGDEF", true, "HHHH"},     {0x99, "SEGDEF32", true, "HHHH"},  {0x9A, "GRPDEF", true, "HHHH"},
    {0x9C, "FIXUPP", true, "HHHH"},     {0x9D, "FIXUPP32", true, "IIHH"},  {0xA0, "LEDATA", true, "HHHH"},
    {0xA1, "LEDATA32", true, "IIHH"},   {0xA2, "LIDATA", true, "HHHH"},    {0xA3, "LIDATA32", true, "IIHH"},
    {0xB0, "COMDEF", true, "HHHH"},     {0xB6, "LPUBDEF", true, "HHSS"},   {0xB7, "LPUBDEF32", true, "IIII"},
    {0xC6, "ALIAS", true, "HHHH"},      {0xF0, "LIBHDR", false, "HHHH"},   {0xF1, "LIBEND", false, "HHHH"},
    {0x8E, "TYPDEF", false, "UUUU"},    {0xB2, "BAKPAT", true, "HHUU"},    {0xB3, "BAKPAT32", false, "IIUU"},
    {0xC8, "NBKPAT", false, "UUUU"},    {0xC9, "NBKPAT32", false, "IIUU"}, {0xB4, "LEXTDEF", true, "HHUU"},
    {0xB5, "LEXTDEF32", false, "IIUU"}, {0xB8, "LCOMDEF", false, "UUUU"},  {0xBC, "CEXTDEF", false, "UUUU"},
    {0xC2, "COMDAT", false, "UUUU"},    {0xC3, "COMDAT32", false, "IIUU"}, {0xC4, "LINSYM", false, "UUUU"},
    {0xC5, "LINSYM32", false, "IIUU"},  {0xCA, "LLNAMES", false, "UUUU"},
}};

OmfHandling handlingOf(char letter) {
  switch (letter) {
    case 'H': return OmfHandling::handled;
    case 'S': return OmfHandling::skipped;
    case 'I': return OmfHandling::illegal;
    default: return OmfHandling::unsupported;
  }
}

}  // namespace

std::optional<OmfRecordKind> omfRecordKind(uint8_t code, TargetKind target) {
  for (const Row& row : recordTable) {
    if (row.code != code) continue;
    size_t column = target == TargetKind::mz ? 0 : target == TargetKind::ne ? 1 : target == TargetKind::lx ? 3 : 2;
    OmfHandling handling = handlingOf(row.byTarget[column]);
    // LE images are refused when written: their links refuse no record.
    if (target == TargetKind::le && handling != OmfHandling::skipped) handling = OmfHandling::handled;
    return OmfRecordKind{code, row.name, row.checksummed, handling};
  }
  return std::nullopt;
}

std::optional<OmfRecord> OmfRecordReader::next() {
  Reporter& reporter = link_.reporter;
  while (true) {
    if (position_ >= file_.size()) return std::nullopt;
    const uint32_t offset = static_cast<uint32_t>(position_);
    const uint8_t type = file_.u8(offset);
    std::optional<OmfRecordKind> kind = omfRecordKind(type, link_.settings.targetKind);
    if (!kind) reporter.linkFatal(2518, fileName_, offset, type);
    if (!file_.has(offset + 1, 2)) reporter.linkFatal(2514, fileName_);
    const uint16_t length = file_.u16(offset + 1);
    if (length == 0 || !file_.has(offset + 3, length)) reporter.linkFatal(2514, fileName_);
    position_ = offset + 3 + size_t{length};
    if (kind->checksummed && link_.settings.checksum && link_.settings.targetKind != TargetKind::le) {
      const uint8_t given = file_.u8(offset + 2 + length);
      uint8_t sum = 0;
      for (size_t i = offset; i < position_; ++i) sum = static_cast<uint8_t>(sum + file_.u8(i));
      if (given != 0 && sum != 0) reporter.linkFatal(2517, fileName_, offset, kind->name);
    }
    switch (kind->handling) {
      case OmfHandling::illegal: reporter.linkFatal(2519, fileName_, offset, kind->name);
      case OmfHandling::unsupported: reporter.linkFatal(2520, fileName_, offset, kind->name);
      case OmfHandling::skipped: continue;
      case OmfHandling::handled: break;
    }
    const size_t dataLength = kind->checksummed ? length - 1u : length;
    return OmfRecord{type, kind->name, offset, ByteView(file_.slice(offset + 3, dataLength))};
  }
}

}  // namespace zrk::link
