#include "compiler/eTree/Tools/termLocationAndMemberQueries.h"

namespace zrk::compiler::eTools {

namespace {

// The application of an unqualified or qualified name with the symbol and
// the number of arguments; null otherwise.
const eTerm::termApplication* applicationOfName(const eTerm* term, std::u16string_view symbol, std::size_t arity) {
  auto* application = term->as<eTerm::termApplication>();
  if (!application || application->arguments.size() != arity) return nullptr;
  auto* name = application->function->as<eTerm::namedTerm>();
  if (!name || name->selector->symbol != intern(symbol)) return nullptr;
  return application;
}

}  // namespace

std::optional<std::pair<const eTerm*, const eTerm*>> isConsCell(const eTerm* term) {
  auto* cell = applicationOfName(term, u"|", 2);
  if (!cell) return std::nullopt;
  auto it = cell->arguments.begin();
  const eTerm* head = *it;
  return std::pair{head, *++it};
}

bool isNilCell(const eTerm* term) { return applicationOfName(term, u"[]", 0) != nullptr; }

}  // namespace zrk::compiler::eTools
