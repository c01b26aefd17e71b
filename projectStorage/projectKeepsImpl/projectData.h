// The project document's interface and that of its items: the general texts
// of a project, its include directories and macro variables, its items and
// the settings of each target.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "projectStorage/projectKeepsImpl/projectSettings.h"

namespace zrk {

// One file entry of a project.
class projectItem {
 public:
  virtual ~projectItem() = default;

  virtual std::u16string fileName() const = 0;
  // Not recorded in the project's history.
  virtual void resourceID(std::u16string id) = 0;
  virtual std::u16string resourceID() const = 0;
};

class projectData {
 public:
  using textList = std::vector<std::u16string>;

  virtual ~projectData() = default;

  // The format version: 6 once opened.
  virtual uint32_t version() const = 0;
  // Text properties: a setter given the text already there (with case)
  // changes and records nothing.
  virtual void pattern(std::u16string text) = 0;
  virtual std::u16string pattern() const = 0;
  virtual void description(std::u16string text) = 0;
  virtual std::u16string description() const = 0;
  // List properties: a setter given the same texts, in order, compared
  // without case, changes and records nothing.
  virtual void includeDirectories(const textList& directories) = 0;
  virtual textList includeDirectories() = 0;
  virtual void macroVariables(const textList& variables) = 0;
  virtual textList macroVariables() = 0;
  // The settings of the target (found without case), made when missing; the
  // empty name raises the set's missing-key error.
  virtual std::shared_ptr<projectSettings> _getProjectSettings(std::u16string_view target) = 0;
  // The settings of every target, in target order.
  virtual std::vector<std::shared_ptr<projectSettings>> _getProjectSettings_nd() = 0;
  // Adds the item, replacing one whose name differs at most in case.
  virtual std::shared_ptr<projectItem> _addProjectItem(std::u16string fileName, std::u16string resourceId) = 0;
  // Removes the item of that name (without case), if any.
  virtual void removeProjectItem(std::u16string_view fileName) = 0;
  // The items in file-name order.
  virtual std::vector<std::shared_ptr<projectItem>> _getProjectItem_nd() = 0;
  // Reads the file again; true when its content changed, and then the edits
  // made since are replayed onto it (and saved when there were any).
  virtual bool _updateData() = 0;
  // Writes the file; does nothing for the empty name.
  virtual void saveData() = 0;
  virtual void finalDirectory(std::u16string text) = 0;
  virtual std::u16string finalDirectory() const = 0;
  virtual void intermediateDirectory(std::u16string text) = 0;
  virtual std::u16string intermediateDirectory() const = 0;
  virtual void libraryDirectory(std::u16string text) = 0;
  virtual std::u16string libraryDirectory() const = 0;
  virtual void debugDirectory(std::u16string text) = 0;
  virtual std::u16string debugDirectory() const = 0;
  // The name of the build rules file the project uses.
  virtual void rulesKey(std::u16string text) = 0;
  virtual std::u16string rulesKey() const = 0;
  virtual void additionalCompilerOptions(std::u16string text) = 0;
  virtual std::u16string additionalCompilerOptions() const = 0;
};

}  // namespace zrk
