// The wrap presenter of a domain whose presenter is a class predicate: a
// generated class predicate of the class implementation, named "wrap$"
// followed by the presenter's name, through which the run-time
// presentation calls the presenter. Its one clause
//     wrap$p(Stream, Term) :- DomainTerm = uncheckedConvert(d, Term), p(Stream, DomainTerm).
// converts the presented term to the domain first when the domain has no
// type parameters (the wrap's second argument is then a local type
// variable "A"), and passes it on unchanged otherwise.
#pragma once

#include <functional>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class eClassImplementation;
}

namespace zrk::compiler::eTools {

// Links a generated term in the class implementation, as an expression
// (true) or as a formula (false).
using termLinker = std::function<const eTerm*(const eTerm* term, bool asExpression)>;

// Adds the declaration (marked used; it becomes the domain's presenter)
// and its clause, whose call of the presenter is linked with `link` as a
// formula, to the implementation. A presenter that is not a predicate of
// two arguments without ellipsis and result is an internal error.
void createWrapPresenter(eTreeContext& ctx, ePredicateInfo& presenter, eDomainInfo& domain,
                         eClassImplementation& implementation, const termLinker& link);

}  // namespace zrk::compiler::eTools
