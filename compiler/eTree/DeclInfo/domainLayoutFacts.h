// The facts of a domain that its representation, its link name and the
// numbering of its type parameters keep: the counts of a packed domain's
// enumerants and compounds, its packed functor table once computed, the
// link name and type-library symbol once made, and the type parameters
// with their type-library indexes in the order they were added.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class referedEntity;

struct domainLayoutFacts {
  uint32_t numberOfEnumerants = 0;
  uint32_t numberOfCompounds = 0;
  std::optional<List<const eMemberDeclaration*>> packedFunctorTable;
  // Kept for the whole run.
  mutable std::optional<std::u16string> externalName_det;
  // Dropped at the end of each source file.
  referedEntity* typeLibraryReferedEntity_det = nullptr;
  std::vector<std::pair<const eTypeVariable*, uint32_t>> typeLibraryIndexes;
};

}  // namespace zrk::compiler
