#include "compiler/compiler/target.h"

namespace zrk::compiler {

using CC = CallingConvention;

Target::Target(targetTypes::MachineType machine) {
  if (machine == targetTypes::MachineType::machine_X86) {
    platformName_ = u"Windows 32bits";
    platformBits_ = 32;
    addressSizeInBytes_ = 4;
    addressSizeInBytes_asOffset_ = 4;
    isNativeIntegerSameAsInteger_ = true;
    alignMemoryDefault_ = 4;
    parametersAreaMinimalSize_ = 0;
    saveRegList_ = {3, 6, 7};
    addressMemoryPtr_ = 4;
    fixup_relocation_ = 0x14;  // IMAGE_REL_I386_REL32
    fixup_direct_ = 6;         // IMAGE_REL_I386_DIR32
    fixup_direct_addr_ = 6;    // IMAGE_REL_I386_DIR32
    alignStack_ = 4;
    maxFunctorlessCompoundIndex_ = 3;
    compoundTermAddrerssMask_ = ~uint64_t{3};
    callingConventions_ = {{CC::cc_zarnik, CC::cc_zarnik}, {CC::cc_c, CC::cc_c},
                           {CC::cc_stdcall, CC::cc_stdcall}, {CC::cc_thiscall, CC::cc_thiscall}};
  } else {
    platformName_ = u"Windows 64bits";
    platformBits_ = 64;
    addressSizeInBytes_ = 8;
    addressSizeInBytes_asOffset_ = 8;
    isNativeIntegerSameAsInteger_ = false;
    alignMemoryDefault_ = 8;
    parametersAreaMinimalSize_ = 32;
    saveRegList_ = {3, 6, 7, 12, 13, 14, 15};
    addressMemoryPtr_ = 8;
    fixup_relocation_ = 4;   // IMAGE_REL_AMD64_REL32
    fixup_direct_ = 4;       // IMAGE_REL_AMD64_REL32
    fixup_direct_addr_ = 1;  // IMAGE_REL_AMD64_ADDR64
    alignStack_ = 16;
    maxFunctorlessCompoundIndex_ = 7;
    compoundTermAddrerssMask_ = ~uint64_t{7};
    callingConventions_ = {{CC::cc_zarnik, CC::cc_zarnik}, {CC::cc_c, CC::cc_fastcall},
                           {CC::cc_stdcall, CC::cc_fastcall}, {CC::cc_thiscall, CC::cc_fastcall}};
  }
}

Target::Target(const CompilerOptions& options) : Target(options.targetMachine()) {}

Target Target::newDefault() { return Target(targetTypes::MachineType::machine_X86); }

uint32_t Target::backTrackRecordSizeInBytes() const {
  uint32_t size = 5 * addressSizeInBytes_;
  return size % alignStack_ == 0 ? size : size + addressSizeInBytes_;
}

CallingConvention Target::mapCallingConvention(CallingConvention convention) const {
  for (const auto& [declared, used] : callingConventions_)
    if (declared == convention) return used;
  return convention;
}

}  // namespace zrk::compiler
