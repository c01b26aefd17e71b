#include <gtest/gtest.h>

#include "commonTools/cpuRegisters.h"
#include "commonTools/targetTypes.h"

namespace zrk::compiler {
namespace {

using targetTypes::MachineType;

TEST(TargetTypes, StringToMachineFollowsItsFiveRules) {
  struct Case {
    const char16_t* text;
    MachineType machine;
  };
  const Case cases[] = {{u"Win32", MachineType::machine_X86}, {u"WIN32", MachineType::machine_X86},
                        {u"x64", MachineType::machine_X64},   {u"X64", MachineType::machine_X64},
                        {u"abc32", MachineType::machine_X86}, {u"amd64", MachineType::machine_X64},
                        {u"3264", MachineType::machine_X86},  {u"", MachineType::machine_X86},
                        {u"arm", MachineType::machine_X86}};
  for (const Case& c : cases) EXPECT_EQ(targetTypes::string2machine(c.text), c.machine);
  for (MachineType m : {MachineType::machine_X86, MachineType::machine_X64})
    EXPECT_EQ(targetTypes::string2machine(targetTypes::machine2string(m)), m);
  EXPECT_EQ(targetTypes::convertNewName(u"Win32"), u"32bit");
  EXPECT_EQ(targetTypes::convertNewName(u"x64"), u"64bit");
  EXPECT_EQ(targetTypes::convertNewName(u"win32"), u"win32");
}

TEST(CpuRegisters, NamesAndLookUp) {
  EXPECT_EQ(cpuRegisters::getRegisterNameList(4).size(), 8u);
  EXPECT_EQ(cpuRegisters::getRegisterNameList(8).size(), 16u);
  EXPECT_EQ(cpuRegisters::getRegisterList(2).size(), 16u);
  EXPECT_EQ(cpuRegisters::regToStr(5, 4), u"EBP");
  EXPECT_EQ(cpuRegisters::regToStr(5, 8), u"RBP");
  EXPECT_THROW(cpuRegisters::regToStr(8, 4), std::out_of_range);
  EXPECT_EQ(cpuRegisters::xmmToStr(15), u"XMM15");
  EXPECT_EQ(cpuRegisters::getEipName(8), u"RIP");
  EXPECT_EQ(cpuRegisters::getEipName(4), u"EIP");
  EXPECT_EQ(cpuRegisters::getEipName(2), u"RIP");
  EXPECT_EQ(cpuRegisters::tryStr2Reg(u"eax", 4), 0u);
  EXPECT_EQ(cpuRegisters::tryStr2Reg(u"Eax", 4), 0u);
  EXPECT_FALSE(cpuRegisters::tryStr2Reg(u"r8", 4));
  EXPECT_EQ(cpuRegisters::tryStr2Reg(u"r8", 8), 8u);
}

}  // namespace
}  // namespace zrk::compiler
