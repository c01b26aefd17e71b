// The settings of one target of a project: its hidden mark and macro
// variables, and the directories and rules of project files older than
// format 6 (the "Obs" operations).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "projectStorage/projectKeepsImpl/buildRules.h"

namespace zrk {

class projectSettings {
 public:
  struct macroVariable {
    std::u16string name, value;
    bool operator==(const macroVariable&) const = default;
  };

  virtual ~projectSettings() = default;

  virtual std::u16string target() const = 0;
  virtual void hidden(bool on) = 0;
  virtual bool hidden() const = 0;
  virtual void intermediateDirectoryObs(std::u16string directory) = 0;
  virtual std::u16string intermediateDirectoryObs() const = 0;
  virtual void finalDirectoryObs(std::u16string directory) = 0;
  virtual std::u16string finalDirectoryObs() const = 0;
  virtual void libraryDirectoryObs(std::u16string directory) = 0;
  virtual std::u16string libraryDirectoryObs() const = 0;
  virtual void makeRulesObs(const std::vector<buildRules::makeRule>& rules) = 0;
  virtual std::vector<buildRules::makeRule> makeRulesObs() = 0;
  virtual void linkerRulesObs(const std::vector<buildRules::linkerRule>& rules) = 0;
  virtual std::vector<buildRules::linkerRule> linkerRulesObs() = 0;
  // Adds the target's default macro variables and the DLL base address of
  // its first old linker rule, then removes the old directories and rules.
  virtual void upgradeSettingsTo6() = 0;
  // The variables in insertion order (a missing value reads empty).
  virtual std::vector<macroVariable> _getMacroVariable_nd() = 0;
  // Changes the first variable of that name (names compare with case) or
  // appends a new one; the change is recorded in the project's history.
  virtual void setMacroVariable(std::u16string_view name, std::u16string value) = 0;
  // The value of the first variable of that name; fails when there is none.
  virtual std::optional<std::u16string> _tryGetMacroVariable(std::u16string_view name) = 0;
};

}  // namespace zrk
