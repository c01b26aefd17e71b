// The five-valued comparison of two constant terms on which every
// compile-time relation, unification, compare and range test rests. It
// classifies only: nothing is reported or raised.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compiler/eTree/Calculate/specialPredicates.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/Tools/literalAndFlowTests.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/eTreeInfo.h"
#include "runtime/support/comparison/termComparison.h"

namespace zrk::compiler {
namespace {

using R = eqResult;

eqResult convert2eQresult(compareResult r) {
  switch (r) {
    case compareResult::less:
      return R::lt;
    case compareResult::equal:
      return R::eq;
    case compareResult::greater:
      break;
  }
  return R::gt;
}

// Two flagged integers by the numbers they stand for. An unsigned-flagged
// value above 2^63 - 1 is greater than every signed-flagged one: comparing
// the bit patterns as signed would make 2^64 - 1 equal -1.
eqResult compareIntegers(basicTypes::compileTimeInt_ex a, basicTypes::compileTimeInt_ex b) {
  if (!a.isSigned && !b.isSigned)
    return convert2eQresult(compileTimeIntSupport::_cmpCompilerInt_asUnsigned(int64_t(a.value), int64_t(b.value)));
  bool aAboveSigned = !a.isSigned && int64_t(a.value) < 0;
  bool bAboveSigned = !b.isSigned && int64_t(b.value) < 0;
  if (aAboveSigned) return R::gt;
  if (bAboveSigned) return R::lt;
  return convert2eQresult(compileTimeIntSupport::_cmpCompilerInt(int64_t(a.value), int64_t(b.value)));
}

// The run time's order of strings (UTF-16 units up to the terminator).
eqResult compareStrings(std::u16string_view a, std::u16string_view b) {
  std::u16string x(a), y(b);
  auto term = [](const std::u16string& s) { return reinterpret_cast<ZRK::RunTime::descriptors::Term>(s.c_str()); };
  return convert2eQresult(ZRK::RunTime::comparison::strings(nullptr, nullptr, term(x), term(y)));
}

// The run time's order of binaries: the shorter is less whatever its
// bytes; equal lengths compare byte by byte, unsigned.
eqResult compareNativeBinaries(eTree::binaryValue a, eTree::binaryValue b) {
  if (a.size() != b.size()) return a.size() < b.size() ? R::lt : R::gt;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? R::lt : R::gt;
  return R::eq;
}

// The functor and arguments of a functor term: an application of a name,
// or a bare name, whose chosen declaration is a functor.
struct functorTerm {
  const eFunctorInfo* functor;
  List<const eTerm*> arguments;
};
std::optional<functorTerm> tryGetFunctorFromTerm(const eTerm* term) {
  const eSelector* selector = nullptr;
  List<const eTerm*> arguments;
  if (auto* application = term->as<eTerm::termApplication>()) {
    auto* name = application->function->as<eTerm::namedTerm>();
    if (!name) return std::nullopt;
    selector = name->selector;
    arguments = application->arguments;
  } else if (auto* name = term->as<eTerm::namedTerm>()) {
    selector = name->selector;
  } else {
    return std::nullopt;
  }
  const eMemberDeclaration* member = selector->info->_tryGetMemberDeclaration();
  auto* functor = member ? member->as<eMemberDeclaration::functor>() : nullptr;
  if (!functor) return std::nullopt;
  return functorTerm{functor->info, arguments};
}

// The name of a named term, or of the named term an application applies.
const eTerm::namedTerm* appliedName(const eTree::eTerm::termApplication* application) {
  return application->function->as<eTerm::namedTerm>();
}

}  // namespace

eqResult specialPredicates::_compareTerm(const eTerm* a, const eTerm* b) const {
  auto* ca = a->as<eTerm::constant>();
  auto* cb = b->as<eTerm::constant>();
  if (ca && cb) return _compareLiteral(ca->literal, cb->literal);
  if (auto r = _tryCompareTerm_NamedTermsAndTermApplications(a, b)) return *r;
  return R::noComparable;
}

std::optional<eqResult> specialPredicates::_tryCompareTerm_NamedTermsAndTermApplications(const eTerm* a,
                                                                                         const eTerm* b) const {
  if (auto r = _tryCompareTerm_Functors(a, b)) return r;
  auto* na = a->as<eTerm::namedTerm>();
  auto* nb = b->as<eTerm::namedTerm>();
  auto* aa = a->as<eTerm::termApplication>();
  auto* ab = b->as<eTerm::termApplication>();
  if (na && nb && na->selector->symbol == nb->selector->symbol) return R::eq;
  auto nameAgainstEmptyApplication = [](const eTerm::namedTerm* n, const eTerm::termApplication* application) {
    auto* applied = appliedName(application);
    return applied && application->arguments.empty() && applied->selector->symbol == n->selector->symbol;
  };
  if ((na && ab && nameAgainstEmptyApplication(na, ab)) || (nb && aa && nameAgainstEmptyApplication(nb, aa)))
    return R::eq;
  if (aa && ab) {
    auto* fa = appliedName(aa);
    auto* fb = appliedName(ab);
    if (fa && fb && fa->selector->symbol == fb->selector->symbol) return _compareTerm_list(aa->arguments, ab->arguments);
  }
  if ((na || aa) && (nb || ab)) return R::notEq;
  return std::nullopt;
}

std::optional<eqResult> specialPredicates::_tryCompareTerm_Functors(const eTerm* a, const eTerm* b) const {
  auto fa = tryGetFunctorFromTerm(a);
  auto fb = tryGetFunctorFromTerm(b);
  if (!fa || !fb) return std::nullopt;
  eDomainInfo* da = fa->functor->_tryGetDomain();
  eDomainInfo* db = fb->functor->_tryGetDomain();
  if (!da || !db) return std::nullopt;
  if (da != db) return R::noComparable;
  if (fa->functor->isListFunctor() || fa->functor->isNilFunctor())
    return _compareTerm_Lists(*fa->functor, fa->arguments, *fb->functor, fb->arguments);
  return _compareTerm_DomainFunctors(*fa->functor, fa->arguments, *fb->functor, fb->arguments);
}

eqResult specialPredicates::_compareTerm_Lists(const eFunctorInfo& f1, List<const eTerm*> a1, const eFunctorInfo& f2,
                                               List<const eTerm*> a2) const {
  bool cons1 = f1.isListFunctor(), cons2 = f2.isListFunctor();
  if (cons1 && cons2) {
    std::size_t n1 = a1.size(), n2 = a2.size();
    if (n1 == n2) return _compareTerm_list(a1, a2);
    return n1 < n2 ? R::lt : R::gt;
  }
  if (cons1 && f2.isNilFunctor()) return R::gt;
  if (f1.isNilFunctor() && cons2) return R::lt;
  return R::eq;
}

eqResult specialPredicates::_compareTerm_DomainFunctors(const eFunctorInfo& f1, List<const eTerm*> a1,
                                                        const eFunctorInfo& f2, List<const eTerm*> a2) const {
  if (f1._hasFunctor()) {
    uint32_t v1 = static_cast<uint32_t>(f1.getFunctorValue()), v2 = static_cast<uint32_t>(f2.getFunctorValue());
    if (v1 == v2) return _compareTerm_list(a1, a2);
    return v1 < v2 ? R::lt : R::gt;
  }
  if (f1.isUnionComponent()) return R::noComparable;
  return _compareTerm_list(a1, a2);
}

eqResult specialPredicates::_compareTerm_list(List<const eTerm*> a, List<const eTerm*> b) const {
  // The rests are compared first (from the end), so that long lists need
  // no stack: the result of a list is its head's combined with its rest's.
  std::vector<const eTerm*> xs(a.begin(), a.end()), ys(b.begin(), b.end());
  std::size_t common = std::min(xs.size(), ys.size());
  eqResult rest = xs.size() == ys.size() ? R::eq : R::notEq;
  for (std::size_t i = common; i-- > 0;) {
    if (rest == R::noComparable) break;
    rest = _compareTermList_combineResults(_compareTerm(xs[i], ys[i]), rest);
  }
  return rest;
}

eqResult specialPredicates::_compareTermList_combineResults(eqResult head, eqResult rest) {
  if (head == R::noComparable || rest == R::noComparable) return R::noComparable;
  if (head == R::notEq || rest == R::notEq) return R::notEq;
  if (head == R::eq) return rest;
  if (rest == R::eq || rest == head) return head;
  return R::notEq;
}

std::optional<double> specialPredicates::_tryGetFloat(const eLiteral* literal) {
  if (auto* i = literal->as<eLiteral::integral>()) return compileTimeIntSupport::_compilerInt2Float(i->value);
  if (auto* f = literal->as<eLiteral::float_>()) return f->value;
  return std::nullopt;
}

eqResult specialPredicates::_safeCompareFloat(double a, double b) {
  if (a < b) return R::lt;
  if (a > b) return R::gt;
  return R::eq;  // equal, or unordered
}

eqResult specialPredicates::_compareLiteral(const eLiteral* a, const eLiteral* b) const {
  auto* ia = a->as<eLiteral::integral>();
  auto* ib = b->as<eLiteral::integral>();
  auto* fa = a->as<eLiteral::float_>();
  auto* fb = b->as<eLiteral::float_>();
  if (ia && fb) return std::isnan(fb->value) ? R::notEq : _safeCompareFloat(*_tryGetFloat(a), fb->value);
  if (fa && ib) return std::isnan(fa->value) ? R::notEq : _safeCompareFloat(fa->value, *_tryGetFloat(b));
  if (fa && fb) {
    bool nanA = std::isnan(fa->value), nanB = std::isnan(fb->value);
    if (nanA && nanB) return R::eq;
    if (nanA || nanB) return R::notEq;
    return _safeCompareFloat(fa->value, fb->value);
  }
  // Rules shared by the remaining pairs: the same literal, then equal
  // reals (unordered counts as equal).
  if (a->kind == b->kind && eTools::isEqual_eLiteral(a, b)) return R::eq;
  auto ra = _tryGetFloat(a), rb = _tryGetFloat(b);
  if (ra && rb && _safeCompareFloat(*ra, *rb) == R::eq) return R::eq;
  if (ia && ib) return compareIntegers(ia->value, ib->value);
  if (auto* ca = a->as<eLiteral::character>())
    if (auto* cb = b->as<eLiteral::character>()) return ca->value == cb->value ? R::eq : ca->value < cb->value ? R::lt : R::gt;
  if (auto* sa = a->as<eLiteral::string>())
    if (auto* sb = b->as<eLiteral::string>()) return compareStrings(sa->value, sb->value);
  if (auto* ba = a->as<eLiteral::binary>()) {
    if (auto* bb = b->as<eLiteral::binary>()) {
      std::size_t na = ba->elements.size(), nb = bb->elements.size();
      if (na == nb) return _compareTerm_list(ba->elements, bb->elements);
      return na > nb ? R::gt : R::lt;
    }
  }
  if (auto* ba = a->as<eLiteral::nativeBinary>())
    if (auto* bb = b->as<eLiteral::nativeBinary>()) return compareNativeBinaries(ba->value, bb->value);
  return R::noComparable;
}

}  // namespace zrk::compiler
