#include "commonTools/cpuRegisters.h"

#include <array>
#include <stdexcept>

#include "foundation/format.h"
#include "platform/charClass.h"

namespace zrk::compiler::cpuRegisters {
namespace {

constexpr std::array<std::u16string_view, 8> names32 = {u"EAX", u"ECX", u"EDX", u"EBX",
                                                         u"ESP", u"EBP", u"ESI", u"EDI"};
constexpr std::array<std::u16string_view, 16> names64 = {
    u"RAX", u"RCX", u"RDX", u"RBX", u"RSP", u"RBP", u"RSI", u"RDI",
    u"R8",  u"R9",  u"R10", u"R11", u"R12", u"R13", u"R14", u"R15"};

}  // namespace

std::span<const std::u16string_view> getRegisterNameList(unsigned width) {
  if (width == 4) return names32;
  return names64;
}

std::vector<unsigned> getRegisterList(unsigned width) {
  std::vector<unsigned> list(getRegisterNameList(width).size());
  for (unsigned i = 0; i < list.size(); ++i) list[i] = i;
  return list;
}

std::u16string regToStr(unsigned reg, unsigned width) {
  auto names = getRegisterNameList(width);
  if (reg >= names.size()) throw std::out_of_range("register number beyond the register list");
  return std::u16string(names[reg]);
}

std::u16string xmmToStr(unsigned reg) { return zrk::format(u"XMM%d", reg); }

std::u16string getEipName(unsigned width) { return width == 4 ? u"EIP" : u"RIP"; }

std::optional<unsigned> tryStr2Reg(std::u16string_view name, unsigned width) {
  auto names = getRegisterNameList(width);
  for (unsigned i = 0; i < names.size(); ++i)
    if (platform::compareNoCase(names[i], name) == 0) return i;
  return std::nullopt;
}

}  // namespace zrk::compiler::cpuRegisters
