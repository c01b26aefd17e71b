#include "compiler/Support/eTreePP_type.h"

#include <utility>

#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/Tools/termAccessors.h"

namespace zrk::compiler {

void eTreePP_type::pp_eTerm_cb(eTerm_pp callback, const eTerm* term) {
  subTerms_.push_back(term);
  eTreePP::pp_eTerm_cb(callback, term);
}

void eTreePP_type::pp_eClause(const eClause* clause) {
  eTreePP::pp_eClause(clause);
  std::vector<const eTerm*> terms = std::exchange(subTerms_, {});
  write(u"\n{");
  start(K::all, true);
  for (const eTerm* term : terms) pp_eTerm_type(clause->info->context(), term);
  stop();
  write(u"\n}\n");
  subTerms_.clear();
}

void eTreePP_type::pp_eTerm_type(eTreeContext& ctx, const eTerm* term) {
  if (auto* anonymous = term->as<eTerm::anonymousPredicateTerm>()) {
    const eTypeExpression* type = anonymous->info->_getType();
    nl();
    write(anonymous->info->predicateName().text());
    write(u" : ");
    pp_eTypeExpression(type);
    return;
  }
  const eTypeExpression* type = eTools::getType(ctx, term);
  if (type->as<eTypeExpression::noTypeExpression>()) return;
  nl();
  pp_eTerm(term);
  write(u" : ");
  pp_eTypeExpression(type);
}

}  // namespace zrk::compiler
