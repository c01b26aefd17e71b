// The information of a scope expression lives with the scope objects.
#pragma once

#include "compiler/eTree/Scope/eScopeInfo.h"
