// The scopes a compilation unit or scope contains, filed under their name
// symbols; several scopes may share a name. Keys are ordered by their
// text, scopes of one name in filing order.
#pragma once

#include <map>
#include <vector>

#include "compiler/api/symbol.h"

namespace zrk::compiler {

class eScopeSupport;

class scopeTable {
 public:
  // Every scope filed under the name.
  std::vector<eScopeSupport*> find_nd(Symbol name) const;
  // Files the scope under its own name.
  void insert(eScopeSupport& scope);
  // Removes the entry (the scope's name, the scope); none is no error.
  void delete_(eScopeSupport& scope);

 private:
  struct byText {
    bool operator()(Symbol a, Symbol b) const { return a.text() < b.text(); }
  };
  std::multimap<Symbol, eScopeSupport*, byText> tree_;
};

}  // namespace zrk::compiler
