#include "compiler/eTree/Texts/termTexts.h"

#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/eTreeInfo.h"
#include "foundation/format.h"
#include "runtime/support/text/numberTexts.h"

namespace zrk::compiler::eTools {

namespace {

// The largest precision the run time writes a real with.
constexpr unsigned realPrecision = 15;

std::u16string_view conversionName(conversionKind kind) {
  switch (kind) {
    case conversionKind::ck_Checked:
      return u"convert";
    case conversionKind::ck_Try:
      return u"tryconvert";
    case conversionKind::ck_Unchecked:
      return u"uncheckedconvert";
  }
  __builtin_unreachable();
}

std::u16string anonymousPredicate2Message(const eTerm::anonymousPredicateTerm* term) {
  std::u16string text = u"{ ";
  if (term->arguments) text += termList2Message(*term->arguments);
  if (!term->result->as<eTerm::noTerm>()) text += u" = " + term2Message(term->result);
  if (!term->body->as<eTerm::noTerm>()) text += u" :- " + term2Message(term->body);
  return text + u" }";
}

// The run time's text of a binary: "$[" and its bytes in two upper-case
// hexadecimal digits each, separated by commas, then "]".
std::u16string binaryText(eTree::binaryValue bytes) {
  std::u16string text = u"$[";
  for (size_t i = 0; i < bytes.size(); ++i) text += format(i ? u",%02X" : u"%02X", unsigned(bytes[i]));
  return text + u"]";
}

}  // namespace

std::u16string term2Message(const eTerm* term) {
  return eTree::visit(term, [&]<class A>(const A* t) -> std::u16string {
    using E = eTerm;
    if constexpr (std::is_same_v<A, E::failTerm>) return u"fail";
    else if constexpr (std::is_same_v<A, E::succeedTerm>) return u"succeed";
    else if constexpr (std::is_same_v<A, E::cutTerm> || std::is_same_v<A, E::cutScope>) return u"!";
    else if constexpr (std::is_same_v<A, E::erroneousValue>) return u"erroneous";
    else if constexpr (std::is_same_v<A, E::typeExpressionTerm>) {
      auto* name = t->type->template as<eTypeExpression::typeName>();
      if (name && name->name->symbol == intern(u"factdb")) return u"factdb(" + typeExpression2Message(t->type) + u")";
      return typeExpression2Message(t->type);
    } else if constexpr (std::is_same_v<A, E::literalMatch>) return u"literalMatch";
    else if constexpr (std::is_same_v<A, E::commonCase>) return u"commonCase";
    else if constexpr (std::is_same_v<A, E::functorMatch>) return u"functorMatch";
    else if constexpr (std::is_same_v<A, E::bind>) return location2Message(t->location) + u"==" + term2Message(t->value);
    else if constexpr (std::is_same_v<A, E::unify>)
      return term2Message(t->left) + (t->info->isMustUnify() ? u" == " : u" = ") + term2Message(t->right);
    else if constexpr (std::is_same_v<A, E::andTerm>) return term2Message(t->first) + u", " + term2Message(t->second);
    else if constexpr (std::is_same_v<A, E::orTerm>) return term2Message(t->first) + u"; " + term2Message(t->second);
    else if constexpr (std::is_same_v<A, E::notTerm>) return u"not";
    else if constexpr (std::is_same_v<A, E::ifThenElseTerm>) return u"ifThenElseTerm";
    else if constexpr (std::is_same_v<A, E::foreachTerm>) return u"foreach";
    else if constexpr (std::is_same_v<A, E::hasDomainTerm>) return u"hasdomain";
    else if constexpr (std::is_same_v<A, E::trapTerm>) return u"trap";
    else if constexpr (std::is_same_v<A, E::finallyTerm>) return u"finally";
    else if constexpr (std::is_same_v<A, E::location>) return location2Message(t->value);
    else if constexpr (std::is_same_v<A, E::namedTerm>)
      return scopeExprOpt2Message(t->scope) + std::u16string(t->selector->string);
    else if constexpr (std::is_same_v<A, E::objectSelectorApplication>)
      return objectSelectorApplication2Message(t->object, t->selector);
    else if constexpr (std::is_same_v<A, E::termApplication>) return termApplication2Message(t->function, t->arguments);
    else if constexpr (std::is_same_v<A, E::box> || std::is_same_v<A, E::unbox>) return term2Message(t->value);
    else if constexpr (std::is_same_v<A, E::typeLib>) {
      if (t->arguments.empty()) return typeName2Message(t->type);
      return typeName2Message(t->type) + u"{" + termList2Message_inner(t->arguments) + u"}";
    } else if constexpr (std::is_same_v<A, E::factOperation>) return std::u16string(eTree::enumName(t->operationKind));
    else if constexpr (std::is_same_v<A, E::childThis>) return u"child$this";
    else if constexpr (std::is_same_v<A, E::findallOperation>) return u"findall";
    else if constexpr (std::is_same_v<A, E::toBooleanOperation>) return u"toboolean";
    else if constexpr (std::is_same_v<A, E::constant>) return literal2Message(t->literal);
    else if constexpr (std::is_same_v<A, E::boundnessOperation>) return {};
    else if constexpr (std::is_same_v<A, E::conversionOperation>)
      return std::u16string(conversionName(t->info->conversionKind())) + u"(" + typeExpression2Message(t->type) + u"," +
             term2Message(t->term) + u")";
    else if constexpr (std::is_same_v<A, E::termReference>) return term2Message(t->info->term());
    else if constexpr (std::is_same_v<A, E::anonymousPredicateTerm>) return anonymousPredicate2Message(t);
    else {
      static_assert(std::is_same_v<A, E::noTerm>);
      return {};
    }
  });
}

std::u16string termList2Message_inner(List<const eTerm*> terms) {
  std::u16string text;
  bool first = true;
  for (const eTerm* term : terms) {
    if (!first) text += u", ";
    first = false;
    text += term2Message(term);
  }
  return text;
}

std::u16string termList2Message(List<const eTerm*> terms) {
  if (terms.empty()) return {};
  return u"(" + termList2Message_inner(terms) + u")";
}

std::u16string termApplication2Message(const eTerm* function, List<const eTerm*> arguments) {
  if (auto* name = function->as<eTerm::namedTerm>()) {
    Symbol symbol = name->selector->symbol;
    std::size_t count = arguments.size();
    if (symbol == intern(u"|") && count == 2)
      return u"[" + list2Message(arguments.front(), arguments.tail().front()) + u"]";
    if (symbol == intern(u"[]") && count == 0) return std::u16string(symbol.text());
    if (symbol == intern(u"in$") && count == 2)
      return term2Message(arguments.front()) + u" in " + term2Message(arguments.tail().front());
  }
  return term2Message(function) + termList2Message(arguments);
}

std::u16string list2Message(const eTerm* head, const eTerm* tail) { return term2Message(head) + listTail2Message(tail); }

std::u16string listTail2Message(const eTerm* tail) {
  if (isNilCell(tail)) return {};
  if (auto cell = isConsCell(tail)) return u"," + list2Message(cell->first, cell->second);
  return u"|" + term2Message(tail);
}

std::u16string objectSelectorApplication2Message(const eTerm* object, const eSelector* selector) {
  return term2Message(object) + u":" + std::u16string(selector->string);
}

std::u16string eFunctor2Message(const eFunctor* functor) {
  if (const eMemberDeclaration* member = functor->info->_tryGetMemberDeclaration()) return member2Message(member);
  return std::u16string(functor->string);
}

std::u16string literal2Message(const eLiteral* literal) {
  return eTree::visit(literal, [&]<class A>(const A* l) -> std::u16string {
    using L = eLiteral;
    if constexpr (std::is_same_v<A, L::predicate>) return std::u16string(l->selector->string);
    else if constexpr (std::is_same_v<A, L::integral>) return compileTimeInt2Message(l->value);
    else if constexpr (std::is_same_v<A, L::float_>) return compileTimeFloat2Message(l->value);
    else if constexpr (std::is_same_v<A, L::character>) return u"'" + std::u16string(1, l->value) + u"'";
    else if constexpr (std::is_same_v<A, L::string>) return u"\"" + std::u16string(l->value) + u"\"";
    else if constexpr (std::is_same_v<A, L::binary>) return u"$[" + termList2Message_inner(l->elements) + u"]";
    else {
      static_assert(std::is_same_v<A, L::nativeBinary>);
      return binaryText(l->value);
    }
  });
}

std::u16string compileTimeInt2Message(basicTypes::compileTimeInt_ex value) {
  return compileTimeIntSupport::_compilerInt2String_ex(value);
}

std::u16string compileTimeFloat2Message(double value) {
  ZRK::RunTime::text::RealText text(value, realPrecision, 'g');
  return std::u16string(text.view().begin(), text.view().end());
}

std::u16string location2Message(const eLocation* location) {
  return eTree::visit(location, [&]<class A>(const A* l) -> std::u16string {
    using L = eLocation;
    if constexpr (std::is_same_v<A, L::anonymous>) return u"_";
    else if constexpr (std::is_same_v<A, L::ellipsis>) return u"...";
    else if constexpr (std::is_same_v<A, L::variableName>) return std::u16string(l->string);
    else if constexpr (std::is_same_v<A, L::functorComponent>)
      return format(u"%s.%s#%u", location2Message(l->base), l->functor->string, l->index);
    else if constexpr (std::is_same_v<A, L::argument>) return format(u"@%d", l->index);
    else {
      static_assert(std::is_same_v<A, L::resultLocation>);
      return u"@@";
    }
  });
}

std::u16string cursor2Message(const syntax::cursor& c) {
  if (basicTypes::isPredefinedCursor(c.where)) return {};
  return format(u"%s(%u,%u)", c.file()->originalFileName(), syntax::lineOf(c.start()), syntax::columnOf(c.start()));
}

}  // namespace zrk::compiler::eTools
