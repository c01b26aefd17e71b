#include "compiler/Support/compilerState.h"

#include <gtest/gtest.h>

#include "compiler/Support/messageFormatter.h"
#include "compiler/api/basicTypes.h"

namespace zrk::compiler {
namespace {

std::shared_ptr<CompilerOptions> optionsOf(std::u16string_view commandLine) {
  auto o = std::make_shared<CompilerOptions>(CompilerOptions::newDefault(messageFormatter::getMiniHelp));
  o->parse(commandLine);
  return o;
}

using CC = CallingConvention;
constexpr CC allConventions[] = {CC::cc_zarnik, CC::cc_c, CC::cc_stdcall, CC::cc_fastcall, CC::cc_inline, CC::cc_thiscall};

// Runs first in this program: the state before any initiate.
TEST(CompilerState, BeforeInitiateTheX86DescriptionAnswers) {
  EXPECT_EQ(compilerState::target().platformBits(), 32u);
  EXPECT_TRUE(compilerState::isTargetMachine_X86());
  EXPECT_TRUE(compilerState::mainSourceName().empty());
  EXPECT_TRUE(basicTypes::isPredefinedCursor(compilerState::programTreeCursor()));
  EXPECT_GT(compilerState::startTime(), 116444736000000000ull);
}

TEST(CompilerState, X86Description) {
  compilerState::initiate(optionsOf(u"/MACH:x86"));
  const Target& t = compilerState::target();
  EXPECT_EQ(t.platformName(), u"Windows 32bits");
  EXPECT_EQ(t.addressSizeInBytes(), 4u);
  EXPECT_EQ(t.backTrackRecordSizeInBytes(), 20u);
  EXPECT_EQ(t.sehRecordSizeInBytes(), 20u);
  EXPECT_EQ(t.list_nextFieldOffset(), 4);
  EXPECT_EQ(t.initialArgumentOffset_notZarnik(), 8);
  EXPECT_EQ(t.initialArgumentOffset_zarnik(), -4);
  EXPECT_EQ(t.saveRegList(), (std::vector<uint32_t>{3, 6, 7}));
  EXPECT_EQ(t.fixup_relocation(), 0x14u);
  EXPECT_EQ(t.compoundTermAddrerssMask(), ~uint64_t{3});
  EXPECT_TRUE(t.isNativeIntegerSameAsInteger());
  for (CC c : allConventions) EXPECT_EQ(t.mapCallingConvention(c), c);
  EXPECT_EQ(compilerState::checkExternalName_ifX64(u"_goal"), u"_goal");
}

TEST(CompilerState, X64Description) {
  compilerState::initiate(optionsOf(u"/MACH:X64"));
  const Target& t = compilerState::target();
  EXPECT_TRUE(compilerState::isTargetMachine_X64());
  EXPECT_EQ(t.platformName(), u"Windows 64bits");
  EXPECT_EQ(t.backTrackRecordSizeInBytes(), 48u);
  EXPECT_EQ(t.parametersAreaMinimalSize(), 32u);
  EXPECT_EQ(t.alignStack(), 16u);
  EXPECT_EQ(t.maxFunctorlessCompoundIndex(), 7u);
  EXPECT_EQ(t.fixup_direct_addr(), 1u);
  EXPECT_EQ(t.initialArgumentOffset_zarnik(), -8);
  EXPECT_EQ(t.mapCallingConvention(CC::cc_stdcall), CC::cc_fastcall);
  EXPECT_EQ(t.mapCallingConvention(CC::cc_c), CC::cc_fastcall);
  EXPECT_EQ(t.mapCallingConvention(CC::cc_inline), CC::cc_inline);
  EXPECT_EQ(t.mapCallingConvention(CC::cc_zarnik), CC::cc_zarnik);
  EXPECT_EQ(compilerState::addressMemoryPtr(), 8u);
  EXPECT_EQ(compilerState::checkExternalName_ifX64(u"_goal"), u"goal");
  EXPECT_EQ(compilerState::checkExternalName_ifX64(u"__d"), u"_d");
  EXPECT_EQ(compilerState::checkExternalName_ifX64(u"d"), u"d");
  EXPECT_EQ(compilerState::checkExternalName_ifX64(u""), u"");
  compilerState::initiate(optionsOf(u""));
}

TEST(CompilerState, OptionQueriesReadTheCurrentOptions) {
  compilerState::initiate(optionsOf(u"/NODEB /DEB:FULL /C:VARIABLES /PROFILE:MIN"));
  EXPECT_TRUE(compilerState::isDebugFull());
  EXPECT_TRUE(compilerState::isAnyDebugOn());
  EXPECT_TRUE(compilerState::isCheckCCCC());
  EXPECT_TRUE(compilerState::isMinProfile());
  EXPECT_FALSE(compilerState::isProfile());
  compilerState::initiate(optionsOf(u"/NODEB"));
  EXPECT_FALSE(compilerState::isAnyDebugOn());
  compilerState::initiate(optionsOf(u""));
}

}  // namespace
}  // namespace zrk::compiler
