#include "runtime/support/exportTable.h"

#include <array>

#include "foundation/callingConvention.h"
#include "runtime/support/comparison/listMembership.h"
#include "runtime/support/comparison/termComparison.h"
#include "runtime/support/comparison/unification.h"
#include "runtime/support/crc32.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/exportedForms.h"
#include "runtime/support/facts/factChains.h"
#include "runtime/support/facts/factDatabases.h"
#include "runtime/support/facts/factStorage.h"
#include "runtime/support/integerArithmetic.h"
#include "runtime/support/mathFunctions.h"
#include "runtime/support/moduleFactStatistics.h"
#include "runtime/support/moduleRegistration.h"
#include "runtime/support/monitor.h"
#include "runtime/support/objects/objectAllocation.h"
#include "runtime/support/objects/objectConversion.h"
#include "runtime/support/procAddressLoading.h"
#include "runtime/support/randomNumbers.h"
#include "runtime/support/singleFacts.h"
#include "runtime/support/binaryAccess.h"
#include "runtime/support/binary/binaryTerms.h"
#include "runtime/support/facts/databaseText.h"
#include "runtime/support/image/imageForm.h"
#include "runtime/support/streams/inputStream.h"
#include "runtime/support/text/string2Term.h"
#include "runtime/support/smallTermServices.h"
#include "runtime/support/streams/ellipsis.h"
#include "runtime/support/streams/formattedWrites.h"
#include "runtime/support/streams/outputStream.h"
#include "runtime/support/stringLexer.h"
#include "runtime/support/targetServices.h"
#include "runtime/support/text/toString.h"
#include "runtime/support/universal/universalValues.h"
#include "runtime/support/userView/debugViewThread.h"

namespace ZRK::RunTime {

namespace {

template <typename Routine>
void* routine(Routine* r) {
  return reinterpret_cast<void*>(r);
}

// The address of an exported variable, for the table's routine column.
void* variable(void* const* v) { return const_cast<void**>(v); }

// Entered by a jump in the language's own convention (getReal10.S).
extern "C" void zrkRun_getReal10_Zarnik();

// The inline-field copy in the standard platform convention.
void ZRK_STDCALL copyString2inlineExport(void* destination, const void* string, uint32_t capacity,
                                         uint32_t charSize) {
  copyString2inline(destination, string, capacity, charSize);
}

// The one table of zrkRun's exports. Link names are MSVC-decorated: YA the
// C convention, YG the standard platform convention; texts are "G"
// (unsigned short) characters and binaries point at the class TBinary, as
// in the names generated code imports. Add new routines here.
const auto exports = std::to_array<zrk::ExportEntry>({
    // 64-bit arithmetic by value.
    {"?addUnsigned64_zarnik@RunTime@ZRK@@YG_K_K0@Z", routine(addUnsigned64_zarnik)},
    {"?addUnsigned64WOO_zarnik@RunTime@ZRK@@YG_K_K0@Z", routine(addUnsigned64WOO_zarnik)},
    {"?addInteger64_zarnik@RunTime@ZRK@@YG_J_J0@Z", routine(addInteger64_zarnik)},
    {"?subUnsigned64_zarnik@RunTime@ZRK@@YG_K_K0@Z", routine(subUnsigned64_zarnik)},
    {"?subUnsigned64WOO_zarnik@RunTime@ZRK@@YG_K_K0@Z", routine(subUnsigned64WOO_zarnik)},
    {"?subInteger64_zarnik@RunTime@ZRK@@YG_J_J0@Z", routine(subInteger64_zarnik)},
    {"?mulInteger64_zarnik@RunTime@ZRK@@YG_J_J0@Z", routine(mulInteger64_zarnik)},
    {"?mulUnsigned64_zarnik@RunTime@ZRK@@YG_K_K0@Z", routine(mulUnsigned64_zarnik)},
    {"?int64div_zarnik@RunTime@ZRK@@YG_J_J0@Z", routine(int64div_zarnik)},
    {"?int64mod_zarnik@RunTime@ZRK@@YG_J_J0@Z", routine(int64mod_zarnik)},
    {"?int64quot_zarnik@RunTime@ZRK@@YG_J_J0@Z", routine(int64quot_zarnik)},
    {"?int64rem_zarnik@RunTime@ZRK@@YG_J_J0@Z", routine(int64rem_zarnik)},
    {"?uint64div_zarnik@RunTime@ZRK@@YG_K_K0@Z", routine(uint64div_zarnik)},
    {"?uint64quot_zarnik@RunTime@ZRK@@YG_K_K0@Z", routine(uint64div_zarnik)},
    {"?uint64mod_zarnik@RunTime@ZRK@@YG_K_K0@Z", routine(uint64mod_zarnik)},
    {"?uint64rem_zarnik@RunTime@ZRK@@YG_K_K0@Z", routine(uint64mod_zarnik)},
    // 64-bit arithmetic through cells of the collected heap.
    {"?addUnsigned64@RunTime@ZRK@@YAPA_KPB_K0@Z", routine(addUnsigned64)},
    {"?addInteger64@RunTime@ZRK@@YAPA_JPB_J0@Z", routine(addInteger64)},
    {"?subUnsigned64@RunTime@ZRK@@YAPA_KPB_K0@Z", routine(subUnsigned64)},
    {"?subInteger64@RunTime@ZRK@@YAPA_JPB_J0@Z", routine(subInteger64)},
    {"?int64div32@RunTime@ZRK@@YAXPB_JHPAPA_JPAH@Z",
     routine(static_cast<void (*)(const int64_t*, int32_t, int64_t**, int32_t*)>(int64div32))},
    {"?int64xReal@RunTime@ZRK@@YAPA_JPB_JN@Z", routine(static_cast<int64_t* (*)(const int64_t*, double)>(int64xReal))},
    // Bit operations.
    {"?bitAnd@RunTime@ZRK@@YAIII@Z", routine(bitAnd)},
    {"?bitOr@RunTime@ZRK@@YAIII@Z", routine(bitOr)},
    {"?bitXor@RunTime@ZRK@@YAIII@Z", routine(bitXor)},
    {"?bitNot@RunTime@ZRK@@YAII@Z", routine(bitNot)},
    {"?bitLeft@RunTime@ZRK@@YAIII@Z", routine(bitLeft)},
    {"?bitRight@RunTime@ZRK@@YAIII@Z", routine(bitRight)},
    {"?bitAnd64@RunTime@ZRK@@YA_K_K0@Z", routine(bitAnd64)},
    {"?bitOr64@RunTime@ZRK@@YA_K_K0@Z", routine(bitOr64)},
    {"?bitXor64@RunTime@ZRK@@YA_K_K0@Z", routine(bitXor64)},
    {"?bitNot64@RunTime@ZRK@@YA_K_K@Z", routine(bitNot64)},
    {"?bitLeft64@RunTime@ZRK@@YA_K_K0@Z", routine(bitLeft64)},
    {"?bitRight64@RunTime@ZRK@@YA_K_K0@Z", routine(bitRight64)},
    // Power, rounding and absolute values.
    {"?Power@RunTime@ZRK@@YGHHI@Z", routine(static_cast<int32_t(ZRK_STDCALL*)(int32_t, uint32_t)>(Power))},
    {"?Power@RunTime@ZRK@@YGIII@Z", routine(static_cast<uint32_t(ZRK_STDCALL*)(uint32_t, uint32_t)>(Power))},
    {"?Power@RunTime@ZRK@@YGNNN@Z", routine(static_cast<double(ZRK_STDCALL*)(double, double)>(Power))},
    {"?Power32@RunTime@ZRK@@YGMMM@Z", routine(Power32)},
    {"?Power64i@RunTime@ZRK@@YG_J_JI@Z", routine(Power64i)},
    {"?Power64u@RunTime@ZRK@@YG_K_KI@Z", routine(Power64u)},
    {"?roundToInteger@RunTime@ZRK@@YGHN@Z", routine(roundToInteger)},
    {"?roundToInteger64@RunTime@ZRK@@YG_JN@Z", routine(roundToInteger64)},
    {"?roundToUnsigned@RunTime@ZRK@@YGIN@Z", routine(roundToUnsigned)},
    {"?roundToUnsigned64@RunTime@ZRK@@YG_KN@Z", routine(roundToUnsigned64)},
    {"?abs_ii@RunTime@ZRK@@YAHH@Z", routine(abs_ii)},
    {"?abs_iu@RunTime@ZRK@@YAIH@Z", routine(abs_iu)},
    {"?abs_rr@RunTime@ZRK@@YANN@Z", routine(abs_rr)},
    // Real functions and random numbers.
    {"?ln@RunTime@ZRK@@YANN@Z", routine(RunTime::ln)},
    {"?log@RunTime@ZRK@@YANN@Z", routine(RunTime::log)},
    {"?sqrt@RunTime@ZRK@@YANN@Z", routine(RunTime::sqrt)},
    {"?exp@RunTime@ZRK@@YANN@Z", routine(RunTime::exp)},
    {"?round@RunTime@ZRK@@YANN@Z", routine(RunTime::round)},
    {"?trunc@RunTime@ZRK@@YANN@Z", routine(RunTime::trunc)},
    {"?sin@RunTime@ZRK@@YANN@Z", routine(RunTime::sin)},
    {"?cos@RunTime@ZRK@@YANN@Z", routine(RunTime::cos)},
    {"?tan@RunTime@ZRK@@YANN@Z", routine(RunTime::tan)},
    {"?arctan@RunTime@ZRK@@YANN@Z", routine(RunTime::arctan)},
    {"?GetFPUcontrol@RunTime@ZRK@@YAIXZ", routine(GetFPUcontrol)},
    {"?GetFPUcontrol87@RunTime@ZRK@@YAGXZ", routine(GetFPUcontrol87)},
    {"?randomInit@RunTime@ZRK@@YAXI@Z", routine(randomInit)},
    {"?random_0@RunTime@ZRK@@YANXZ", routine(random_0)},
    {"?random_1@RunTime@ZRK@@YAII@Z", routine(random_1)},
    // Binaries.
    {"?CompressBinary@RunTime@ZRK@@YAPBVTBinary@@PBV3@@Z", routine(exported::CompressBinary)},
    {"?ExpandBinary@RunTime@ZRK@@YAPBVTBinary@@PBV3@@Z", routine(exported::ExpandBinary)},
    {"?ExpandBinaryNonAtomic@RunTime@ZRK@@YAPBVTBinary@@PBV3@@Z", routine(exported::ExpandBinaryNonAtomic)},
    {"?toStringCompact@RunTime@ZRK@@YAPBGPBVTBinary@@@Z", routine(exported::toStringCompact)},
    {"?Crc32Binary_i@RunTime@ZRK@@YAIPBVTBinary@@@Z", routine(exported::Crc32Binary_i)},
    {"?Crc32Binary_ii@RunTime@ZRK@@YAIPBVTBinary@@I@Z", routine(exported::Crc32Binary_ii)},
    {"?calculateCRC@RunTime@ZRK@@YAIPBVTBinary@@I@Z", routine(exported::Crc32Binary_ii)},
    {"?toBinaryCompact@RunTime@ZRK@@YAPBVTBinary@@PBG@Z", routine(exported::toBinaryCompact)},
    {"?toBinaryCompactNonAtomic@RunTime@ZRK@@YAPBVTBinary@@PBG@Z", routine(exported::toBinaryCompactNonAtomic)},
    {"?binarySearch@RunTime@ZRK@@YAIPBXI0I@Z", routine(exported::binarySearch)},
    {"?SetReal@RunTime@ZRK@@YAXPAVTBinary@@IN@Z", routine(SetReal)},
    {"?GetReal@RunTime@ZRK@@YANPBVTBinary@@I@Z", routine(GetReal)},
    {"?compressBinary@RunTime@ZRK@@YAPBVTBinary@@PBV3@@Z", routine(exported::compressBinary)},
    {"?expandBinary@RunTime@ZRK@@YAPBVTBinary@@PBV3@@Z", routine(exported::expandBinary)},
    // Strings.
    {"?create@RunTime@ZRK@@YAPBGI@Z", routine(static_cast<const char16_t* (*)(uint32_t)>(exported::create))},
    {"?create@RunTime@ZRK@@YAPBGIPBG@Z",
     routine(static_cast<const char16_t* (*)(uint32_t, const char16_t*)>(exported::create))},
    {"?create8@RunTime@ZRK@@YAPBDI@Z", routine(exported::create8)},
    {"?search@RunTime@ZRK@@YA_NPBG0PAI@Z", routine(exported::search)},
    {"?searchch@RunTime@ZRK@@YA_NPBGGPAI@Z", routine(exported::searchch)},
    {"?searchBack@RunTime@ZRK@@YA_NPBG0PAI@Z", routine(exported::searchBack)},
    {"?searchBackCh@RunTime@ZRK@@YAIPBGG@Z", routine(exported::searchBackCh)},
    {"?searchForChar@RunTime@ZRK@@YAIPBGGI@Z", routine(exported::searchForChar)},
    {"?searchForChar8@RunTime@ZRK@@YAIPBDDI@Z", routine(exported::searchForChar8)},
    {"?tryCheckPosition@RunTime@ZRK@@YAXIPBG@Z", routine(exported::tryCheckPosition)},
    {"?replace@RunTime@ZRK@@YAPBGPBG00H_N@Z",
     routine(static_cast<const char16_t* (*)(const char16_t*, const char16_t*, const char16_t*, int, bool)>(
         exported::replace))},
    {"?replace@RunTime@ZRK@@YAPBGPBG00H_NPAI@Z",
     routine(static_cast<const char16_t* (*)(const char16_t*, const char16_t*, const char16_t*, int, bool, uint32_t*)>(
         exported::replace))},
    {"?trimFront@RunTime@ZRK@@YAPBGPBG@Z", routine(exported::trimFront)},
    {"?trimLast@RunTime@ZRK@@YAPBGPBG@Z", routine(exported::trimLast)},
    {"?trimInner@RunTime@ZRK@@YAPBGPBG@Z", routine(exported::trimInner)},
    {"?isAlpha@RunTime@ZRK@@YA_NPBG@Z", routine(exported::isAlpha)},
    {"?compareN@RunTime@ZRK@@YAHPBG0I@Z", routine(exported::compareN)},
    {"?frontToken@RunTime@ZRK@@YA_NPBGPAPBG1@Z", routine(exported::frontToken)},
    {"?getZarnikStringLength@RunTime@ZRK@@YAIPAG@Z", routine(exported::getZarnikStringLength)},
    {"?toString@RunTime@ZRK@@YAXPAG0@Z", routine(exported::toString)},
    {"?toBstr@RunTime@ZRK@@YAPAGPBG@Z", routine(exported::toBstr)},
    {"?stringLexerGetNextToken@RunTime@ZRK@@YG?AW4token@12@AAUstringLexerState@12@@Z",
     routine(exported::stringLexerGetNextToken)},
    {"?stringLexerTryMatch@RunTime@ZRK@@YG?AW4boolean@_builtIn_class@@AAUstringLexerState@12@PBG@Z",
     routine(exported::stringLexerTryMatch)},
    // Small term services.
    {"?packCursor@RunTime@ZRK@@YAIII@Z", routine(packCursor)},
    {"?unpackCursor@RunTime@ZRK@@YAXIAAI0@Z", routine(unpackCursor)},
    {"?stringOverrunCheckEx@RunTime@ZRK@@YGXQBXIIH@Z", routine(exported::stringOverrunCheckEx)},
    {"?copyString2inline@RunTime@ZRK@@YGXQAXQBXII@Z", routine(copyString2inlineExport)},
    {"?getReal10_Zarnik@RunTime@ZRK@@YAXXZ", routine(zrkRun_getReal10_Zarnik)},
    {"?setMemory8@RunTime@ZRK@@YAXPAXE@Z", routine(setMemory8)},
    {"?setMemory16@RunTime@ZRK@@YAXPAXG@Z", routine(setMemory16)},
    {"?setMemory32@RunTime@ZRK@@YAXPAXI@Z", routine(setMemory32)},
    {"?setMemory64@RunTime@ZRK@@YAXPAXN@Z", routine(setMemory64)},
    // Target services and dynamic loading.
    {"ShiftTargetAddress", routine(ShiftTargetAddress)},
    {"ShiftTargetAddressDiff", routine(ShiftTargetAddressDiff)},
    {"invokeHtmlHelpW", routine(invokeHtmlHelpW)},
    {"?LoadProcAddress@RunTime@ZRK@@YGP6GHXZQBGQBDPAP6GHXZ@Z", routine(LoadProcAddress)},
    // Numeric conversions and range errors.
    {"?ConvertExII@RunTime@ZRK@@YGHPBVbaseIntegerDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@H@12@HH@Z",
     routine(exported::ConvertExII)},
    {"?ConvertExIU@RunTime@ZRK@@YGIPBVbaseIntegerDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@I@12@HH@Z",
     routine(exported::ConvertExIU)},
    {"?ConvertExIR@RunTime@ZRK@@YGNPBVbaseIntegerDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@N@12@HH@Z",
     routine(exported::ConvertExIR)},
    {"?ConvertExUU@RunTime@ZRK@@YGIPBVbaseUnsignedDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@I@12@IH@Z",
     routine(exported::ConvertExUU)},
    {"?ConvertExUI@RunTime@ZRK@@YGHPBVbaseUnsignedDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@H@12@IH@Z",
     routine(exported::ConvertExUI)},
    {"?ConvertExUR@RunTime@ZRK@@YGNPBVbaseUnsignedDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@N@12@IH@Z",
     routine(exported::ConvertExUR)},
    {"?ConvertExRR@RunTime@ZRK@@YGNPBV?$numericTypeDescriptor@N@12@0NH@Z", routine(exported::ConvertExRR)},
    {"?ConvertExRI@RunTime@ZRK@@YGHPBV?$numericTypeDescriptor@N@12@PBV?$numericTypeDescriptor@H@12@NH@Z",
     routine(exported::ConvertExRI)},
    {"?ConvertExRU@RunTime@ZRK@@YGIPBV?$numericTypeDescriptor@N@12@PBV?$numericTypeDescriptor@I@12@NH@Z",
     routine(exported::ConvertExRU)},
    {"?universalNumericConvert4_ex@RunTime@ZRK@@YGXPBVnumericTypeDescriptor_internal@12@0HPAX_N@Z",
     routine(exported::universalNumericConvert4_ex)},
    {"?universalNumericConvert8_ex@RunTime@ZRK@@YGXPBVnumericTypeDescriptor_internal@12@0_JPAX_N@Z",
     routine(exported::universalNumericConvert8_ex)},
    {"?ErrorRangeSigned@RunTime@ZRK@@YGXQBV?$numericTypeDescriptor@H@12@H@Z", routine(exported::ErrorRangeSigned)},
    {"?ErrorRangeUnsigned@RunTime@ZRK@@YGXQBV?$numericTypeDescriptor@I@12@I@Z", routine(exported::ErrorRangeUnsigned)},
    // Terms measured and list cells made through their type library.
    {"?sizeOfTerm@RunTime@ZRK@@YGIQBVtypeLibrary@12@PAX@Z", routine(static_cast<uint32_t ZRK_STDCALL (*)(const typeLibrary*, void*)>(sizeOfTerm))},
    {"?AllocListElementByTypeP@RunTime@ZRK@@YGPBU?$__packedList_struct@E@@QBVtypeLibrary@12@@Z", routine(AllocListElementByTypeP)},
    {"?sizeOfDomain@RunTime@ZRK@@YGIQBVtypeLibrary@12@@Z", routine(sizeOfDomain)},
    // The method tables of the descriptor classes: data, one variable each.
#define ZRK_DESCRIPTOR_CLASS(name) {"?" #name "VTBL_ptr@RunTime@ZRK@@3PAXA", variable(&name##VTBL_ptr)},
#include "runtime/support/descriptors/descriptorClassList.inc"
#undef ZRK_DESCRIPTOR_CLASS
    // Term comparison.
    {"?compareTerms@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@QBVtypeLibrary@12@PAX1@Z", routine(compareTerms)},
    {"?CompareTerms_Zarnik@RunTime@ZRK@@YA?AW4compareResult@_builtIn_class@@XZ", routine(zrkRun_CompareTerms_Zarnik)},
    {"?Comparison@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@PBVTBinary@@0@Z",
     routine(static_cast<compareResult(ZRK_STDCALL*)(const unsigned char*, const unsigned char*)>(Comparison))},
    {"?Comparison@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@PBVRObject@12@0@Z",
     routine(static_cast<compareResult(ZRK_STDCALL*)(const RObject*, const RObject*)>(Comparison))},
    {"?Comparison_I64@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@_J0@Z", routine(Comparison_I64)},
    {"?Comparison_U64@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@_K0@Z", routine(Comparison_U64)},
    {"?isListMember_zarnik@RunTime@ZRK@@YAXXZ", routine(zrkRun_isListMember_zarnik)},
    {"?getListMember_nd_zarnik_opt@RunTime@ZRK@@YAXXZ", routine(zrkRun_getListMember_nd_zarnik_opt)},
    // Objects.
    {"?AllocateObjectEx@RunTime@ZRK@@YGPAEQBVRObjectClassDescriptorInfo@12@PAP6GXPAX@Z@Z", routine(AllocateObjectEx)},
    {"?objectConversion@RunTime@ZRK@@YGQBVRObject@12@QBVscopeDescriptor@12@QBV312@H@Z", routine(objectConversionOrFail)},
    {"?firstBranchObjectConversion@RunTime@ZRK@@YGQBVRObject@12@QBVscopeDescriptor@12@QBV312@H@Z",
     routine(firstBranchObjectConversionOrFail)},
    {"?Error_RetiredVirtualFunction@RunTime@ZRK@@YGXQBGQBVscopeDescriptor@12@@Z", routine(Error_RetiredVirtualFunction)},
    // Output streams, formatted writes and variable-argument blocks.
    {"?InitWrite@RunTime@ZRK@@YGPAVROutputStreamImpl@12@PAVRBufferProvider@12@@Z", routine(InitWrite)},
    {"?writeBytes2Stream@RunTime@ZRK@@YGXPAVROutputStreamImpl@12@PBXI@Z", routine(writeBytes2Stream)},
    {"?write2Stream@RunTime@ZRK@@YGXPAVROutputStreamImpl@12@_N1QBVrEllipsisArguments@12@@Z", routine(write2Stream)},
    {"?write2String@RunTime@ZRK@@YGPBG_N0QBVrEllipsisArguments@12@@Z", routine(write2String)},
    {"?format2Stream@RunTime@ZRK@@YGXPAVROutputStreamImpl@12@PBGQBVrEllipsisArguments@12@@Z", routine(format2Stream)},
    {"?format2String@RunTime@ZRK@@YGPBGPBGQBVrEllipsisArguments@12@@Z", routine(format2String)},
    {"?fromEllipsis@RunTime@ZRK@@YGPBU?$__packedList_struct@PAVanyTermValue@RunTime@ZRK@@@@QBVrEllipsisArguments@12@@Z",
     routine(fromEllipsis)},
    {"?toEllipsis@RunTime@ZRK@@YGPBVrEllipsisArguments@12@QBU?$__packedList_struct@PAVanyTermValue@RunTime@ZRK@@@@@Z",
     routine(toEllipsis)},
    // Text forms, universal values and general conversion.
    {"?toString@RunTime@ZRK@@YGPBGQBVtypeLibrary@12@PAX@Z", routine(toString)},
    {"?toAny@RunTime@ZRK@@YGQBVanyTermValue@12@QBVtypeLibrary@12@PAX@Z", routine(toAny)},
    {"?any2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@QBVanyTermValue@12@PAPAX@Z", routine(any2TermExport)},
    {"?tryAny2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@QBVanyTermValue@12@PAPAX@Z", routine(tryAny2TermOrFail)},
    {"?generalConversion@RunTime@ZRK@@YGXQBVtypeLibrary@12@0PAXIW4boolean@_builtIn_class@@QAX@Z",
     routine(generalConversionOrFail)},
    // Unification.
    {"?Unify@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAX1@Z", routine(Unify)},
    {"?MustUnify@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAX1@Z", routine(MustUnify)},
    {"?Error_TermsCannotBeMatched@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAX1@Z", routine(Error_TermsCannotBeMatched)},
    {"?Error_TermsCannotBeMatched2@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAXPBG@Z", routine(Error_TermsCannotBeMatched2)},
    // Fact databases.
    {"?AssertAFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z", routine(AssertAFullTermClassWCTS)},
    {"?AssertZFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z", routine(AssertZFullTermClassWCTS)},
    {"?AssertAFullTermObjectWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@QAVRObject@12@@Z",
     routine(AssertAFullTermObjectWCTS)},
    {"?AssertZFullTermObjectWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@QAVRObject@12@@Z",
     routine(AssertZFullTermObjectWCTS)},
    {"?AssertANonDetermFactWCTS@RunTime@ZRK@@YGXITRTerm@12@PAVrFactList@12@II@Z", routine(AssertANonDetermFactWCTS)},
    {"?AssertZNonDetermFactWCTS@RunTime@ZRK@@YGXITRTerm@12@PAVrFactList@12@II@Z", routine(AssertZNonDetermFactWCTS)},
    {"?Error_DetermFactIsAlreadyAsserted@RunTime@ZRK@@YAXQBVtypeLibrary@12@I@Z",
     routine(Error_DetermFactIsAlreadyAsserted)},
    {"?RetractFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z", routine(RetractFullTermClassWCTS)},
    {"?RetractFullTermObjectWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@QAVRObject@12@@Z",
     routine(RetractFullTermObjectWCTS)},
    {"?RetractAllFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z",
     routine(RetractAllFullTermClassWCTS)},
    {"?RetractAllFullTermObjectWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@QAVRObject@12@@Z",
     routine(RetractAllFullTermObjectWCTS)},
    {"?RetractClassFactWithAssignmentWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAPATRTerm@12@@Z",
     routine(RetractClassFactWithAssignmentWCTS)},
    {"?RetractObjectFactWithAssignmentWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@QAVRObject@12@PAPATRTerm@12@@Z",
     routine(RetractObjectFactWithAssignmentWCTS)},
    {"?FinishRetractWCTS@RunTime@ZRK@@YGXPAVrFactItem@12@PAPAV312@@Z", routine(FinishRetractWCTS)},
    {"?RetractFactDataBaseWCTS@RunTime@ZRK@@YGXQBVfactDbValue@12@@Z", routine(RetractFactDataBaseWCTS)},
    // Single facts and the module fact statistics.
    {"?Error_SingleFactHasNoValue@RunTime@ZRK@@YAXQBVtypeLibrary@12@I@Z", routine(Error_SingleFactHasNoValue)},
    {"?checkNotInitializedSingleFact@RunTime@ZRK@@YGXQBVtypeLibrary@12@I0PAX@Z", routine(checkNotInitializedSingleFact)},
    {"?getSemiSingleOrDetermArityOneFactValue@RunTime@ZRK@@YGPAXQBVtypeLibrary@12@I0QAPAXPAX@Z",
     routine(getSemiSingleOrDetermArityOneFactValueOrFail)},
    {"?setFactArity1Value@RunTime@ZRK@@YGXQBVfactFunctorDescriptor@12@QBVtypeLibrary@12@PAXQAPAX@Z",
     routine(setFactArity1Value)},
    {"?buildModuleListP@RunTime@ZRK@@YGPBU?$__packedList_struct@PAUmodule_tt@@@@XZ", routine(buildModuleListP)},
    // Module start-up and termination; module handles are HINSTANCEs.
    {"?RunUnitInitialization@RunTime@ZRK@@YGHPAUHINSTANCE__@@@Z", routine(RunUnitInitialization)},
    {"?InitializationDictionaries@RunTime@ZRK@@YGHPBUdicofdic@12@@Z", routine(InitializationDictionaries)},
    {"?RunUnitTermination@RunTime@ZRK@@YGXPAUHINSTANCE__@@@Z", routine(RunUnitTermination)},
    // The debugger's user-view service: the thread routine and its buffer.
    {"?DebugViewThread@RunTime@ZRK@@YGKPAX@Z", routine(DebugViewThread)},
    {"?zrkUserViewExchangeBuffer@RunTime@ZRK@@3PA_WA", static_cast<void*>(zrkUserViewExchangeBuffer)},
    // Monitors and entry guards.
    {"?createMonitor@RunTime@ZRK@@YGPAXXZ", routine(createMonitor)},
    {"?createEntryGuard@RunTime@ZRK@@YGPAXW4boolean@_builtIn_class@@@Z", routine(createEntryGuard)},
    {"?enterMonitor@RunTime@ZRK@@YGXPAX@Z", routine(enterMonitor)},
    {"?enterGuardedMonitor@RunTime@ZRK@@YGXPAX0@Z", routine(enterGuardedMonitor)},
    {"?leaveMonitor@RunTime@ZRK@@YGXPAX@Z", routine(leaveMonitor)},
    {"?setSignaled@RunTime@ZRK@@YGXPAXW4boolean@_builtIn_class@@@Z", routine(setSignaled)},
    // Input streams, the text reader, the binary forms, fact database texts.
    {"?InitInputParser@RunTime@ZRK@@YGPAVRInputStreamImpl@12@PAVRROBufferProvider@12@@Z",
     routine(static_cast<RInputStreamImpl*(ZRK_STDCALL*)(RROBufferProvider*)>(InitInputParser))},
    {"?InitInputParser@RunTime@ZRK@@YGPAVRInputStreamImpl@12@PAVRROBufferProvider@12@PBXI@Z",
     routine(static_cast<RInputStreamImpl*(ZRK_STDCALL*)(RROBufferProvider*, const void*, uint32_t)>(InitInputParser))},
    {"?ParseChar@RunTime@ZRK@@YGGPAVRInputStreamImpl@12@@Z", routine(ParseChar)},
    {"?ungetChar@RunTime@ZRK@@YGXPAVRInputStreamImpl@12@@Z", routine(ungetChar)},
    {"?ParseLine@RunTime@ZRK@@YGPBGPAVRInputStreamImpl@12@@Z", routine(ParseLine)},
    {"?ParseLineCRLF@RunTime@ZRK@@YGPBGPAVRInputStreamImpl@12@@Z", routine(ParseLineCRLF)},
    {"?ParseString@RunTime@ZRK@@YGPBGPAVRInputStreamImpl@12@I@Z", routine(ParseString)},
    {"?ParseBytes@RunTime@ZRK@@YGPBVTBinary@@PAVRInputStreamImpl@12@I@Z", routine(ParseBytes)},
    {"?ParseFromStream@RunTime@ZRK@@YGPAXQBVtypeLibrary@12@PAVRInputStreamImpl@12@I@Z", routine(ParseFromStream)},
    {"?string2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@PBGPAPAX@Z", routine(string2Term)},
    {"?tryString2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@PBGPAPAX@Z", routine(tryString2Term)},
    {"?getSharpSequenceEndBound@RunTime@ZRK@@YGGG@Z", routine(getSharpSequenceEndBound)},
    {"?isDisabledAsSharpSequenceBegin@RunTime@ZRK@@YG_NG@Z", routine(isDisabledAsSharpSequenceBegin)},
    {"?toBinary@RunTime@ZRK@@YGPBVTBinary@@QBVtypeLibrary@12@PAX@Z", routine(toBinary)},
    {"?binary2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@QBVTBinary@@PAPAX@Z", routine(binary2Term)},
    {"?tryBinary2Term@RunTime@ZRK@@YGXQBVtypeLibrary@12@QBVTBinary@@PAPAX@Z", routine(tryBinary2Term)},
    {"?toBinary6x@RunTime@ZRK@@YGPBVTBinary@@QBVtypeLibrary@12@PAX@Z", routine(toBinary6x)},
    {"?binary6x2Term@RunTime@ZRK@@YGPAXQBVtypeLibrary@12@QBVTBinary@@@Z", routine(binary6x2Term)},
    {"?saveDatabase@RunTime@ZRK@@YGXQBVfactDbValue@12@PAVROutputStreamImpl@12@@Z", routine(saveDatabase)},
    {"?database2String@RunTime@ZRK@@YGPBGQBVfactDbValue@12@@Z", routine(database2String)},
    {"?consultDatabase@RunTime@ZRK@@YGXQBVfactDbValue@12@PAVRInputStreamImpl@12@@Z", routine(consultDatabase)},
    {"?string2Database@RunTime@ZRK@@YGXQBVfactDbValue@12@PBG@Z", routine(string2Database)},
});

}  // namespace

std::span<const zrk::ExportEntry> exportTable() { return exports; }

}  // namespace ZRK::RunTime

void* zrkRun_findExport(const char* linkName) { return zrk::findExport(ZRK::RunTime::exportTable(), linkName); }
