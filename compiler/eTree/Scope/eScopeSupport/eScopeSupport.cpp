// The scope object's construction, identity, object type and the admission
// of members and domains.
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"

#include <array>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Scope/conflictCheckerStandIn.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

namespace {

const eTypeVariable* mustBeTypeVariable(eTreeContext& ctx, const eTypeExpression* type) {
  if (auto* variable = type->as<eTypeExpression::typeVariable>()) return variable->variable;
  ctx.internalError(eTools::getCursor_eTypeExpression(type).where, u"eScopeSupport::mustBeTypeVariable: Not a type variable %s %s",
                    {eTools::typeExpression2Message(type), eTree::text(type)});
}

List<const eTypeVariable*> typeParameters(eTreeContext& ctx, List<const eTypeExpression*> arguments) {
  ListBuilder parameters(ctx.arena());
  for (const eTypeExpression* argument : arguments) parameters.append(mustBeTypeVariable(ctx, argument));
  return parameters.list<const eTypeVariable*>();
}

// The built-in operators on types: these names with these arities are
// reserved.
struct typeExpressionOperator {
  std::u16string_view name;
  int32_t arity;
};
constexpr std::array<typeExpressionOperator, 9> typeExpressionOperators{{{u"hasdomain", 2},
                                                                         {u"lowerbound", 1},
                                                                         {u"upperbound", 1},
                                                                         {u"sizeofdomain", 1},
                                                                         {u"sizebitsof", 1},
                                                                         {u"digitsof", 1},
                                                                         {u"convert", 2},
                                                                         {u"tryconvert", 2},
                                                                         {u"uncheckedconvert", 2}}};

}  // namespace

eScopeSupport::eScopeSupport(eTreeContext& ctx, const eScopeExpr* declaration, const syntax::cursor& endScopeCursor,
                             List<attribute*> attributes, construction kind)
    : eValidityInfo(ctx, declaration->info->getCursor()),
      namesTable(ctx),
      endScopeCursor_(ctx.keepCursor(endScopeCursor)) {
  const eScopeExpr* expression = declaration;
  eNamespace_ = expression->namespace_;
  name_ = expression->symbol;
  originalName_ = expression->string;
  parameterList_ = typeParameters(ctx, expression->arguments);
  initOpenedNamespaceList(eNamespace_);
  eScope::name = std::u16string(originalName_);
  eScope::cursor = getCursor().where;
  eScope::attributeList.assign(attributes.begin(), attributes.end());
  eScope::isMonitor = kind == construction::monitor;
}

List<const eTypeExpression*> eScopeSupport::parameterList_typeExpression() const {
  ListBuilder types(ctx().arena());
  for (const eTypeVariable* parameter : parameterList_)
    types.append(eTree::make<eTypeExpression::boxType>(ctx(), eTree::make<eTypeExpression::typeVariable>(ctx(), parameter)));
  return types.list<const eTypeExpression*>();
}

const eScopeExpr* eScopeSupport::getScopeExpr() {
  eScopeInfo* info = eScopeInfo::_new(ctx(), getCursor());
  info->setScope(*this);
  return eTree::make<eScopeExpr>(ctx(), info, eNamespace_, name_, originalName_,
                                                   parameterList_typeExpression());
}

const eTypeExpression* eScopeSupport::mkObjectType() { return mkObjectType(parameterList_typeExpression()); }

const eTypeExpression* eScopeSupport::mkObjectType(List<const eTypeExpression*> arguments) {
  return eTree::make<eTypeExpression::objectType>(ctx(), static_cast<const eScope*>(this), arguments);
}

bool eScopeSupport::isForbiddenPredicate(const eMemberDeclaration* member, Symbol name, int32_t arity) {
  return member->as<eMemberDeclaration::predicate>() && name == intern(u"finalize") && arity == 0;
}

bool eScopeSupport::predefinedPredicates(Symbol name, int32_t arity, const eMemberDeclaration* member) {
  if (name == intern(u"new") && arity == 0) return !member->as<eMemberDeclaration::constructor>();
  if (name == intern(u"finalize") && arity == 0) return true;
  for (const typeExpressionOperator& reserved : typeExpressionOperators)
    if (name == intern(reserved.name) && arity == reserved.arity) return true;
  return false;
}

bool eScopeSupport::checkBadName(const eMemberDeclaration* member, Symbol name, int32_t arity) {
  MessageManager& messages = ctx().messages();
  if (isForbiddenPredicate(member, name, arity)) {
    messages.errorAndContinue(eTools::getMemberInfo(member)->getCursor().where,
                              compiler::message(MessageKind::predicateCanNotDeclaredExplicitly,
                                      {eTools::memberOnlyName2Message(member)}));
    return true;
  }
  if (predefinedPredicates(name, arity, member)) {
    messages.errorAndContinue(eTools::getMemberInfo(member)->getCursor().where,
                              compiler::message(MessageKind::reservedNameUsage, {eTools::member2Message(member)}));
    return true;
  }
  return false;
}

void eScopeSupport::addMember_withCheck(const eMemberDeclaration* member) {
  Symbol name = eTools::getMemberNameName(member);
  int32_t arity = eTools::getArity(member);
  if (checkBadName(member, name, arity)) return;
  if (!conflictCheckerStandIn::checkConflicts(*this, member)) return;
  namesTable::addMember(member);
  registerPredicateOrPropertryFromInterface(member);
}

void eScopeSupport::addDomain(const eMemberDeclaration* declaration) {
  if (conflictCheckerStandIn::checkConflicts_domains(*this, declaration)) namesTable::addDomain(declaration);
}

}  // namespace zrk::compiler
