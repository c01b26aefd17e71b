// Domains sections: a domain member per declaration; a compound domain's
// alternatives become functor members, entered before the domain.
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/Attributes/y2eAttributes.h"
#include "compiler/y2eTranslator/Types/typesSupport.h"

namespace zrk::compiler::y2eTranslator {

using namespace eTree;
namespace Y = yTree;
namespace {

// What a domain name (d or d{A, B}) gives: the bare name, the formal type
// parameters, the type the name denotes and the number of parameters.
struct domainName {
  const Y::yName* name;
  List<const eTypeVariable*> parameters;
  const eTypeExpression* type;
  int32_t arity;
};

// A domain name applied to parameters must be a plain name: one applied
// twice is a fatal c150 at the whole name.
domainName translateDomainName(translation& t, const Y::yDomainName* name) {
  if (auto* plain = name->as<Y::yDomainName::domainName>()) {
    const Y::yName* n = plain->name;
    const eTypeName* typeName = make<eTypeName>(t.ctx, eTypeNameInfo::_new(t.ctx, *n->cursor),
                                                &constantOf<eScopeExprOpt::noScope>, n->identity, n->text);
    return {n, {}, make<eTypeExpression::typeName>(t.ctx, typeName), 0};
  }
  auto* application = name->as<Y::yDomainName::domainApplication>();
  domainName base = translateDomainName(t, application->base);
  auto* baseName = base.type->as<eTypeExpression::typeName>();
  if (!base.parameters.empty() || !baseName)
    t.c.messages.systemErrorWithCursor(basicTypes::_getShortCursor(Y::yTools::_getCursor_yDomainName(name)),
                                       message(MessageKind::syntaxError));
  typeVariables parameters = translateTypeVariableList(t, application->parameters);
  return {base.name, parameters.variables,
          make<eTypeExpression::typeApplication>(t.ctx, baseName->name, parameters.types),
          static_cast<int32_t>(parameters.count)};
}

// The calling convention of the alternatives' function types: a domain of
// exactly one alternative without type parameters gets C's (so that a
// structure passes like a C structure), any other the language's own.
CallingConvention getFunctorCallingConvention(int32_t arity, List<const Y::yFunctorDeclaration*> functors) {
  return arity == 0 && functors.size() == 1 ? CallingConvention::cc_c : CallingConvention::cc_zarnik;
}

// One alternative: a class functor whose function type takes the
// alternative's arguments (any flow) and returns the domain; entered in
// the scope through its checks.
const eMemberDeclaration* translateFunctorDeclaration(translation& t, const Y::yFunctorDeclaration* functor,
                                                      const eTypeExpression* domainType, eScope& scope,
                                                      CallingConvention convention) {
  formalArguments arguments = translateFormalArguments(t, functor->arguments);
  List<argumentAttribute*> attributes = y2e_argumentAttributesAll_withCheck(t, 1, functor->arguments);
  const syntax::cursor* whole =
      Y::yTools::_getMaxCursor_formalArgumentList(t.ctx.arena(), functor->name->cursor, functor->arguments);
  const eFlowPattern* flows = make<eFlowPattern::anyFlowPattern>(t.ctx, eAnyflowInfo::_new(t.ctx, *functor->cursor));
  const eTypeExpression* type = mk_ArrowType(t, *whole, arguments.types, arguments.ellipsis, domainType,
                                             predicateMode::pm_procedure, flows, convention, attributes, false);
  eFunctorInfo* info = eFunctorInfo::_new(t.ctx, *functor->cursor, arguments.arity, functor->name->identity,
                                          t.ctx.keepText(functor->name->text), scope, type);
  const eMemberDeclaration* member = make<eMemberDeclaration::functor>(t.ctx, info);
  eScopeSupport::scopeObject(&scope)->addMember_withCheck(member);
  eTools::getArrowTypeInfo(t.ctx, type)->initialAttributesSemantic(member);
  return member;
}

// The domain member entered in the scope. A compound domain of two or more
// alternatives that is not a functorless union cannot be aligned: its
// alignment is dropped with warning c226 at the alignment term.
void addDomainDeclaration(translation& t, const syntax::cursor& at, const domainName& name, List<attribute*> attributes,
                          eScope& scope, const eTypeExpression* definition, std::optional<uint32_t> functorCount) {
  std::u16string_view text = t.ctx.keepText(name.name->text);
  eDomainInfo* info =
      functorCount ? eDomainInfo::_new_compound(t.ctx, at, name.arity, name.name->identity, text, scope, definition,
                                                *functorCount, attributes)
                   : eDomainInfo::_new(t.ctx, at, name.arity, name.name->identity, text, scope, definition, attributes);
  const eMemberDeclaration* member = make<eMemberDeclaration::domain>(t.ctx, info, name.parameters);
  if (definition->as<eTypeExpression::arrowType>())
    eTools::getArrowTypeInfo(t.ctx, definition)->originalPredicateDomainOpt(member);
  eScopeSupport::scopeObject(&scope)->addDomain(member);
  info->initialAttributesSemantic(member);
  auto* compound = definition->as<eTypeExpression::compoundType>();
  if (functorCount && *functorCount >= 2 && compound && !compound->alignment->as<eTerm::noTerm>() &&
      !info->isFunctorlessUnion()) {
    info->type(make<eTypeExpression::compoundType>(t.ctx, compound->functors, noTerm()));
    t.c.messages.warning(eTools::getCursor_eTerm(compound->alignment).where,
                         message(MessageKind::unsupportedAlignment));
  }
}

void translateCompoundDomain(translation& t, const Y::yDomainDeclaration* declaration,
                             const Y::yDomainDefinition::compound* compound, eScope& scope) {
  domainName name = translateDomainName(t, declaration->name);
  CallingConvention convention = getFunctorCallingConvention(name.arity, compound->functors);
  ListBuilder functors(t.ctx.arena());
  uint32_t count = 0;
  for (const Y::yFunctorDeclaration* functor : compound->functors) {
    functors.append(translateFunctorDeclaration(t, functor, name.type, scope, convention));
    ++count;
  }
  const eTerm* alignment = translateTerm(t, compound->alignment);
  const eTypeExpression* definition =
      make<eTypeExpression::compoundType>(t.ctx, functors.list<const eMemberDeclaration*>(), alignment);
  List<attribute*> attributes = y2e_memberAttributesAll_withCheck(t, declaration->attributes);
  addDomainDeclaration(t, *declaration->cursor, name, attributes, scope, definition, count);
}

// A synonym, subtype, numeric or predicate domain. The anonymous type
// variables of a predicate domain's type are numbered from 1, after those
// of its name's parameters.
void translateTypeDomain(translation& t, const Y::yDomainDeclaration* declaration, const Y::yTypeExpression* type,
                         eScope& scope) {
  domainName name = translateDomainName(t, declaration->name);
  if (type->as<Y::yTypeExpression::arrowType>()) eAnonymousTypeVariableInfo::resetCount(t.ctx);
  const eTypeExpression* definition = translateTypeExpression(t, type);
  List<attribute*> attributes = y2e_memberAttributesAll_withCheck(t, declaration->attributes);
  addDomainDeclaration(t, *declaration->cursor, name, attributes, scope, definition, std::nullopt);
}

}  // namespace

void translateDomainsSection(y2eRun& r, const Y::ySection::domainsSection* section, eScope& scope) {
  for (const Y::yDomainDeclaration* declaration : section->declarations) {
    if (auto* compound = declaration->definition->as<Y::yDomainDefinition::compound>())
      translateCompoundDomain(r, declaration, compound, scope);
    else
      translateTypeDomain(r, declaration, declaration->definition->as<Y::yDomainDefinition::typeExpression>()->type,
                          scope);
  }
}

}  // namespace zrk::compiler::y2eTranslator
