#include "compiler/compiler/compilerState.h"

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

compilerState freshState() { return compilerState(CompilerOptions::newDefault(messageFormatter::getMiniHelp)); }

TEST(CompilerState, BeforeInitiateTheX86DescriptionAnswers) {
  compilerState state = freshState();
  EXPECT_EQ(state.target().platformBits(), 32u);
  EXPECT_TRUE(state.isTargetMachine_X86());
  EXPECT_TRUE(state.mainSourceName().empty());
  EXPECT_TRUE(basicTypes::isPredefinedCursor(state.programTreeCursor()));
  EXPECT_GT(state.startTime(), 116444736000000000ull);
}

TEST(CompilerState, X86Description) {
  compilerState state = freshState();
  state.initiate(optionsOf(u"/MACH:x86"));
  const Target& t = state.target();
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
  EXPECT_EQ(state.checkExternalName_ifX64(u"_goal"), u"_goal");
}

TEST(CompilerState, X64Description) {
  compilerState state = freshState();
  state.initiate(optionsOf(u"/MACH:X64"));
  const Target& t = state.target();
  EXPECT_TRUE(state.isTargetMachine_X64());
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
  EXPECT_EQ(state.addressMemoryPtr(), 8u);
  EXPECT_EQ(state.checkExternalName_ifX64(u"_goal"), u"goal");
  EXPECT_EQ(state.checkExternalName_ifX64(u"__d"), u"_d");
  EXPECT_EQ(state.checkExternalName_ifX64(u"d"), u"d");
  EXPECT_EQ(state.checkExternalName_ifX64(u""), u"");
}

TEST(CompilerState, OptionQueriesReadTheCurrentOptions) {
  compilerState state = freshState();
  state.initiate(optionsOf(u"/NODEB /DEB:FULL /C:VARIABLES /PROFILE:MIN"));
  EXPECT_TRUE(state.isDebugFull());
  EXPECT_TRUE(state.isAnyDebugOn());
  EXPECT_TRUE(state.isCheckCCCC());
  EXPECT_TRUE(state.isMinProfile());
  EXPECT_FALSE(state.isProfile());
  state.initiate(optionsOf(u"/NODEB"));
  EXPECT_FALSE(state.isAnyDebugOn());
}

}  // namespace
}  // namespace zrk::compiler
