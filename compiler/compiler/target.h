// The description of the machine code is generated for: sizes, offsets,
// alignments, relocation kinds, callee-saved registers, calling-convention
// mapping and the pointer tags of compound terms. Exactly two exist, x86
// and x64, chosen from the option "MACHINE".
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "commonTools/compilerOptions.h"

namespace zrk::compiler {

enum class CallingConvention { cc_zarnik, cc_c, cc_stdcall, cc_fastcall, cc_inline, cc_thiscall };

class Target {
 public:
  explicit Target(const CompilerOptions& options);
  static Target newDefault();  // the x86 description

  uint32_t addressSizeInBytes() const { return addressSizeInBytes_; }
  int32_t addressSizeInBytes_asOffset() const { return addressSizeInBytes_asOffset_; }
  uint32_t platformBits() const { return platformBits_; }
  const std::u16string& platformName() const { return platformName_; }
  uint32_t functorSizeInBytes() const { return addressSizeInBytes_; }
  uint32_t stackElementSizeInBytes() const { return addressSizeInBytes_; }
  uint32_t factDataElementSizeInBytes() const { return addressSizeInBytes_; }
  // 5 words, one more when that is not a multiple of the stack alignment.
  uint32_t backTrackRecordSizeInBytes() const;
  uint32_t sehRecordSizeInBytes() const { return backTrackRecordSizeInBytes(); }
  int32_t list_termFieldOffset() const { return 0; }
  int32_t list_nextFieldOffset() const { return list_termFieldOffset() + addressSizeInBytes_asOffset_; }
  bool isNativeIntegerSameAsInteger() const { return isNativeIntegerSameAsInteger_; }
  uint32_t alignStack() const { return alignStack_; }
  uint32_t alignMemoryDefault() const { return alignMemoryDefault_; }
  uint32_t parametersAreaMinimalSize() const { return parametersAreaMinimalSize_; }
  int32_t initialArgumentOffset_notZarnik() const { return 2 * addressSizeInBytes_asOffset_; }
  int32_t initialArgumentOffset_zarnik() const { return -addressSizeInBytes_asOffset_; }
  // The first row for the convention gives the one code generation uses;
  // a convention without a row maps to itself.
  CallingConvention mapCallingConvention(CallingConvention convention) const;
  const std::vector<uint32_t>& saveRegList() const { return saveRegList_; }
  uint32_t addressMemoryPtr() const { return addressMemoryPtr_; }
  uint32_t integralRegisterSize() const { return addressMemoryPtr_; }
  uint32_t fixup_relocation() const { return fixup_relocation_; }
  uint32_t fixup_direct() const { return fixup_direct_; }
  uint32_t fixup_direct_addr() const { return fixup_direct_addr_; }
  uint32_t maxFunctorlessCompoundIndex() const { return maxFunctorlessCompoundIndex_; }
  uint64_t compoundTermAddrerssMask() const { return compoundTermAddrerssMask_; }

 private:
  explicit Target(targetTypes::MachineType machine);

  std::u16string platformName_;
  uint32_t platformBits_;
  uint32_t addressSizeInBytes_;
  int32_t addressSizeInBytes_asOffset_;
  bool isNativeIntegerSameAsInteger_;
  uint32_t alignMemoryDefault_;
  uint32_t parametersAreaMinimalSize_;
  std::vector<uint32_t> saveRegList_;
  uint32_t addressMemoryPtr_;
  uint32_t fixup_relocation_;
  uint32_t fixup_direct_;
  uint32_t fixup_direct_addr_;
  uint32_t alignStack_;
  uint32_t maxFunctorlessCompoundIndex_;
  uint64_t compoundTermAddrerssMask_;
  std::vector<std::pair<CallingConvention, CallingConvention>> callingConventions_;
};

}  // namespace zrk::compiler
