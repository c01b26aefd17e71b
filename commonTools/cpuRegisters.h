// Names of the general-purpose registers (in encoding order), the XMM
// registers and the instruction pointer of both target machines. A width
// of 4 bytes selects the 32-bit set, any other width the 64-bit set.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zrk::compiler::cpuRegisters {

std::span<const std::u16string_view> getRegisterNameList(unsigned width);
std::vector<unsigned> getRegisterList(unsigned width);
// Raises std::out_of_range for a number beyond the width's list.
std::u16string regToStr(unsigned reg, unsigned width);
std::u16string xmmToStr(unsigned reg);
std::u16string getEipName(unsigned width);
// Compared without case; fails for a name not in the width's list.
std::optional<unsigned> tryStr2Reg(std::u16string_view name, unsigned width);

}  // namespace zrk::compiler::cpuRegisters
