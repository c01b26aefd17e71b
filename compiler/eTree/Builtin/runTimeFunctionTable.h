// The run-time routines that generated code calls, one row per kind in
// their fixed order: the kind, its link name on the 32-bit target and on
// the 64-bit target. The names are the decorated names of the kernel's
// (ZRK::Kernel) and the run-time support library's (ZRK::RunTime)
// functions; a 64-bit name is the decoration of the same declaration for
// the 64-bit target (cdecl, pointers with the 64-bit qualifier) unless the
// declaration itself differs there (sizes of 64 bits, the trap top
// routines that keep their 32-bit form). A name beginning with
// "UNSUPPORTED_" names a routine that does not exist on that target: a
// unit that calls it does not link.
#pragma once

#define ZRK_RUN_TIME_FUNCTIONS(X) \
  X(rtf_GetTrapTop, "?GetTrapTop@Kernel@ZRK@@YGQAVTBackTrackBlock@12@XZ", \
    "?GetTrapTop@Kernel@ZRK@@YGQAVTBackTrackBlock@12@XZ") \
  X(rtf_SetTrapTop, "?SetTrapTop@Kernel@ZRK@@YGXPAVTBackTrackBlock@12@@Z", \
    "?SetTrapTop@Kernel@ZRK@@YGXPAVTBackTrackBlock@12@@Z") \
  X(rtf_StkTrap, "?StkTrap@Kernel@ZRK@@YAXXZ", \
    "?StkTrap@Kernel@ZRK@@YAXXZ") \
  X(rtf_StkBack_2, "?Stkb2@Kernel@ZRK@@YAXXZ", \
    "?Stkb2@Kernel@ZRK@@YAXXZ") \
  X(rtf_StkBack_3, "?Stkb3@Kernel@ZRK@@YAXXZ", \
    "?Stkb3@Kernel@ZRK@@YAXXZ") \
  X(rtf_Cut, "?Cut_Zarnik@Kernel@ZRK@@YAXXZ", \
    "?Cut_Zarnik@Kernel@ZRK@@YAXXZ") \
  X(rtf_LocalCut, "?LocalCut2@Kernel@ZRK@@YAXPAE@Z", \
    "?LocalCut2@Kernel@ZRK@@YAXPAE@Z") \
  X(rtf_Fail, "?Run_Fail@Kernel@ZRK@@YAXXZ", \
    "?Run_Fail@Kernel@ZRK@@YAXXZ") \
  X(rtf_ErrorExit, "?ZRK_ErrorExit@Kernel@ZRK@@YGXI@Z", \
    "?ZRK_ErrorExit@Kernel@ZRK@@YAXI@Z") \
  X(rtf_ErrorExit_7, "?ZRK_ErrorExit7@Kernel@ZRK@@YGXPBVtrapInfo_interface@12@@Z", \
    "?ZRK_ErrorExit7@Kernel@ZRK@@YAXPEBVtrapInfo_interface@12@@Z") \
  X(rtf_Succeed, "?Succeed_Zarnik@Kernel@ZRK@@YAXXZ", \
    "?Succeed_Zarnik@Kernel@ZRK@@YAXXZ") \
  X(rtf_AssertAFullTermClassWCTS, "?AssertAFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z", \
    "?AssertAFullTermClassWCTS@RunTime@ZRK@@YAXQEBVtypeLibrary@12@TRTerm@12@@Z") \
  X(rtf_AssertZFullTermClassWCTS, "?AssertZFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z", \
    "?AssertZFullTermClassWCTS@RunTime@ZRK@@YAXQEBVtypeLibrary@12@TRTerm@12@@Z") \
  X(rtf_AssertAFullTermObjectWCTS, "?AssertAFullTermObjectWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@QAVRObject@12@@Z", \
    "?AssertAFullTermObjectWCTS@RunTime@ZRK@@YAXQEBVtypeLibrary@12@TRTerm@12@QEAVRObject@12@@Z") \
  X(rtf_AssertZFullTermObjectWCTS, "?AssertZFullTermObjectWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@QAVRObject@12@@Z", \
    "?AssertZFullTermObjectWCTS@RunTime@ZRK@@YAXQEBVtypeLibrary@12@TRTerm@12@QEAVRObject@12@@Z") \
  X(rtf_AssertANonDetermFactWCTS, "?AssertANonDetermFactWCTS@RunTime@ZRK@@YGXITRTerm@12@PAVrFactList@12@II@Z", \
    "?AssertANonDetermFactWCTS@RunTime@ZRK@@YAXITRTerm@12@PEAVrFactList@12@I_K@Z") \
  X(rtf_AssertZNonDetermFactWCTS, "?AssertZNonDetermFactWCTS@RunTime@ZRK@@YGXITRTerm@12@PAVrFactList@12@II@Z", \
    "?AssertZNonDetermFactWCTS@RunTime@ZRK@@YAXITRTerm@12@PEAVrFactList@12@I_K@Z") \
  X(rtf_ErrorDetermFactIsAlreadyAsserted, "?Error_DetermFactIsAlreadyAsserted@RunTime@ZRK@@YAXQBVtypeLibrary@12@I@Z", \
    "?Error_DetermFactIsAlreadyAsserted@RunTime@ZRK@@YAXQEBVtypeLibrary@12@_K@Z") \
  X(rtf_ErrorSingleFactHasNoValue, "?Error_SingleFactHasNoValue@RunTime@ZRK@@YAXQBVtypeLibrary@12@I@Z", \
    "?Error_SingleFactHasNoValue@RunTime@ZRK@@YAXQEBVtypeLibrary@12@_K@Z") \
  X(rtf_RetractAllFullTermClassWCTS, "?RetractAllFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z", \
    "?RetractAllFullTermClassWCTS@RunTime@ZRK@@YAXQEBVtypeLibrary@12@TRTerm@12@@Z") \
  X(rtf_RetractAllFullTermObjectWCTS, "?RetractAllFullTermObjectWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@QAVRObject@12@@Z", \
    "?RetractAllFullTermObjectWCTS@RunTime@ZRK@@YAXQEBVtypeLibrary@12@TRTerm@12@QEAVRObject@12@@Z") \
  X(rtf_RetractFullTermClassWCTS, "?RetractFullTermClassWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@@Z", \
    "?RetractFullTermClassWCTS@RunTime@ZRK@@YAXQEBVtypeLibrary@12@TRTerm@12@@Z") \
  X(rtf_RetractFullTermObjectWCTS, "?RetractFullTermObjectWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@TRTerm@12@QAVRObject@12@@Z", \
    "?RetractFullTermObjectWCTS@RunTime@ZRK@@YAXQEBVtypeLibrary@12@TRTerm@12@QEAVRObject@12@@Z") \
  X(rtf_RetractClassFactWithAssignmentWCTS, "?RetractClassFactWithAssignmentWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAPATRTerm@12@@Z", \
    "?RetractClassFactWithAssignmentWCTS@RunTime@ZRK@@YAXQEBVtypeLibrary@12@PEAPEATRTerm@12@@Z") \
  X(rtf_RetractObjectFactWithAssignmentWCTS, "?RetractObjectFactWithAssignmentWCTS@RunTime@ZRK@@YGXQBVtypeLibrary@12@QAVRObject@12@PAPATRTerm@12@@Z", \
    "?RetractObjectFactWithAssignmentWCTS@RunTime@ZRK@@YAXQEBVtypeLibrary@12@QEAVRObject@12@PEAPEATRTerm@12@@Z") \
  X(rtf_FinishRetractWCTS, "?FinishRetractWCTS@RunTime@ZRK@@YGXPAVrFactItem@12@PAPAV312@@Z", \
    "?FinishRetractWCTS@RunTime@ZRK@@YAXPEAVrFactItem@12@PEAPEAV312@@Z") \
  X(rtf_RetractFactDatabaseWCTS, "?RetractFactDataBaseWCTS@RunTime@ZRK@@YGXQBVfactDbValue@12@@Z", \
    "?RetractFactDataBaseWCTS@RunTime@ZRK@@YAXQEBVfactDbValue@12@@Z") \
  X(rtf_AllocateObject, "?AllocateObjectEx@RunTime@ZRK@@YGPAEQBVRObjectClassDescriptorInfo@12@PAP6GXPAX@Z@Z", \
    "?AllocateObjectEx@RunTime@ZRK@@YAPEAEQEBVRObjectClassDescriptorInfo@12@PEAP6AXPEAX@Z@Z") \
  X(rtf_FirstBranchObjectConversion, "?firstBranchObjectConversion@RunTime@ZRK@@YGQBVRObject@12@QBVscopeDescriptor@12@QBV312@H@Z", \
    "?firstBranchObjectConversion@RunTime@ZRK@@YAQEBVRObject@12@QEBVscopeDescriptor@12@QEBV312@H@Z") \
  X(rtf_ObjectConversion, "?objectConversion@RunTime@ZRK@@YGQBVRObject@12@QBVscopeDescriptor@12@QBV312@H@Z", \
    "?objectConversion@RunTime@ZRK@@YAQEBVRObject@12@QEBVscopeDescriptor@12@QEBV312@H@Z") \
  X(rtf_ConvertNumeric_II, "?ConvertExII@RunTime@ZRK@@YGHPBVbaseIntegerDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@H@12@HH@Z", \
    "?ConvertExII@RunTime@ZRK@@YAHPEBVbaseIntegerDWordTypeDescriptor@12@PEBV?$numericTypeDescriptor@H@12@HH@Z") \
  X(rtf_ConvertNumeric_IU, "?ConvertExIU@RunTime@ZRK@@YGIPBVbaseIntegerDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@I@12@HH@Z", \
    "?ConvertExIU@RunTime@ZRK@@YAIPEBVbaseIntegerDWordTypeDescriptor@12@PEBV?$numericTypeDescriptor@I@12@HH@Z") \
  X(rtf_ConvertNumeric_IR, "?ConvertExIR@RunTime@ZRK@@YGNPBVbaseIntegerDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@N@12@HH@Z", \
    "?ConvertExIR@RunTime@ZRK@@YANPEBVbaseIntegerDWordTypeDescriptor@12@PEBV?$numericTypeDescriptor@N@12@HH@Z") \
  X(rtf_ConvertNumeric_UU, "?ConvertExUU@RunTime@ZRK@@YGIPBVbaseUnsignedDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@I@12@IH@Z", \
    "?ConvertExUU@RunTime@ZRK@@YAIPEBVbaseUnsignedDWordTypeDescriptor@12@PEBV?$numericTypeDescriptor@I@12@IH@Z") \
  X(rtf_ConvertNumeric_UI, "?ConvertExUI@RunTime@ZRK@@YGHPBVbaseUnsignedDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@H@12@IH@Z", \
    "?ConvertExUI@RunTime@ZRK@@YAHPEBVbaseUnsignedDWordTypeDescriptor@12@PEBV?$numericTypeDescriptor@H@12@IH@Z") \
  X(rtf_ConvertNumeric_UR, "?ConvertExUR@RunTime@ZRK@@YGNPBVbaseUnsignedDWordTypeDescriptor@12@PBV?$numericTypeDescriptor@N@12@IH@Z", \
    "?ConvertExUR@RunTime@ZRK@@YANPEBVbaseUnsignedDWordTypeDescriptor@12@PEBV?$numericTypeDescriptor@N@12@IH@Z") \
  X(rtf_ConvertNumeric_RR, "?ConvertExRR@RunTime@ZRK@@YGNPBV?$numericTypeDescriptor@N@12@0NH@Z", \
    "?ConvertExRR@RunTime@ZRK@@YANPEBV?$numericTypeDescriptor@N@12@0NH@Z") \
  X(rtf_ConvertNumeric_RI, "?ConvertExRI@RunTime@ZRK@@YGHPBV?$numericTypeDescriptor@N@12@PBV?$numericTypeDescriptor@H@12@NH@Z", \
    "?ConvertExRI@RunTime@ZRK@@YAHPEBV?$numericTypeDescriptor@N@12@PEBV?$numericTypeDescriptor@H@12@NH@Z") \
  X(rtf_ConvertNumeric_RU, "?ConvertExRU@RunTime@ZRK@@YGIPBV?$numericTypeDescriptor@N@12@PBV?$numericTypeDescriptor@I@12@NH@Z", \
    "?ConvertExRU@RunTime@ZRK@@YAIPEBV?$numericTypeDescriptor@N@12@PEBV?$numericTypeDescriptor@I@12@NH@Z") \
  X(rtf_UniversalNumericConvert_4, "?universalNumericConvert4_ex@RunTime@ZRK@@YGXPBVnumericTypeDescriptor_internal@12@0HPAX_N@Z", \
    "?universalNumericConvert4_ex@RunTime@ZRK@@YAXPEBVnumericTypeDescriptor_internal@12@0HPEAX_N@Z") \
  X(rtf_UniversalNumericConvert_8, "?universalNumericConvert8_ex@RunTime@ZRK@@YGXPBVnumericTypeDescriptor_internal@12@0_JPAX_N@Z", \
    "?universalNumericConvert8_ex@RunTime@ZRK@@YAXPEBVnumericTypeDescriptor_internal@12@0_JPEAX_N@Z") \
  X(rtf_AllocatePersistentStorage, "?AllocHeap@Kernel@ZRK@@YGPAEI@Z", \
    "?AllocHeap@Kernel@ZRK@@YAPEAE_K@Z") \
  X(rtf_AllocatePersistentStorage_WithContext, "?AllocHeapWithContext@Kernel@ZRK@@YGQAEIII@Z", \
    "?AllocHeapWithContext@Kernel@ZRK@@YAQEAE_KI0@Z") \
  X(rtf_AllocateAtomicPersistentStorage, "?AllocAtomicHeap@Kernel@ZRK@@YGPAEI@Z", \
    "?AllocAtomicHeap@Kernel@ZRK@@YAPEAE_K@Z") \
  X(rtf_AllocateAtomicPersistentStorage_WithContext, "?AllocAtomicHeapWithContext@Kernel@ZRK@@YGQAEIII@Z", \
    "?AllocAtomicHeapWithContext@Kernel@ZRK@@YAQEAE_KI0@Z") \
  X(rtf_CopyStringPersistentStorage, "?CopyStringToHeap@Kernel@ZRK@@YGQAGQBG@Z", \
    "?CopyStringToHeap@Kernel@ZRK@@YAQEAGQEBG@Z") \
  X(rtf_CopyBinaryToPersistantStorage, "?CopyBinaryToHeap@Kernel@ZRK@@YGQAVTBinary@@QBV3@@Z", \
    "?CopyBinaryToHeap@Kernel@ZRK@@YAQEAVTBinary@@QEBV3@@Z") \
  X(rtf_RunTimeLoader, "?LoadProcAddress@RunTime@ZRK@@YGP6GHXZQBGQBDPAP6GHXZ@Z", \
    "?LoadProcAddress@RunTime@ZRK@@YAP6A_JXZQEBGQEBDPEAP6A_JXZ@Z") \
  X(rtf_Power_IUI, "?Power@RunTime@ZRK@@YGHHI@Z", \
    "?Power@RunTime@ZRK@@YAHHI@Z") \
  X(rtf_Power_UUU, "?Power@RunTime@ZRK@@YGIII@Z", \
    "?Power@RunTime@ZRK@@YAIII@Z") \
  X(rtf_Power_RRR, "?Power@RunTime@ZRK@@YGNNN@Z", \
    "?Power@RunTime@ZRK@@YANNN@Z") \
  X(rtf_Power_RRR_32, "?Power32@RunTime@ZRK@@YGMMM@Z", \
    "?Power32@RunTime@ZRK@@YAMMM@Z") \
  X(rtf_Power_I64UI64, "?Power64i@RunTime@ZRK@@YG_J_JI@Z", \
    "?Power64i@RunTime@ZRK@@YA_J_JI@Z") \
  X(rtf_Power_U64UU64, "?Power64u@RunTime@ZRK@@YG_K_KI@Z", \
    "?Power64u@RunTime@ZRK@@YA_K_KI@Z") \
  X(rtf_InsertSymbol, "?InsertSymbol@RunTime@ZRK@@YGPBGQBG@Z", \
    "?InsertSymbol@RunTime@ZRK@@YAPEBGQEBG@Z") \
  X(rtf_SizeOfTerm, "?sizeOfTerm@RunTime@ZRK@@YGIQBVtypeLibrary@12@PAX@Z", \
    "?sizeOfTerm@RunTime@ZRK@@YA_KQEBVtypeLibrary@12@PEAX@Z") \
  X(rtf_SizeOfDomain, "?sizeOfDomain@RunTime@ZRK@@YGIQBVtypeLibrary@12@@Z", \
    "?sizeOfDomain@RunTime@ZRK@@YAIQEBVtypeLibrary@12@@Z") \
  X(rtf_StringLength, "?OSlstrlen@Kernel@ZRK@@YGHPBG@Z", \
    "?OSlstrlen@Kernel@ZRK@@YAHPEBG@Z") \
  X(rtf_String8Length, "?OSlstrlenA@Kernel@ZRK@@YGHPBD@Z", \
    "?OSlstrlenA@Kernel@ZRK@@YAHPEBD@Z") \
  X(rtf_ErrorStackCheck, "?RunTimeError_StackCheck@Kernel@ZRK@@YAXXZ", \
    "?RunTimeError_StackCheck@Kernel@ZRK@@YAXXZ") \
  X(rtf_ErrorRangeSigned, "?ErrorRangeSigned@RunTime@ZRK@@YGXQBV?$numericTypeDescriptor@H@12@H@Z", \
    "?ErrorRangeSigned@RunTime@ZRK@@YAXQEBV?$numericTypeDescriptor@H@12@H@Z") \
  X(rtf_ErrorRangeUnsigned, "?ErrorRangeUnsigned@RunTime@ZRK@@YGXQBV?$numericTypeDescriptor@I@12@I@Z", \
    "?ErrorRangeUnsigned@RunTime@ZRK@@YAXQEBV?$numericTypeDescriptor@I@12@I@Z") \
  X(rtf_ProfilerCall, "?Call@Kernel@ZRK@@YAXXZ", \
    "?Call@Kernel@ZRK@@YAXXZ") \
  X(rtf_ProfilerCall7, "?Call7@Kernel@ZRK@@YAXXZ", \
    "?Call7@Kernel@ZRK@@YAXXZ") \
  X(rtf_CallMinProfile, "?CallMinProfile@Kernel@ZRK@@YAXXZ", \
    "?CallMinProfile@Kernel@ZRK@@YAXXZ") \
  X(rtf_AllocNullaryFunctor, "?MEM_alloc_nullfunctor@Kernel@ZRK@@YGPBEI@Z", \
    "?MEM_alloc_nullfunctor@Kernel@ZRK@@YAPEBEI@Z") \
  X(rtf_TrapHandler, "?traphandler@Kernel@ZRK@@YGHQAU_EXCEPTION_RECORD@WindowsAPI@@PBXPAU_CONTEXT@4@PAX@Z", \
    "?traphandler@Kernel@ZRK@@YAHQEAU_EXCEPTION_RECORD@WindowsAPI@@PEBXPEAU_CONTEXT@4@PEAX@Z") \
  X(rtf_CompareBinaries, "?Comparison@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@PBVTBinary@@0@Z", \
    "?Comparison@RunTime@ZRK@@YA?AW4compareResult@_builtIn_class@@PEBVTBinary@@0@Z") \
  X(rtf_AllocAStack, "?allocastack@Kernel@ZRK@@YAXXZ", \
    "?allocastack@Kernel@ZRK@@YAXXZ") \
  X(rtf_AllocListElementWithContext, "?MEM_alloc_listElementWithContextP@Kernel@ZRK@@YGPBU?$__packedList_struct@E@@XZ", \
    "?MEM_alloc_listElementWithContextP@Kernel@ZRK@@YAPEBU?$__packedList_struct@E@@XZ") \
  X(rtf_AllocListElement_WCA, "?MEM_alloc_listElementWCAP@Kernel@ZRK@@YGPBU?$__packedList_struct@E@@XZ", \
    "?MEM_alloc_listElementWCAP@Kernel@ZRK@@YAPEBU?$__packedList_struct@E@@XZ") \
  X(rtf_AllocListElementByType, "?AllocListElementByTypeP@RunTime@ZRK@@YGPBU?$__packedList_struct@E@@QBVtypeLibrary@12@@Z", \
    "?AllocListElementByTypeP@RunTime@ZRK@@YAPEBU?$__packedList_struct@E@@QEBVtypeLibrary@12@@Z") \
  X(rtf_AllocHeapWCTS, "?AllocHeapWCTS@Kernel@ZRK@@YGQAEIIII@Z", \
    "?AllocHeapWCTS@Kernel@ZRK@@YAQEAEI_KI0@Z") \
  X(rtf_AddInteger64, "?addInteger64_zarnik@RunTime@ZRK@@YG_J_J0@Z", \
    "UNSUPPORTED_addInteger64_zarnik") \
  X(rtf_AddUnsigned64, "?addUnsigned64_zarnik@RunTime@ZRK@@YG_K_K0@Z", \
    "UNSUPPORTED_addUnsigned64_zarnik") \
  X(rtf_SubInteger64, "?subInteger64_zarnik@RunTime@ZRK@@YG_J_J0@Z", \
    "UNSUPPORTED_subInteger64_zarnik") \
  X(rtf_SubUnsigned64, "?subUnsigned64_zarnik@RunTime@ZRK@@YG_K_K0@Z", \
    "UNSUPPORTED_subUnsigned64_zarnik") \
  X(rtf_MulInteger64, "?mulInteger64_zarnik@RunTime@ZRK@@YG_J_J0@Z", \
    "?mulInteger64_zarnik@RunTime@ZRK@@YA_J_J0@Z") \
  X(rtf_MulUnsigned64, "?mulUnsigned64_zarnik@RunTime@ZRK@@YG_K_K0@Z", \
    "?mulUnsigned64_zarnik@RunTime@ZRK@@YA_K_K0@Z") \
  X(rtf_DivInteger64, "?int64div_zarnik@RunTime@ZRK@@YG_J_J0@Z", \
    "?int64div_zarnik@RunTime@ZRK@@YA_J_J0@Z") \
  X(rtf_DivUnsigned64, "?uint64div_zarnik@RunTime@ZRK@@YG_K_K0@Z", \
    "?uint64div_zarnik@RunTime@ZRK@@YA_K_K0@Z") \
  X(rtf_ModInteger64, "?int64mod_zarnik@RunTime@ZRK@@YG_J_J0@Z", \
    "?int64mod_zarnik@RunTime@ZRK@@YA_J_J0@Z") \
  X(rtf_ModUnsigned64, "?uint64mod_zarnik@RunTime@ZRK@@YG_K_K0@Z", \
    "?uint64mod_zarnik@RunTime@ZRK@@YA_K_K0@Z") \
  X(rtf_RemInteger64, "?int64rem_zarnik@RunTime@ZRK@@YG_J_J0@Z", \
    "?int64rem_zarnik@RunTime@ZRK@@YA_J_J0@Z") \
  X(rtf_RemUnsigned64, "?uint64rem_zarnik@RunTime@ZRK@@YG_K_K0@Z", \
    "?uint64rem_zarnik@RunTime@ZRK@@YA_K_K0@Z") \
  X(rtf_QuotInteger64, "?int64quot_zarnik@RunTime@ZRK@@YG_J_J0@Z", \
    "?int64quot_zarnik@RunTime@ZRK@@YA_J_J0@Z") \
  X(rtf_QuotUnsigned64, "?uint64quot_zarnik@RunTime@ZRK@@YG_K_K0@Z", \
    "?uint64quot_zarnik@RunTime@ZRK@@YA_K_K0@Z") \
  X(rtf_CmpInteger64, "?Comparison_I64@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@_J0@Z", \
    "?Comparison_I64@RunTime@ZRK@@YA?AW4compareResult@_builtIn_class@@_J0@Z") \
  X(rtf_CmpUnsigned64, "?Comparison_U64@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@_K0@Z", \
    "?Comparison_U64@RunTime@ZRK@@YA?AW4compareResult@_builtIn_class@@_K0@Z") \
  X(rtf_CompareObjects, "?Comparison@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@PBVRObject@12@0@Z", \
    "?Comparison@RunTime@ZRK@@YA?AW4compareResult@_builtIn_class@@PEBVRObject@12@0@Z") \
  X(rtf_MoveMemory, "?OSMoveMemory@Kernel@ZRK@@YAXPAXPBXI@Z", \
    "?OSMoveMemory@Kernel@ZRK@@YAXPEAXPEBX_K@Z") \
  X(rtf_ZeroMemory, "?OSZeroMemory@Kernel@ZRK@@YAXPAXI@Z", \
    "?OSZeroMemory@Kernel@ZRK@@YAXPEAX_K@Z") \
  X(rtf_StringOverrunCheck, "?stringOverrunCheckEx@RunTime@ZRK@@YGXQBXIIH@Z", \
    "?stringOverrunCheckEx@RunTime@ZRK@@YAXQEBX_K1H@Z") \
  X(rtf_CopyString2inline, "?copyString2inline@RunTime@ZRK@@YGXQAXQBXII@Z", \
    "?copyString2inline@RunTime@ZRK@@YAXQEAXQEBX_K2@Z") \
  X(rtf_ErrorTermsCannotBeMatched, "?Error_TermsCannotBeMatched@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAX1@Z", \
    "?Error_TermsCannotBeMatched@RunTime@ZRK@@YAXQEBVtypeLibrary@12@PEAX1@Z") \
  X(rtf_ErrorTermsCannotBeMatched_2, "?Error_TermsCannotBeMatched2@RunTime@ZRK@@YGXQBVtypeLibrary@12@PAXPBG@Z", \
    "?Error_TermsCannotBeMatched2@RunTime@ZRK@@YAXQEBVtypeLibrary@12@PEAXPEBG@Z") \
  X(rtf_CheckSingleFactInit, "?checkNotInitializedSingleFact@RunTime@ZRK@@YGXQBVtypeLibrary@12@I0PAX@Z", \
    "?checkNotInitializedSingleFact@RunTime@ZRK@@YAXQEBVtypeLibrary@12@_K0PEAX@Z") \
  X(rtf_GetSemiSingleOrDetermArityOneFactValue, "?getSemiSingleOrDetermArityOneFactValue@RunTime@ZRK@@YGPAXQBVtypeLibrary@12@I0QAPAXPAX@Z", \
    "?getSemiSingleOrDetermArityOneFactValue@RunTime@ZRK@@YAPEAXQEBVtypeLibrary@12@_K0QEAPEAXPEAX@Z") \
  X(rtf_GeneralConvert, "?generalConversion@RunTime@ZRK@@YGXQBVtypeLibrary@12@0PAXIW4boolean@_builtIn_class@@QAX@Z", \
    "?generalConversion@RunTime@ZRK@@YAXQEBVtypeLibrary@12@0PEAXIW4boolean@_builtIn_class@@QEAX@Z") \
  X(rtf_SetGenericFactArity1Value, "?setFactArity1Value@RunTime@ZRK@@YGXQBVfactFunctorDescriptor@12@QBVtypeLibrary@12@PAXQAPAX@Z", \
    "?setFactArity1Value@RunTime@ZRK@@YAXQEBVfactFunctorDescriptor@12@QEBVtypeLibrary@12@PEAXQEAPEAX@Z") \
  X(rtf_ToStringIfReal_x64, "UNSUPPORTED_toStringIfReal", \
    "?toStringIfReal@RunTime@ZRK@@YAPEBGQEBVtypeLibrary@12@N@Z") \
  X(rtf_ToBinaryIfReal_x64, "UNSUPPORTED_toBinaryIfReal", \
    "?toBinaryIfReal@RunTime@ZRK@@YAPEBVTBinary@@QEBVtypeLibrary@12@N@Z") \
  X(rtf_UniversalNumericConvertIfReal_4_x64, "UNSUPPORTED_universalNumericConvertIfReal_4", \
    "?universalNumericConvert4_zarnikIfReal32@RunTime@ZRK@@YAXPEBVnumericTypeDescriptor_internal@12@0MPEAXH@Z") \
  X(rtf_UniversalNumericConvertIfReal_8_x64, "UNSUPPORTED_universalNumericConvertIfReal_8", \
    "?universalNumericConvert8_zarnikIfReal@RunTime@ZRK@@YAXPEBVnumericTypeDescriptor_internal@12@0NPEAXH@Z") \
  X(rtf_UnifyIfReal_x64, "UNSUPPORTED_unifyIfReal", \
    "?UnifyIfReal@RunTime@ZRK@@YAXQEBVtypeLibrary@12@NN@Z") \
  X(rtf_MustUnifyIfReal_x64, "UNSUPPORTED_mustUnifyIfReal", \
    "?MustUnifyIfReal@RunTime@ZRK@@YAXQEBVtypeLibrary@12@NN@Z") \
  X(rtf_CompareTermsIfReal_x64, "UNSUPPORTED_compareTermsIfReal", \
    "?compareTermsIfReal@RunTime@ZRK@@YA?AW4compareResult@_builtIn_class@@QEBVtypeLibrary@12@NN@Z") \
  X(rtf_ExceptionHandler_64, "UNSUPPORTED_exceptionHandler", \
    "ZarnikExceptionHandler64") \
  X(rtf_AddUnsigned64WOO, "?addUnsigned64WOO_zarnik@RunTime@ZRK@@YG_K_K0@Z", \
    "UNSUPPORTED_addUnsigned64WOO_zarnik") \
  X(rtf_SubUnsigned64WOO, "?subUnsigned64WOO_zarnik@RunTime@ZRK@@YG_K_K0@Z", \
    "UNSUPPORTED_subUnsigned64WOO_zarnik") \
  X(rtf_RetiredPredicateCall, "?Error_RetiredVirtualFunction@RunTime@ZRK@@YGXQBGQBVscopeDescriptor@12@@Z", \
    "?Error_RetiredVirtualFunction@RunTime@ZRK@@YAXQEBGQEBVscopeDescriptor@12@@Z") \
  X(rtf_CreateBinary, "?CreateBinary@Kernel@ZRK@@YGQAVTBinary@@I_N@Z", \
    "?CreateBinary@Kernel@ZRK@@YAQEAVTBinary@@_K_N@Z") \
  X(rtf_ErrorFloatDivideByZero, "?RunTimeError_FloatDivideByZero@Kernel@ZRK@@YAXXZ", \
    "?RunTimeError_FloatDivideByZero@Kernel@ZRK@@YAXXZ") \
  X(rtf_CompareTermsNotZarnik, "?compareTerms@RunTime@ZRK@@YG?AW4compareResult@_builtIn_class@@QBVtypeLibrary@12@PAX1@Z", \
    "?compareTerms@RunTime@ZRK@@YA?AW4compareResult@_builtIn_class@@QEBVtypeLibrary@12@PEAX1@Z")
