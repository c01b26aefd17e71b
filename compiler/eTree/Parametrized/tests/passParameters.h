// Pass parameters as the optimization passes make them: each derives from
// dummyPhaseParameter and answers only its own pass's questions. Test
// support only; the passes' own classes belong to the optimization phases.
#pragma once

#include <map>
#include <vector>

#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/Parametrized/phaseParameter.h"
#include "compiler/eTree/locationTools.h"

namespace zrk::compiler::testing {

// Counts bindings and uses per variable.
class firstPassParameter : public dummyPhaseParameter {
 public:
  void addVariableInfoBind(variableInfo* variable) override { ++binds[variable]; }
  bool isVariableInfoBindedOnce(variableInfo* variable) override { return binds[variable] == 1; }
  void addVariableUsed(variableInfo* variable) override { ++uses[variable]; }
  uint32_t getUseNumber(variableInfo* variable) override { return uses[variable]; }

  std::map<variableInfo*, uint32_t> binds, uses;
};

// Records bindings and pairs of superfluous locations.
class secondPassParameter : public dummyPhaseParameter {
 public:
  void disableVariableAdditional() override { recording = false; }
  void enableVariableAdditional() override { recording = true; }
  std::vector<variableBind> getVariableList() override { return {bindings.rbegin(), bindings.rend()}; }
  std::vector<excessivePair> getExcessiveList() override { return {pairs.rbegin(), pairs.rend()}; }
  void addExcessive(const eLocation* first, const eLocation* second) override { pairs.push_back({first, second}); }
  const eLocation* isExcessive(const eLocation* location) override {
    for (auto& pair : pairs)
      if (eTools::isEqual_eLocation(pair.first, location)) return pair.second;
    return nullptr;
  }
  void addVariable(const eLocation* location, const eTerm* term) override {
    if (recording) bindings.push_back({location, term});
  }
  std::unique_ptr<phaseParameter> copy() override {
    auto copied = std::make_unique<secondPassParameter>();
    copied->bindings = bindings;
    copied->pairs = pairs;
    return copied;
  }

  bool recording = true;
  std::vector<variableBind> bindings;
  std::vector<excessivePair> pairs;
};

}  // namespace zrk::compiler::testing
