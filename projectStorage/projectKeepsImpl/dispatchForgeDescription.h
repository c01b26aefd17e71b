// The COM wrapper description's interface: which type library, and which of
// its controls, components and interfaces, are to become a package, with the
// generator's one flag.
#pragma once

#include <string>
#include <vector>

namespace zrk {

class dispatchForgeDescription {
 public:
  virtual ~dispatchForgeDescription() = default;

  // Writes the description to its file; does nothing for the empty name.
  virtual void save() = 0;
  // Removes everything the description holds; writes nothing.
  virtual void clear() = 0;
  virtual const std::u16string& filename() const = 0;
  virtual void typeLibrary(std::u16string name) = 0;
  virtual std::u16string typeLibrary() const = 0;
  // The setters store the names in ascending order (ordinal, with case),
  // each as often as it is given; the getters read them as stored.
  virtual void selectedControls(std::vector<std::u16string> names) = 0;
  virtual std::vector<std::u16string> selectedControls() = 0;
  virtual void selectedComponents(std::vector<std::u16string> names) = 0;
  virtual std::vector<std::u16string> selectedComponents() = 0;
  virtual void selectedInterfaces(std::vector<std::u16string> names) = 0;
  virtual std::vector<std::u16string> selectedInterfaces() = 0;
  // false removes the flag.
  virtual void isGenerateBXL(bool on) = 0;
  virtual bool isGenerateBXL() const = 0;
};

}  // namespace zrk
