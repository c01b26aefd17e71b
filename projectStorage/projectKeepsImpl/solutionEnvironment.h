// The solution environment's interface: which projects and which folders
// make up a solution, each entry naming a file exactly as given.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zrk {

// One entry of a solution: a project or a folder.
class project {
 public:
  virtual ~project() = default;
  virtual void projectFileName(std::u16string fileName) = 0;
  // An entry without "filename" raises "The map does not contain the key: filename".
  virtual std::u16string projectFileName() const = 0;
};

class solutionEnvironment {
 public:
  virtual ~solutionEnvironment() = default;
  // Writes the file; nothing for the empty name.
  virtual void saveEnvironment() = 0;
  // Entries are views of the stored maps, in list order. New entries are
  // added to no list; removing takes that very entry's map out (an entry
  // of another class raises 306).
  virtual std::vector<std::shared_ptr<project>> _getProject_nd() = 0;
  virtual std::shared_ptr<project> _createProject(std::u16string fileName) = 0;
  virtual void addProject(const std::shared_ptr<project>& project) = 0;
  virtual void removeProject(const std::shared_ptr<project>& project) = 0;
  virtual std::vector<std::shared_ptr<project>> _getFolder_nd() = 0;
  virtual std::shared_ptr<project> _createFolder(std::u16string fileName) = 0;
  virtual void addFolder(const std::shared_ptr<project>& folder) = 0;
  virtual void removeFolder(const std::shared_ptr<project>& folder) = 0;
};

}  // namespace zrk
