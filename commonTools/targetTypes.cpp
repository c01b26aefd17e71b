#include "commonTools/targetTypes.h"

#include "platform/charClass.h"

namespace zrk::compiler::targetTypes {

std::u16string machine2string(MachineType machine) {
  return machine == MachineType::machine_X86 ? u"Win32" : u"x64";
}

MachineType string2machine(std::u16string_view text) {
  if (platform::compareNoCase(text, u"Win32") == 0) return MachineType::machine_X86;
  if (platform::compareNoCase(text, u"x64") == 0) return MachineType::machine_X64;
  if (text.find(u"32") != std::u16string_view::npos) return MachineType::machine_X86;
  if (text.find(u"64") != std::u16string_view::npos) return MachineType::machine_X64;
  return MachineType::machine_X86;
}

std::u16string convertNewName(std::u16string_view text) {
  if (text == u"Win32") return u"32bit";
  if (text == u"x64") return u"64bit";
  return std::u16string(text);
}

}  // namespace zrk::compiler::targetTypes
