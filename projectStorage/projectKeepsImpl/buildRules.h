// The build rules document's interface: the make rules and linker rules of
// one rules file, read once; the setters change the document in memory only.
#pragma once

#include <string>
#include <vector>

namespace zrk {

class buildRules {
 public:
  // A source, the target made from it, and the command text that makes it.
  struct makeRule {
    std::u16string src, tgt, rule;
    bool operator==(const makeRule&) const = default;
  };
  // A named linker command, with its extra text.
  struct linkerRule {
    std::u16string name, rule, extra;
    bool operator==(const linkerRule&) const = default;
  };

  virtual ~buildRules() = default;

  // Each list in file order; the setters replace the whole list.
  virtual void makeRules(const std::vector<makeRule>& rules) = 0;
  virtual std::vector<makeRule> makeRules() = 0;
  virtual void linkerRules(const std::vector<linkerRule>& rules) = 0;
  virtual std::vector<linkerRule> linkerRules() = 0;
  // The file name the document was made with.
  virtual const std::u16string& fileName() const = 0;
};

}  // namespace zrk
