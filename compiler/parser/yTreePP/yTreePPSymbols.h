// The interned names the printer recognizes in the tree: the root and
// global scope names, the list and comprehension encodings, the old trap
// and findall calls, and the operators.
#pragma once

#include "compiler/api/symbol.h"

namespace zrk {

struct ySymbols {
  Symbol root = intern(u"\\");
  Symbol global = intern(u"::");
  Symbol star = intern(u"*");
  Symbol emptyList = intern(u"[]");
  Symbol listCell = intern(u"|");
  Symbol findall2 = intern(u"findall$2");
  Symbol findall = intern(u"findall");
  Symbol trap = intern(u"trap");
  Symbol in = intern(u"in$");
  Symbol assign = intern(u":=");
  Symbol equal = intern(u"=");
  Symbol minus = intern(u"-");

  // Made once on first use and never changed.
  static const ySymbols& get() {
    static const ySymbols symbols;
    return symbols;
  }
};

}  // namespace zrk
