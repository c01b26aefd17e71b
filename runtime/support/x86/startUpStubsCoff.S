// The start-up stubs in the COFF form (startUpStubs.inc, coffForm.h).
#include "coffForm.h"
#include "startUpStubs.inc"
