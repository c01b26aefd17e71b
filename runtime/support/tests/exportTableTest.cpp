#include "runtime/support/exportTable.h"

#include <dlfcn.h>
#include <unistd.h>

#include <bit>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "foundation/callingConvention.h"
#include "platform/automationString.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/kernel/x86/executionModel.h"
#include "runtime/support/integerArithmetic.h"
#include "runtime/support/procAddressLoading.h"
#include "runtime/support/stringLexer.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/facts/factDatabases.h"
#include "runtime/support/languageBoolean.h"
#include "runtime/support/ownConventionCall.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::testing::raisedCode;

TEST(RunExportTable, EveryEntryHasAUniqueNameAndARoutine) {
  std::set<std::string> names;
  for (const auto& entry : exportTable()) {
    std::string_view name(entry.linkName);
    // Routines ("@@Y..."), the method-table variables ("@@3PAXA") and the
    // user-view exchange buffer.
    if (name.starts_with("?")) {
      bool routine = name.find("@RunTime@ZRK@@Y") != std::string_view::npos;
      bool variable = name.ends_with("VTBL_ptr@RunTime@ZRK@@3PAXA") ||
                      name == "?zrkUserViewExchangeBuffer@RunTime@ZRK@@3PA_WA";
      EXPECT_TRUE(routine || variable) << name;
    }
    EXPECT_NE(entry.routine, nullptr) << name;
    EXPECT_TRUE(names.insert(entry.linkName).second) << name;
    EXPECT_EQ(zrkRun_findExport(entry.linkName), entry.routine) << name;
  }
}

// Every decorated name, whether given by the code generator's table or
// decorated here, is one that the MSVC demangler reads as a routine or a
// variable of ZRK::RunTime.
TEST(RunExportTable, DecoratedNamesDemangle) {
  const char* undname = "/usr/bin/llvm-undname";
  if (access(undname, X_OK) != 0) GTEST_SKIP() << "no llvm-undname";
  char folder[] = "/tmp/zrkRunNamesXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string names = std::string(folder) + "/names", demangled = std::string(folder) + "/demangled";
  size_t decorated = 0;
  {
    std::ofstream out(names);
    for (const auto& entry : exportTable()) {
      if (entry.linkName[0] != '?') continue;
      out << entry.linkName << '\n';
      ++decorated;
    }
  }
  std::string command = std::string(undname) + " < " + names + " > " + demangled + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "a name the demangler refuses";
  std::ifstream in(demangled);
  size_t routines = 0;
  for (std::string line; std::getline(in, line);) {
    bool routine = line.find('(') != std::string::npos;
    bool variable = line.find("VTBL_ptr") != std::string::npos || line.find("zrkUserViewExchangeBuffer") != std::string::npos;
    if (line.find("ZRK::RunTime::") != std::string::npos && (routine || variable)) ++routines;
  }
  EXPECT_EQ(routines, decorated);
  std::remove(names.c_str());
  std::remove(demangled.c_str());
  rmdir(folder);
}

// The 32-bit names of zrkRun's routines in the code generator's table of
// run-time routines that zrkRun exports so far.
constexpr const char* generatedCodeImports[] = {
    "?LoadProcAddress@RunTime@ZRK@@YGP6GHXZQBGQBDPAP6GHXZ@Z",
    "?Power@RunTime@ZRK@@YGHHI@Z",
    "?Power@RunTime@ZRK@@YGIII@Z",
    "?Power@RunTime@ZRK@@YGNNN@Z",
    "?Power32@RunTime@ZRK@@YGMMM@Z",
    "?Power64i@RunTime@ZRK@@YG_J_JI@Z",
    "?Power64u@RunTime@ZRK@@YG_K_KI@Z",
    "?addInteger64_zarnik@RunTime@ZRK@@YG_J_J0@Z",
    "?addUnsigned64_zarnik@RunTime@ZRK@@YG_K_K0@Z",
    "?subInteger64_zarnik@RunTime@ZRK@@YG_J_J0@Z",
    "?subUnsigned64_zarnik@RunTime@ZRK@@YG_K_K0@Z",
    "?mulInteger64_zarnik@RunTime@ZRK@@YG_J_J0@Z",
    "?mulUnsigned64_zarnik@RunTime@ZRK@@YG_K_K0@Z",
    "?int64div_zarnik@RunTime@ZRK@@YG_J_J0@Z",
    "?uint64div_zarnik@RunTime@ZRK@@YG_K_K0@Z",
    "?int64mod_zarnik@RunTime@ZRK@@YG_J_J0@Z",
    "?uint64mod_zarnik@RunTime@ZRK@@YG_K_K0@Z",
    "?int64rem_zarnik@RunTime@ZRK@@YG_J_J0@Z",
    "?uint64rem_zarnik@RunTime@ZRK@@YG_K_K0@Z",
    "?int64quot_zarnik@RunTime@ZRK@@YG_J_J0@Z",
    "?uint64quot_zarnik@RunTime@ZRK@@YG_K_K0@Z",
    "?stringOverrunCheckEx@RunTime@ZRK@@YGXQBXIIH@Z",
    "?copyString2inline@RunTime@ZRK@@YGXQAXQBXII@Z",
    "?addUnsigned64WOO_zarnik@RunTime@ZRK@@YG_K_K0@Z",
    "?subUnsigned64WOO_zarnik@RunTime@ZRK@@YG_K_K0@Z",
    "?sizeOfTerm@RunTime@ZRK@@YGIQBVtypeLibrary@12@PAX@Z",
    "?AllocListElementByTypeP@RunTime@ZRK@@YGPBU?$__packedList_struct@E@@QBVtypeLibrary@12@@Z",
    "?Error_SingleFactHasNoValue@RunTime@ZRK@@YAXQBVtypeLibrary@12@I@Z",
    "?checkNotInitializedSingleFact@RunTime@ZRK@@YGXQBVtypeLibrary@12@I0PAX@Z",
    "?getSemiSingleOrDetermArityOneFactValue@RunTime@ZRK@@YGPAXQBVtypeLibrary@12@I0QAPAXPAX@Z",
    "?setFactArity1Value@RunTime@ZRK@@YGXQBVfactFunctorDescriptor@12@QBVtypeLibrary@12@PAXQAPAX@Z",
    "?createMonitor@RunTime@ZRK@@YGPAXXZ",
    "?createEntryGuard@RunTime@ZRK@@YGPAXW4boolean@_builtIn_class@@@Z",
    "?enterMonitor@RunTime@ZRK@@YGXPAX@Z",
    "?enterGuardedMonitor@RunTime@ZRK@@YGXPAX0@Z",
    "?leaveMonitor@RunTime@ZRK@@YGXPAX@Z",
    "?setSignaled@RunTime@ZRK@@YGXPAXW4boolean@_builtIn_class@@@Z",
    "?ConvertExII@RunTime@ZRK@@YGHPBVbaseIntegerDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@H@12@HH@Z",
    "?ConvertExIU@RunTime@ZRK@@YGIPBVbaseIntegerDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@I@12@HH@Z",
    "?ConvertExIR@RunTime@ZRK@@YGNPBVbaseIntegerDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@N@12@HH@Z",
    "?ConvertExUU@RunTime@ZRK@@YGIPBVbaseUnsignedDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@I@12@IH@Z",
    "?ConvertExUI@RunTime@ZRK@@YGHPBVbaseUnsignedDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@H@12@IH@Z",
    "?ConvertExUR@RunTime@ZRK@@YGNPBVbaseUnsignedDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@N@12@IH@Z",
    "?ConvertExRR@RunTime@ZRK@@YGNPBV?$numericTypeDescriptor@N@12@0NH@Z",
    "?ConvertExRI@RunTime@ZRK@@YGHPBV?$numericTypeDescriptor@N@12@PBV?$numericTypeDescriptor@H@12@NH@Z",
    "?ConvertExRU@RunTime@ZRK@@YGIPBV?$numericTypeDescriptor@N@12@PBV?$numericTypeDescriptor@I@12@NH@Z",
    "?universalNumericConvert4_ex@RunTime@ZRK@@YGXPBVnumericTypeDescriptor_internal@12@0HPAX_N@Z",
    "?universalNumericConvert8_ex@RunTime@ZRK@@YGXPBVnumericTypeDescriptor_internal@12@0_JPAX_N@Z",
    "?ErrorRangeSigned@RunTime@ZRK@@YGXQBV?$numericTypeDescriptor@H@12@H@Z",
    "?ErrorRangeUnsigned@RunTime@ZRK@@YGXQBV?$numericTypeDescriptor@I@12@I@Z",
    "?sizeOfDomain@RunTime@ZRK@@YGIQBVtypeLibrary@12@@Z",
    "?compareTerms@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@QBVtypeLibrary@12@PAX1@Z",
    "?CompareTerms_Zarnik@RunTime@ZRK@@YA?AW4compareResult@_builtIn_class@@XZ",
    "?Comparison@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@PBVTBinary@@0@Z",
    "?Comparison@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@PBVRObject@12@0@Z",
    "?Comparison_I64@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@_J0@Z",
    "?Comparison_U64@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@_K0@Z",
    "?isListMember_zarnik@RunTime@ZRK@@YAXXZ",
    "?getListMember_nd_zarnik_opt@RunTime@ZRK@@YAXXZ",
    "?AllocateObjectEx@RunTime@ZRK@@YGPAEQBVRObjectClassDescriptorInfo@12@PAP6GXPAX@Z@Z",
    "?objectConversion@RunTime@ZRK@@YGQBVRObject@12@QBVscopeDescriptor@12@QBV312@H@Z",
    "?firstBranchObjectConversion@RunTime@ZRK@@YGQBVRObject@12@QBVscopeDescriptor@12@QBV312@H@Z",
    "?Error_RetiredVirtualFunction@RunTime@ZRK@@YGXQBGQBVscopeDescriptor@12@@Z",
    "?stringTypeDescriptorVTBL_ptr@RunTime@ZRK@@3PAXA",
    "?typeLibraryVTBL_ptr@RunTime@ZRK@@3PAXA",
    "?functor_typeLibraryVTBL_ptr@RunTime@ZRK@@3PAXA",
    "?scopeDescriptorVTBL_ptr@RunTime@ZRK@@3PAXA",
    "?AssertAFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z",
    "?AssertZFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z",
    "?AssertAFullTermObjectWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@QAVRObject@12@@Z",
    "?AssertZFullTermObjectWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@QAVRObject@12@@Z",
    "?AssertANonDetermFactWCTS@RunTime@ZRK@@YGXITRTerm@12@PAVrFactList@12@II@Z",
    "?AssertZNonDetermFactWCTS@RunTime@ZRK@@YGXITRTerm@12@PAVrFactList@12@II@Z",
    "?Error_DetermFactIsAlreadyAsserted@RunTime@ZRK@@YAXQBVtypeLibrary@12@I@Z",
    "?RetractAllFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z",
    "?RetractAllFullTermObjectWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@QAVRObject@12@@Z",
    "?RetractFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z",
    "?RetractFullTermObjectWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@QAVRObject@12@@Z",
    "?RetractClassFactWithAssignmentWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAPATRTerm@12@@Z",
    "?RetractObjectFactWithAssignmentWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@QAVRObject@12@PAPATRTerm@12@@Z",
    "?FinishRetractWCTS@RunTime@ZRK@@YGXPAVrFactItem@12@PAPAV312@@Z",
    "?RetractFactDataBaseWCTS@RunTime@ZRK@@YGXQBVfactDbValue@12@@Z",
    "?Error_TermsCannotBeMatched@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAX1@Z",
    "?Error_TermsCannotBeMatched2@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAXPBG@Z",
    "?generalConversion@RunTime@ZRK@@YGXQBVtypeLibrary@12@0PAXIW4boolean@_builtIn_class@@QAX@Z",
    "?Unify@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAX1@Z",
    "?MustUnify@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAX1@Z",
    "?any2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@QBVanyTermValue@12@PAPAX@Z",
    "?tryAny2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@QBVanyTermValue@12@PAPAX@Z",
    "?toString@RunTime@ZRK@@YGPBGQBVtypeLibrary@12@PAX@Z",
    "?toAny@RunTime@ZRK@@YGQBVanyTermValue@12@QBVtypeLibrary@12@PAX@Z",
    "?fromEllipsis@RunTime@ZRK@@YGPBU?$__packedList_struct@PAVanyTermValue@RunTime@ZRK@@@@QBVrEllipsisArguments@12@@Z",
    "?toEllipsis@RunTime@ZRK@@YGPBVrEllipsisArguments@12@QBU?$__packedList_struct@PAVanyTermValue@RunTime@ZRK@@@@@Z",
};

TEST(RunExportTable, NamesGeneratedCodeImportsResolve) {
  for (const char* name : generatedCodeImports) EXPECT_NE(zrkRun_findExport(name), nullptr) << name;
  // Routines that exist only for the other target are never defined.
  EXPECT_EQ(zrkRun_findExport("UNSUPPORTED_toStringIfReal"), nullptr);
  EXPECT_EQ(zrkRun_findExport("?Power@RunTime@ZRK@@YAHHI@Z"), nullptr) << "names compare exactly";
  EXPECT_EQ(zrkRun_findExport(nullptr), nullptr);
}

// Calls through the bound addresses use the conventions the names state.
TEST(RunExportTable, BoundRoutinesFollowTheirNamesConventions) {
  using Add64 = int64_t(ZRK_STDCALL*)(int64_t, int64_t);
  auto add = reinterpret_cast<Add64>(zrkRun_findExport("?addInteger64_zarnik@RunTime@ZRK@@YG_J_J0@Z"));
  EXPECT_EQ(add(int64_t{1} << 40, -1), (int64_t{1} << 40) - 1);
  EXPECT_EQ(raisedCode([&] { add(INT64_MAX, 1); }), 1u);

  using Power64 = int64_t(ZRK_STDCALL*)(int64_t, uint32_t);
  auto power = reinterpret_cast<Power64>(zrkRun_findExport("?Power64i@RunTime@ZRK@@YG_J_JI@Z"));
  EXPECT_EQ(power(-3, 3), -27);

  using Quotient = uint64_t(ZRK_STDCALL*)(uint64_t, uint64_t);
  EXPECT_EQ(zrkRun_findExport("?uint64quot_zarnik@RunTime@ZRK@@YG_K_K0@Z"),
            zrkRun_findExport("?uint64div_zarnik@RunTime@ZRK@@YG_K_K0@Z"));
  auto quot = reinterpret_cast<Quotient>(zrkRun_findExport("?uint64quot_zarnik@RunTime@ZRK@@YG_K_K0@Z"));
  EXPECT_EQ(quot(100, 7), 14u);

  using Cell = int64_t* (*)(const int64_t*, const int64_t*);
  auto addCell = reinterpret_cast<Cell>(zrkRun_findExport("?addInteger64@RunTime@ZRK@@YAPA_JPB_J0@Z"));
  const int64_t a = 5, b = 6;
  EXPECT_EQ(*addCell(&a, &b), 11);

  using Create = const char16_t* (*)(uint32_t, const char16_t*);
  auto create = reinterpret_cast<Create>(zrkRun_findExport("?create@RunTime@ZRK@@YAPBGIPBG@Z"));
  EXPECT_EQ(std::u16string_view(create(5, u"ab")), u"ababa");

  using Check = void(ZRK_STDCALL*)(const void*, uint32_t, uint32_t, int);
  auto check = reinterpret_cast<Check>(zrkRun_findExport("?stringOverrunCheckEx@RunTime@ZRK@@YGXQBXIIH@Z"));
  check(u"abc", 4, 2, 1);
  EXPECT_EQ(raisedCode([&] { check(u"abcd", 4, 2, 1); }), 330u);

  using Copy = void(ZRK_STDCALL*)(void*, const void*, uint32_t, uint32_t);
  auto copy = reinterpret_cast<Copy>(zrkRun_findExport("?copyString2inline@RunTime@ZRK@@YGXQAXQBXII@Z"));
  char field[4] = {'x', 'x', 'x', 'x'};
  copy(field, "ab", 4, 1);
  EXPECT_EQ(std::memcmp(field, "ab\0\0", 4), 0);

  EXPECT_EQ(zrkRun_findExport("?LoadProcAddress@RunTime@ZRK@@YGP6GHXZQBGQBDPAP6GHXZ@Z"),
            reinterpret_cast<void*>(&LoadProcAddress));
}

// Without a backtrack point a failure reaches the nearest trap as error 17.
template <typename Call>
unsigned failureOf(Call call) {
  return raisedCode([&] {
    ZRK::Kernel::SetBackTrackTop(nullptr);
    call();
  });
}

TEST(RunExportTable, FailingRoutinesAnswerOrFail) {
  using SearchForChar = uint32_t (*)(const char16_t*, char16_t, uint32_t);
  auto searchForChar = reinterpret_cast<SearchForChar>(zrkRun_findExport("?searchForChar@RunTime@ZRK@@YAIPBGGI@Z"));
  EXPECT_EQ(searchForChar(u"abcabc", u'c', 6), 2u);
  EXPECT_EQ(failureOf([&] { searchForChar(u"abcabc", u'c', 2); }), 17u);

  using TryCheck = void (*)(uint32_t, const char16_t*);
  auto tryCheck = reinterpret_cast<TryCheck>(zrkRun_findExport("?tryCheckPosition@RunTime@ZRK@@YAXIPBG@Z"));
  tryCheck(3, u"abc");
  EXPECT_EQ(failureOf([&] { tryCheck(4, u"abc"); }), 17u);

  using Search = uint32_t (*)(const uint8_t*, uint32_t, const uint8_t*, uint32_t);
  auto search = reinterpret_cast<Search>(zrkRun_findExport("?binarySearch@RunTime@ZRK@@YAIPBXI0I@Z"));
  const uint8_t data[] = {1, 2, 3, 2, 3};
  const uint8_t pattern[] = {2, 3};
  EXPECT_EQ(search(data, 5, pattern, 2), 1u);
  EXPECT_EQ(failureOf([&] { search(data, 0, pattern, 2); }), 17u);

  using Compact = const uint8_t* (*)(const char16_t*);
  auto compact = reinterpret_cast<Compact>(zrkRun_findExport("?toBinaryCompact@RunTime@ZRK@@YAPBVTBinary@@PBG@Z"));
  const uint8_t* binary = compact(u"0aff");
  EXPECT_EQ(binary[0], 0x0A);
  EXPECT_EQ(binary[1], 0xFF);
  EXPECT_EQ(failureOf([&] { compact(u"0af"); }), 17u);
  auto nonAtomic = reinterpret_cast<Compact>(
      zrkRun_findExport("?toBinaryCompactNonAtomic@RunTime@ZRK@@YAPBVTBinary@@PBG@Z"));
  EXPECT_EQ(failureOf([&] { nonAtomic(u"zz"); }), 17u);

  using Check = void(ZRK_STDCALL*)(const void*, uint32_t, uint32_t, int);
  auto check = reinterpret_cast<Check>(zrkRun_findExport("?stringOverrunCheckEx@RunTime@ZRK@@YGXQBXIIH@Z"));
  EXPECT_EQ(failureOf([&] { check("abcd", 4, 1, 0); }), 17u);
}

// The conversions bound by name, over descriptor records as the compiler
// lays them out; the standard platform convention, as their names state.
TEST(RunExportTable, NumericConversionsTakeDescriptors) {
  builder::DescriptorBuilder image;
  const void* integer = image.integerLibrary()->descriptor();
  const void* digit = image.signedType(u"digit", 4, 0, 9, image.scope(u"main"));
  const void* unsigned32 = image.unsignedLibrary()->descriptor();
  const void* real = image.realType(u"real", 8, -1.7e308, 1.7e308, 16);

  using ToSigned = int32_t(ZRK_STDCALL*)(const void*, const void*, double, int);
  auto realToInteger = reinterpret_cast<ToSigned>(zrkRun_findExport(
      "?ConvertExRI@RunTime@ZRK@@YGHPBV?$numericTypeDescriptor@N@12@PBV?$numericTypeDescriptor@H@12@NH@Z"));
  EXPECT_EQ(realToInteger(real, integer, 2.9, 1), 2);
  EXPECT_EQ(realToInteger(real, integer, -2.9, 1), -2);
  EXPECT_EQ(raisedCode([&] { realToInteger(real, integer, 1e20, 1); }), 302u);
  EXPECT_EQ(failureOf([&] { realToInteger(real, integer, 1e20, 0); }), 17u);

  using IntegerToUnsigned = uint32_t(ZRK_STDCALL*)(const void*, const void*, int32_t, int);
  auto integerToUnsigned = reinterpret_cast<IntegerToUnsigned>(zrkRun_findExport(
      "?ConvertExIU@RunTime@ZRK@@YGIPBVbaseIntegerDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@I@12@HH@Z"));
  EXPECT_EQ(integerToUnsigned(integer, unsigned32, 7, 1), 7u);
  EXPECT_EQ(raisedCode([&] { integerToUnsigned(integer, unsigned32, -1, 1); }), 302u);

  using UnsignedToReal = double(ZRK_STDCALL*)(const void*, const void*, uint32_t, int);
  auto unsignedToReal = reinterpret_cast<UnsignedToReal>(zrkRun_findExport(
      "?ConvertExUR@RunTime@ZRK@@YGNPBVbaseUnsignedDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@N@12@IH@Z"));
  EXPECT_EQ(unsignedToReal(unsigned32, real, 4294967295u, 1), 4294967295.0);

  using Universal8 = void(ZRK_STDCALL*)(const void*, const void*, int64_t, void*, bool);
  auto universal8 = reinterpret_cast<Universal8>(zrkRun_findExport(
      "?universalNumericConvert8_ex@RunTime@ZRK@@YGXPBVnumericTypeDescriptor_internal@12@0_JPAX_N@Z"));
  int32_t stored = 0;
  universal8(real, digit, std::bit_cast<int64_t>(7.5), &stored, true);
  EXPECT_EQ(stored, 7);
  EXPECT_EQ(failureOf([&] { universal8(real, digit, std::bit_cast<int64_t>(10.0), &stored, false); }), 17u);
  EXPECT_EQ(stored, 7) << "nothing is stored on failure";

  using Universal4 = void(ZRK_STDCALL*)(const void*, const void*, int32_t, void*, bool);
  auto universal4 = reinterpret_cast<Universal4>(zrkRun_findExport(
      "?universalNumericConvert4_ex@RunTime@ZRK@@YGXPBVnumericTypeDescriptor_internal@12@0HPAX_N@Z"));
  double widened = 0;
  universal4(integer, real, -3, &widened, true);
  EXPECT_EQ(widened, -3.0);

  using RangeError = void(ZRK_STDCALL*)(const void*, int32_t);
  auto rangeError = reinterpret_cast<RangeError>(
      zrkRun_findExport("?ErrorRangeSigned@RunTime@ZRK@@YGXQBV?$numericTypeDescriptor@H@12@H@Z"));
  auto e = ZRK::Kernel::testing::raisedBy([&] { rangeError(digit, 12); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 302u);
  EXPECT_EQ(e->description(), u"The value '12' is not in range [0 .. 9] of the domain 'main::digit'");
}

TEST(RunExportTable, StringLexerAnswersTheLanguagesBoolean) {
  using Next = token(ZRK_STDCALL*)(stringLexerState&);
  using Match = uintptr_t(ZRK_STDCALL*)(stringLexerState&, const char16_t*);
  auto next = reinterpret_cast<Next>(
      zrkRun_findExport("?stringLexerGetNextToken@RunTime@ZRK@@YG?AW4token@12@AAUstringLexerState@12@@Z"));
  auto match = reinterpret_cast<Match>(zrkRun_findExport(
      "?stringLexerTryMatch@RunTime@ZRK@@YG?AW4boolean@_builtIn_class@@AAUstringLexerState@12@PBG@Z"));
  const char16_t* text = u"(x";
  stringLexerState state;
  state.current = text;
  state.cursor = 0x1001;
  EXPECT_EQ(next(state), token::other);
  EXPECT_EQ(state.tokenStart, text);
  EXPECT_EQ(match(state, u"(("), 1u);
  EXPECT_EQ(state.current, text + 1) << "a failed match leaves the state";
  EXPECT_EQ(state.cursor, 0x1002u);
  EXPECT_EQ(match(state, u"("), 2u);
  EXPECT_EQ(state.current, text + 1);
  EXPECT_EQ(state.cursor, 0x1002u);
  EXPECT_EQ(next(state), token::lowerIdentifier);
}

TEST(RunExportTable, ToBstrMakesAnAutomationString) {
  using ToBstr = char16_t* (*)(const char16_t*);
  auto toBstr = reinterpret_cast<ToBstr>(zrkRun_findExport("?toBstr@RunTime@ZRK@@YAPAGPBG@Z"));
  const char16_t escaped[] = {u'a', 0xFFFF, 0xFFFF, u'b', 0};
  char16_t* bstr = toBstr(escaped);
  ASSERT_EQ(zrk::platform::automationStringLength(bstr), 3u);
  EXPECT_EQ(std::u16string_view(bstr, 3), std::u16string_view(u"a\0b", 3));
  zrk::platform::freeAutomationString(bstr);
}

TEST(RunExportTable, ExtendedRealComesBackInANewCell) {
  // 1.5 as an x87 extended real: mantissa 0xC000000000000000, exponent 0x3FFF.
  const uint8_t real10[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F};
  double* cell = nullptr;
  const uintptr_t words[] = {reinterpret_cast<uintptr_t>(real10), reinterpret_cast<uintptr_t>(&cell)};
  callOwnConvention(zrkRun_findExport("?getReal10_Zarnik@RunTime@ZRK@@YAXXZ"), words, 2);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(*cell, 1.5);
  EXPECT_EQ(ZRK::Kernel::GetAllocatedMemoryBaseAddress(cell), cell);
}

// Each descriptor class's variable, under its class's name, holds the
// class's method table.
TEST(RunExportTable, MethodTableVariablesOfEveryClass) {
  for (const auto& c : descriptors::descriptorClasses()) {
    std::string name = std::string("?") + c.name + "VTBL_ptr@RunTime@ZRK@@3PAXA";
    auto* variable = static_cast<void* const*>(zrkRun_findExport(name.c_str()));
    ASSERT_NE(variable, nullptr) << name;
    EXPECT_EQ(variable, c.variable);
    EXPECT_EQ(*variable, c.methods) << name;
  }
}

TEST(RunExportTable, DescriptorRoutinesByName) {
  builder::DescriptorBuilder b;
  using SizeOfDomain = uint32_t(ZRK_STDCALL*)(const typeLibrary*);
  auto sizeOfDomain = reinterpret_cast<SizeOfDomain>(zrkRun_findExport("?sizeOfDomain@RunTime@ZRK@@YGIQBVtypeLibrary@12@@Z"));
  EXPECT_EQ(sizeOfDomain(b.integerLibrary(2)), 2u);
  EXPECT_EQ(sizeOfDomain(b.anyLibrary()), 8u);

  using Compare = compareResult(ZRK_STDCALL*)(const typeLibrary*, uintptr_t, uintptr_t);
  auto compare = reinterpret_cast<Compare>(zrkRun_findExport(
      "?compareTerms@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@QBVtypeLibrary@12@PAX1@Z"));
  EXPECT_EQ(compare(b.stringLibrary(), builder::stringTerm(u"b"), builder::stringTerm(u"a")), compareResult::greater);
  using Compare64 = compareResult(ZRK_STDCALL*)(int64_t, int64_t);
  auto compare64 = reinterpret_cast<Compare64>(
      zrkRun_findExport("?Comparison_I64@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@_J0@Z"));
  EXPECT_EQ(compare64(-(int64_t{1} << 40), 1), compareResult::less);

  // Conversions that fail without the raise flag fail to the backtrack
  // point.
  const scopeDescriptor* i = b.scope(u"I", {.isInterface = true});
  const scopeDescriptor* k = b.scope(u"K", {.isInterface = true});
  builder::ObjectClass cls = b.objectClass(u"C", 4);
  const void* table = b.viewMethodTable(cls.scope, 0, b.viewTable({{i, 0}}));
  static const void* object;
  object = &table;
  using Convert = const void*(ZRK_STDCALL*)(const scopeDescriptor*, const void*, int);
  static Convert convert;
  convert = reinterpret_cast<Convert>(
      zrkRun_findExport("?objectConversion@RunTime@ZRK@@YGQBVRObject@12@QBVscopeDescriptor@12@QBV312@H@Z"));
  static const scopeDescriptor* target;
  target = i;
  EXPECT_EQ(convert(i, object, 1), object);
  target = k;
  EXPECT_EQ(failureOf([] { convert(target, object, 0); }), 17u);
  EXPECT_EQ(raisedCode([] { convert(target, object, 1); }), 306u);
}

// The writers, conversions and unification by name, in the standard
// platform convention; failures fail to the backtrack point.
TEST(RunExportTable, WritersConversionsAndUnificationByName) {
  builder::DescriptorBuilder b;
  const typeLibrary* integer = b.integerLibrary();
  using Format = const char16_t*(ZRK_STDCALL*)(const char16_t*, const rEllipsisArguments*);
  auto format = reinterpret_cast<Format>(
      zrkRun_findExport("?format2String@RunTime@ZRK@@YGPBGPBGQBVrEllipsisArguments@12@@Z"));
  const rEllipsisArguments* arguments = builder::ellipsisArguments({{integer, 42}, {b.stringLibrary(), builder::stringTerm(u"s")}});
  EXPECT_EQ(std::u16string_view(format(u"%05d|%-3s|", arguments)), u"00042|s  |");
  EXPECT_EQ(raisedCode([&] { format(u"%d", arguments); }), 314u);
  using Write = const char16_t*(ZRK_STDCALL*)(bool, bool, const rEllipsisArguments*);
  auto write = reinterpret_cast<Write>(zrkRun_findExport("?write2String@RunTime@ZRK@@YGPBG_N0QBVrEllipsisArguments@12@@Z"));
  EXPECT_EQ(std::u16string_view(write(true, true, arguments)), u"42\"s\"");

  using ToString = const char16_t*(ZRK_STDCALL*)(const typeLibrary*, uintptr_t);
  auto toString = reinterpret_cast<ToString>(zrkRun_findExport("?toString@RunTime@ZRK@@YGPBGQBVtypeLibrary@12@PAX@Z"));
  EXPECT_EQ(std::u16string_view(toString(integer, static_cast<uint32_t>(-7))), u"-7");

  using Match = void(ZRK_STDCALL*)(const typeLibrary*, uintptr_t, uintptr_t);
  auto unify = reinterpret_cast<Match>(zrkRun_findExport("?Unify@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAX1@Z"));
  auto mustUnify = reinterpret_cast<Match>(zrkRun_findExport("?MustUnify@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAX1@Z"));
  unify(integer, 3, 3);
  EXPECT_EQ(failureOf([&] { unify(integer, 3, 4); }), 17u);
  EXPECT_EQ(raisedCode([&] { mustUnify(integer, 3, 4); }), 333u);

  using Convert = void(ZRK_STDCALL*)(const typeLibrary*, const typeLibrary*, uintptr_t, uint32_t, uintptr_t, uintptr_t*);
  auto convert = reinterpret_cast<Convert>(zrkRun_findExport(
      "?generalConversion@RunTime@ZRK@@YGXQBVtypeLibrary@12@0PAXIW4boolean@_builtIn_class@@QAX@Z"));
  uintptr_t out = 0;
  convert(b.realLibrary(4), integer, 2, 0, languageTrue, &out);
  EXPECT_EQ(std::bit_cast<float>(static_cast<uint32_t>(out)), 2.0f);
  EXPECT_EQ(failureOf([&] { convert(b.stringLibrary(), integer, 2, 0, languageFalse, &out); }), 17u);
  EXPECT_EQ(raisedCode([&] { convert(b.stringLibrary(), integer, 2, 0, languageTrue, &out); }), 332u);

  EXPECT_EQ(zrkRun_findExport("?RetractFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z"),
            reinterpret_cast<void*>(&RetractFullTermClassWCTS));
}

TEST(RunExportTable, LookupIsVisibleToALoader) {
  void* self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  auto find = reinterpret_cast<void* (*)(const char*)>(dlsym(self, "zrkRun_findExport"));
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find("?Power32@RunTime@ZRK@@YGMMM@Z"), zrkRun_findExport("?Power32@RunTime@ZRK@@YGMMM@Z"));
  dlclose(self);
}

}  // namespace
}  // namespace ZRK::RunTime
