// environment2: the named variables of one script run. The host makes one,
// gives some variables values (lookUpOrCreate, then setTerm on an unbound
// variable) and runs a goal in it; the goal's variables of those names are
// these variables, and after a successful run the others hold the values
// of the first solution.
#pragma once

#include "foundation/tix/term.h"

#include <map>
#include <string>
#include <string_view>

namespace zrk::tix {

class environment2 {
 public:
  // The value of the variable called name, or the variable itself while it
  // is unbound; a variable of that name is made when there is none.
  term lookUpOrCreate(std::u16string_view name);

  // The variable called name itself, made when there is none.
  term variable(std::u16string_view name);

 private:
  std::map<std::u16string, term, std::less<>> variables_;
};

}  // namespace zrk::tix
