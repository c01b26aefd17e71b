#include "runtime/kernel/x86/exportTable.h"

#include <array>

#include "runtime/kernel/callProfile.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/fatalReport.h"
#include "runtime/kernel/moduleRoots.h"
#include "runtime/kernel/moduleStartUp.h"
#include "runtime/kernel/rootRanges.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/sourcePositions.h"
#include "runtime/kernel/stringRoutines.h"
#include "runtime/kernel/trapInfo.h"
#include "runtime/kernel/x86/executionModel.h"
#include "runtime/kernel/x86/raising.h"

namespace ZRK::Kernel {

namespace {

template <typename Routine>
void* routine(Routine* r) {
  return reinterpret_cast<void*>(r);
}

// The one table of zrkKernel's exports: the execution model's primitives
// and raise routines, and the kernel base's routines that compiled code
// binds by link name. Link names are MSVC-decorated: YA cdecl, YG stdcall; ZZ ends varargs.
const std::array<zrk::ExportEntry, 85> exports{{
    // Primitives of generated code.
    {"?Stkb2@Kernel@ZRK@@YAXXZ", routine(Stkb2)},
    {"?Stkb3@Kernel@ZRK@@YAXXZ", routine(Stkb3)},
    {"?Run_Fail@Kernel@ZRK@@YAXXZ", routine(Run_Fail)},
    {"?Run_Succeed@Kernel@ZRK@@YAXXZ", routine(Run_Succeed)},
    {"?Cut_Zarnik@Kernel@ZRK@@YAXXZ", routine(Cut_Zarnik)},
    {"?CutBackTrack@Kernel@ZRK@@YAXPAE@Z", routine(CutBackTrack)},
    {"?LocalCut2@Kernel@ZRK@@YAXPAE@Z", routine(LocalCut2)},
    {"?StkTrap@Kernel@ZRK@@YAXXZ", routine(StkTrap)},
    {"?RemoveTrap@Kernel@ZRK@@YAXPAE@Z", routine(RemoveTrap)},
    {"?TrapFail@Kernel@ZRK@@YAXPBVtrapInfo_interface@12@@Z", routine(TrapFail)},
    {"?JmpReturn1@Kernel@ZRK@@YAXXZ", routine(JmpReturn1)},
    {"?Succeed_Zarnik@Kernel@ZRK@@YAXXZ", routine(Succeed_Zarnik)},
    {"?ErrorExit_Zarnik@Kernel@ZRK@@YAXXZ", routine(ErrorExit_Zarnik)},
    {"?CheckRetract@Kernel@ZRK@@YAXPBII@Z", routine(CheckRetract)},
    // Primitives of conventional routines and accessors.
    {"?StackBTrack@Kernel@ZRK@@YA_NXZ", routine(StackBTrack)},
    {"?StackBTrack3@Kernel@ZRK@@YG_NPAPAX@Z", routine(StackBTrack3)},
    {"?StackTrap@Kernel@ZRK@@YAPBVtrapInfo_interface@12@XZ", routine(StackTrap)},
    {"?GetSP@Kernel@ZRK@@YAPAEXZ", routine(GetSP)},
    {"?GetBackTrack@Kernel@ZRK@@YAPAEXZ", routine(GetBackTrack)},
    {"?GetBackTrackPoints@Kernel@ZRK@@YAIXZ", routine(GetBackTrackPoints)},
    {"?GetBackTrackTop@Kernel@ZRK@@YGQAVTBackTrackBlock@12@XZ", routine(GetBackTrackTop)},
    {"?SetBackTrackTop@Kernel@ZRK@@YGXPAVTBackTrackBlock@12@@Z", routine(SetBackTrackTop)},
    {"?GetTrapTop@Kernel@ZRK@@YGQAVTBackTrackBlock@12@XZ", routine(GetTrapTop)},
    {"?SetTrapTop@Kernel@ZRK@@YGXPAVTBackTrackBlock@12@@Z", routine(SetTrapTop)},
    {"?traphandler@Kernel@ZRK@@YGHQAU_EXCEPTION_RECORD@WindowsAPI@@PBXPAU_CONTEXT@4@PAX@Z", routine(traphandler)},
    {"?CallEventHandler7@Kernel@ZRK@@YGHPBX000@Z", routine(CallEventHandler7)},
    {"?AllocTemp@Kernel@ZRK@@YGPAXI@Z", routine(AllocTemp)},
    // Raising.
    {"?RunTimeError@Kernel@ZRK@@YAXIZZ", routine(x86::RunTimeError)},
    {"?RunTimeErrorFromModule@Kernel@ZRK@@YAXPAUHINSTANCE__@@IZZ", routine(x86::RunTimeErrorFromModule)},
    {"?RunTimeErrorFromModule7@Kernel@ZRK@@YAXPAUHINSTANCE__@@IIZZ", routine(x86::RunTimeErrorFromModule7)},
    {"?RunTimeErrorFromModule8@Kernel@ZRK@@YAXPAUHINSTANCE__@@IPBIZZ", routine(x86::RunTimeErrorFromModule8)},
    {"?RunTimeErrorWithCursorFromModule@Kernel@ZRK@@YAXPAUHINSTANCE__@@IPBVTFullCursor@12@ZZ",
     routine(x86::RunTimeErrorWithCursorFromModule)},
    {"?InternalError@Kernel@ZRK@@YAXPBGZZ", routine(x86::InternalError)},
    {"?SystemAPIError@Kernel@ZRK@@YGXPBD@Z", routine(x86::SystemAPIError)},
    {"?RunTimeError_StackCheck@Kernel@ZRK@@YAXXZ", routine(RunTimeError_StackCheck)},
    {"?RunTimeError_FloatDivideByZero@Kernel@ZRK@@YAXXZ", routine(x86::RunTimeError_FloatDivideByZero)},
    {"?ZRK_ErrorExit@Kernel@ZRK@@YGXI@Z", routine(ZRK_ErrorExit)},
    {"?ZRK_ErrorExitCreate@Kernel@ZRK@@YGPBVtrapInfo_interface@12@I@Z", routine(x86::ZRK_ErrorExitCreate)},
    {"?ZRK_ErrorExit7@Kernel@ZRK@@YGXPBVtrapInfo_interface@12@@Z", routine(x86::ZRK_ErrorExit7)},
    {"?SetZarnikExceptionPredicate@Kernel@ZRK@@YGXPBURZarnikExceptionPredicateStruct@12@PAPAU312@@Z",
     routine(SetZarnikExceptionPredicate)},
    // The last resort.
    {"?RunTrappedProgramWithDiagnostics@Kernel@ZRK@@YGIP6GXXZ@Z", routine(RunTrappedProgramWithDiagnostics)},
    {"?SetApplicationExitCode@Kernel@ZRK@@YGXI@Z", routine(SetApplicationExitCode)},
    {"?DisableErrorMessageBox@Kernel@ZRK@@YGXXZ", routine(DisableErrorMessageBox)},
    // Module start-up and termination; module handles are HINSTANCEs.
    {"?KernelUnitInitialization@Kernel@ZRK@@YGHPAUHINSTANCE__@@@Z", routine(KernelUnitInitialization)},
    {"?KernelUnitInitialization2@Kernel@ZRK@@YGHPAUHINSTANCE__@@_N@Z", routine(KernelUnitInitialization2)},
    {"?KernelUnitTermination@Kernel@ZRK@@YAXPAUHINSTANCE__@@@Z", routine(KernelUnitTermination)},
    {"?LastKernelUnitIsDynamic@Kernel@ZRK@@YA_NXZ", routine(LastKernelUnitIsDynamic)},
    {"?ExeInitialization@Kernel@ZRK@@YAHXZ", routine(ExeInitialization)},
    {"?RunGoal@Kernel@ZRK@@YGIP6AIXZ@Z", routine(RunGoal)},
    {"?ExeTermination@Kernel@ZRK@@YAXH@Z", routine(ExeTermination)},
    {"?FPU_Initialization@Kernel@ZRK@@YAXXZ", routine(FPU_Initialization)},
    {"?GetHinstanceFromWinMain@Kernel@ZRK@@YAPAUHINSTANCE__@@XZ", routine(GetHinstanceFromWinMain)},
    {"?ZRK_registrate_moduleSegment2@Kernel@ZRK@@YGXPAUHINSTANCE__@@PBD_N@Z", routine(ZRK_registrate_moduleSegment2)},
    {"?ZRK_registrate_moduleSegment@Kernel@ZRK@@YGXPAUHINSTANCE__@@PBD@Z", routine(ZRK_registrate_moduleSegment)},
    {"?ZRK_registrate_moduleGcRoot2@Kernel@ZRK@@YGXPAUHINSTANCE__@@_N@Z", routine(ZRK_registrate_moduleGcRoot2)},
    {"?ZRK_registrate_moduleGcRoot@Kernel@ZRK@@YGXPAUHINSTANCE__@@@Z", routine(ZRK_registrate_moduleGcRoot)},
    {"?ZRK_registrate_moduleAllData2@Kernel@ZRK@@YGXPAUHINSTANCE__@@_N@Z", routine(ZRK_registrate_moduleAllData2)},
    {"?ZRK_registrate_moduleAllData@Kernel@ZRK@@YGXPAUHINSTANCE__@@@Z", routine(ZRK_registrate_moduleAllData)},
    {"?ZRK_deregistrate_module@Kernel@ZRK@@YGXPAUHINSTANCE__@@@Z", routine(ZRK_deregistrate_module)},
    {"?IsMinimizedRoots@Kernel@ZRK@@YG_NXZ", routine(IsMinimizedRoots)},
    {"?SetMinimizedRootsEnable@Kernel@ZRK@@YGXXZ", routine(SetMinimizedRootsEnable)},
    {"?SetMinimizedRootsDisable@Kernel@ZRK@@YGXXZ", routine(SetMinimizedRootsDisable)},
    // The collected heap.
    {"?AllocHeap@Kernel@ZRK@@YGPAEI@Z", routine(AllocHeap)},
    {"?AllocAtomicHeap@Kernel@ZRK@@YGPAEI@Z", routine(AllocAtomicHeap)},
    {"?AllocHeapWithContext@Kernel@ZRK@@YGQAEIII@Z", routine(AllocHeapWithContext)},
    {"?AllocAtomicHeapWithContext@Kernel@ZRK@@YGQAEIII@Z", routine(AllocAtomicHeapWithContext)},
    {"?AllocHeapWCTS@Kernel@ZRK@@YGQAEIIII@Z", routine(AllocHeapWCTS)},
    {"?CopyStringToHeap@Kernel@ZRK@@YGQAGQBG@Z", routine(CopyStringToHeap)},
    {"?CreateBinary@Kernel@ZRK@@YGQAVTBinary@@I_N@Z", routine(CreateBinary)},
    {"?CopyBinaryToHeap@Kernel@ZRK@@YGQAVTBinary@@QBV3@@Z", routine(CopyBinaryToHeap)},
    {"?MEM_alloc_listElementWithContextP@Kernel@ZRK@@YGPBU?$__packedList_struct@E@@XZ",
     routine(MEM_alloc_listElementWithContextP)},
    {"?MEM_alloc_listElementWCAP@Kernel@ZRK@@YGPBU?$__packedList_struct@E@@XZ", routine(MEM_alloc_listElementWCAP)},
    {"?MEM_alloc_nullfunctor@Kernel@ZRK@@YGPBEI@Z", routine(MEM_alloc_nullfunctor)},
    // The call profiler.
    {"?InitiateProfile@Kernel@ZRK@@YGXXZ", routine(InitiateProfile)},
    {"?RegisteredCall@Kernel@ZRK@@YGXPAX@Z", routine(RegisteredCall)},
    {"?RegisteredEndCall@Kernel@ZRK@@YGXPAX@Z", routine(RegisteredEndCall)},
    {"?RegisteredCallMinProfile@Kernel@ZRK@@YGXPAX@Z", routine(RegisteredCallMinProfile)},
    {"?Reset@Kernel@ZRK@@YGXXZ", routine(Reset)},
    {"?profileCount@Kernel@ZRK@@YGIXZ", routine(profileCount)},
    {"?Transfer7@Kernel@ZRK@@YGXP6GXPBGIPB_J@Z@Z", routine(Transfer7)},
    // Text and memory routines.
    {"?OSMoveMemory@Kernel@ZRK@@YAXPAXPBXI@Z", routine(OSMoveMemory)},
    {"?OSZeroMemory@Kernel@ZRK@@YAXPAXI@Z", routine(OSZeroMemory)},
    {"?OSlstrlen@Kernel@ZRK@@YGHPBG@Z", routine(OSlstrlen)},
    {"?OSlstrlenA@Kernel@ZRK@@YGHPBD@Z", routine(OSlstrlenA)},
    // Source positions.
    {"?GetLineFromAddrZarnik@Kernel@ZRK@@YGXPBXPAIPAPBG@Z", routine(x86::GetLineFromAddrZarnik)},
}};

}  // namespace

std::span<const zrk::ExportEntry> exportTable() { return exports; }

}  // namespace ZRK::Kernel

void* zrkKernel_findExport(const char* linkName) { return zrk::findExport(ZRK::Kernel::exportTable(), linkName); }
