#include "runtime/kernel/x86/exportTable.h"

#include <array>

#include "runtime/kernel/x86/executionModel.h"
#include "runtime/kernel/x86/raising.h"

namespace ZRK::Kernel {

namespace {

template <typename Routine>
void* routine(Routine* r) {
  return reinterpret_cast<void*>(r);
}

using namespace x86;

// Link names are MSVC-decorated: YA cdecl, YG stdcall; ZZ ends varargs.
const std::array<zrk::ExportEntry, 43> exports{{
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
    {"?RunTimeError@Kernel@ZRK@@YAXIZZ", routine(RunTimeError)},
    {"?RunTimeErrorFromModule@Kernel@ZRK@@YAXPAUHINSTANCE__@@IZZ", routine(RunTimeErrorFromModule)},
    {"?RunTimeErrorFromModule7@Kernel@ZRK@@YAXPAUHINSTANCE__@@IIZZ", routine(RunTimeErrorFromModule7)},
    {"?RunTimeErrorFromModule8@Kernel@ZRK@@YAXPAUHINSTANCE__@@IPBIZZ", routine(RunTimeErrorFromModule8)},
    {"?RunTimeErrorWithCursorFromModule@Kernel@ZRK@@YAXPAUHINSTANCE__@@IPBVTFullCursor@12@ZZ",
     routine(RunTimeErrorWithCursorFromModule)},
    {"?InternalError@Kernel@ZRK@@YAXPBGZZ", routine(InternalError)},
    {"?SystemAPIError@Kernel@ZRK@@YGXPBD@Z", routine(SystemAPIError)},
    {"?RunTimeError_StackCheck@Kernel@ZRK@@YAXXZ", routine(RunTimeError_StackCheck)},
    {"?RunTimeError_FloatDivideByZero@Kernel@ZRK@@YAXXZ", routine(RunTimeError_FloatDivideByZero)},
    {"?ZRK_ErrorExit@Kernel@ZRK@@YGXI@Z", routine(ZRK_ErrorExit)},
    {"?ZRK_ErrorExitCreate@Kernel@ZRK@@YGPBVtrapInfo_interface@12@I@Z", routine(ZRK_ErrorExitCreate)},
    {"?ZRK_ErrorExit7@Kernel@ZRK@@YGXPBVtrapInfo_interface@12@@Z", routine(ZRK_ErrorExit7)},
    {"?SetZarnikExceptionPredicate@Kernel@ZRK@@YGXPBURZarnikExceptionPredicateStruct@12@PAPAU312@@Z",
     routine(SetZarnikExceptionPredicate)},
    {"?RunTrappedProgramWithDiagnostics@Kernel@ZRK@@YGIP6GXXZ@Z", routine(RunTrappedProgramWithDiagnostics)},
    {"?SetApplicationExitCode@Kernel@ZRK@@YGXI@Z", routine(SetApplicationExitCode)},
    {"?DisableErrorMessageBox@Kernel@ZRK@@YGXXZ", routine(DisableErrorMessageBox)},
}};

}  // namespace

std::span<const zrk::ExportEntry> exportTable() { return exports; }

}  // namespace ZRK::Kernel

void* zrkKernel_findExport(const char* linkName) { return zrk::findExport(ZRK::Kernel::exportTable(), linkName); }
