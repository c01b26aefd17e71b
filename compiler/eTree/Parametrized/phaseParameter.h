// The object a parametrized traversal hands, unchanged, to every visit:
// where an optimization pass records what it learns about the variables
// of the clause it walks, and reads it back. Each pass declares its
// operations in an interface of its own; phaseParameter joins the three,
// so a traversal is written against one type and each pass supplies its
// part. dummyPhaseParameter answers none of them: every operation raises
// the internal error "dummyPhaseParameter call", so a traversal that asks a
// pass's parameter a question of another pass stops instead of getting an
// answer. The passes' classes derive from it and override what they
// support.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class variableInfo;
class phaseParameter;

// The first pass of the removal of superfluous variables: how often each
// variable is bound and used.
class optimizeVarsFirstPassParam {
 public:
  virtual ~optimizeVarsFirstPassParam() = default;
  // One more binding of the variable.
  virtual void addVariableInfoBind(variableInfo* variable) = 0;
  // Exactly one binding was recorded.
  virtual bool isVariableInfoBindedOnce(variableInfo* variable) = 0;
  // Stop and resume the recording of addVariable (on when a parameter is
  // made); answered by the second pass's parameter.
  virtual void disableVariableAdditional() = 0;
  virtual void enableVariableAdditional() = 0;
  // One more use of the variable.
  virtual void addVariableUsed(variableInfo* variable) = 0;
  virtual uint32_t getUseNumber(variableInfo* variable) = 0;
};

// The second pass of that removal: the bindings of variables and the pairs
// of locations of which one is superfluous.
class optimizeVarsSecondPassParam {
 public:
  struct variableBind {
    const eLocation* location;
    const eTerm* term;
  };
  struct excessivePair {
    const eLocation* first;
    const eLocation* second;
  };
  virtual ~optimizeVarsSecondPassParam() = default;
  // The bindings recorded by addVariable, the latest first.
  virtual std::vector<variableBind> getVariableList() = 0;
  // The pairs recorded by addExcessive, the latest first.
  virtual std::vector<excessivePair> getExcessiveList() = 0;
  virtual void addExcessive(const eLocation* first, const eLocation* second) = 0;
  // The second location of the first pair recorded for the same location
  // as the given one; null (fails) when none.
  virtual const eLocation* isExcessive(const eLocation* location) = 0;
  // Records the binding while recording is on.
  virtual void addVariable(const eLocation* location, const eTerm* term) = 0;
  // A new second-pass parameter starting with these records, recording on.
  virtual std::unique_ptr<phaseParameter> copy() = 0;
};

// The movement of term construction: the variables bound and used in a
// region of a clause body, and whether a call of another language's
// calling convention was met there.
class optimizeTermCreationPlacesParam {
 public:
  virtual ~optimizeTermCreationPlacesParam() = default;
  // Adds the variable to the bound set (once).
  virtual void addVarBind(variableInfo* variable) = 0;
  virtual std::vector<variableInfo*> getBindList() = 0;
  // Calls the function with each bound variable in turn.
  virtual void getVarBind_nd(const std::function<void(variableInfo*)>& each) = 0;
  // Adds the variable to the used set (once).
  virtual void addVarUse(variableInfo* variable) = 0;
  virtual std::vector<variableInfo*> getUseList() = 0;
  virtual void getVarUse_nd(const std::function<void(variableInfo*)>& each) = 0;
  // Adds the other's bound and used variables, and its mark.
  virtual void absorb(optimizeTermCreationPlacesParam& other) = 0;
  virtual bool wasNonZarnikCCMeet() = 0;
  virtual void setNonZarnikCCMeet() = 0;
};

class phaseParameter : public optimizeVarsFirstPassParam,
                       public optimizeVarsSecondPassParam,
                       public optimizeTermCreationPlacesParam {};

class dummyPhaseParameter : public phaseParameter {
 public:
  // Each raises the internal exception "dummyPhaseParameter call" at the
  // operation; none returns.
  void addVariableInfoBind(variableInfo* variable) override;
  bool isVariableInfoBindedOnce(variableInfo* variable) override;
  void disableVariableAdditional() override;
  void enableVariableAdditional() override;
  void addVariableUsed(variableInfo* variable) override;
  uint32_t getUseNumber(variableInfo* variable) override;
  std::vector<variableBind> getVariableList() override;
  std::vector<excessivePair> getExcessiveList() override;
  void addExcessive(const eLocation* first, const eLocation* second) override;
  const eLocation* isExcessive(const eLocation* location) override;
  void addVariable(const eLocation* location, const eTerm* term) override;
  std::unique_ptr<phaseParameter> copy() override;
  void addVarBind(variableInfo* variable) override;
  std::vector<variableInfo*> getBindList() override;
  void getVarBind_nd(const std::function<void(variableInfo*)>& each) override;
  void addVarUse(variableInfo* variable) override;
  std::vector<variableInfo*> getUseList() override;
  void getVarUse_nd(const std::function<void(variableInfo*)>& each) override;
  void absorb(optimizeTermCreationPlacesParam& other) override;
  bool wasNonZarnikCCMeet() override;
  void setNonZarnikCCMeet() override;
};

}  // namespace zrk::compiler
