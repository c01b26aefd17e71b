#include "compiler/eTree/Parametrized/phaseParameter.h"

#include <source_location>

#include "foundation/exception.h"

namespace zrk::compiler {

namespace {

// The raise of every operation, at the operation's own position.
[[noreturn]] void dummyCall(std::source_location where = std::source_location::current()) {
  throw internalException(u"dummyPhaseParameter call", where);
}

}  // namespace

void dummyPhaseParameter::addVariableInfoBind(variableInfo*) { dummyCall(); }
bool dummyPhaseParameter::isVariableInfoBindedOnce(variableInfo*) { dummyCall(); }
void dummyPhaseParameter::disableVariableAdditional() { dummyCall(); }
void dummyPhaseParameter::enableVariableAdditional() { dummyCall(); }
void dummyPhaseParameter::addVariableUsed(variableInfo*) { dummyCall(); }
uint32_t dummyPhaseParameter::getUseNumber(variableInfo*) { dummyCall(); }
std::vector<optimizeVarsSecondPassParam::variableBind> dummyPhaseParameter::getVariableList() { dummyCall(); }
std::vector<optimizeVarsSecondPassParam::excessivePair> dummyPhaseParameter::getExcessiveList() { dummyCall(); }
void dummyPhaseParameter::addExcessive(const eLocation*, const eLocation*) { dummyCall(); }
const eLocation* dummyPhaseParameter::isExcessive(const eLocation*) { dummyCall(); }
void dummyPhaseParameter::addVariable(const eLocation*, const eTerm*) { dummyCall(); }
std::unique_ptr<phaseParameter> dummyPhaseParameter::copy() { dummyCall(); }
void dummyPhaseParameter::addVarBind(variableInfo*) { dummyCall(); }
std::vector<variableInfo*> dummyPhaseParameter::getBindList() { dummyCall(); }
void dummyPhaseParameter::getVarBind_nd(const std::function<void(variableInfo*)>&) { dummyCall(); }
void dummyPhaseParameter::addVarUse(variableInfo*) { dummyCall(); }
std::vector<variableInfo*> dummyPhaseParameter::getUseList() { dummyCall(); }
void dummyPhaseParameter::getVarUse_nd(const std::function<void(variableInfo*)>&) { dummyCall(); }
void dummyPhaseParameter::absorb(optimizeTermCreationPlacesParam&) { dummyCall(); }
bool dummyPhaseParameter::wasNonZarnikCCMeet() { dummyCall(); }
void dummyPhaseParameter::setNonZarnikCCMeet() { dummyCall(); }

}  // namespace zrk::compiler
