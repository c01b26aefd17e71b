#include "compiler/eTree/Attribute/attribute.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Attribute/argumentAttributes.h"
#include "compiler/eTree/Attribute/inlineArgumentAttribute.h"
#include "compiler/eTree/Attribute/deprecateAttribute.h"
#include "compiler/eTree/Attribute/markerAttributes.h"
#include "compiler/eTree/Attribute/nameReferenceAttributes.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler {

using Ctx = attribute::attributeContext;

attribute::attribute(eTreeContext& ctx, const eTerm* term)
    : eValidityInfo(ctx, eTools::getCursor_eTerm(term)), attributeTerm_(term) {}

void attribute::initialSemanticMember(const eMemberDeclaration*) {}
void attribute::initialSemanticScope(eScope&) {}
void attribute::postSemantic(const eMemberDeclaration*, attribute*) {}
void attribute::onUse(const eMemberDeclaration*, const eBaseInfo&, std::span<const attributeKind>) {}
void attribute::onUseScope(const eScope&, const eBaseInfo&, std::span<const attributeKind>) {}
void attribute::onGenerateUse(const eMemberDeclaration*, const eTerm*) {}
void attribute::sem_linkAttributeArguments(const linkProcedure&, eScope&) {}
void attribute::sem_checkRelatedAttribute() {}

void attribute::onCalculate(const eMemberDeclaration* member) {
  if (!tryStartCalculation()) return;
  if (!isLegalMemberAttribute(member)) reportUnsupportedAttribute();
  stopCalculation();
}

bool attribute::isLegalMemberAttribute(const eMemberDeclaration*) const { return true; }
bool attribute::isLegalScopeAttribute(const eScope&) const { return true; }

void attribute::reportUnsupportedAttribute() {
  errorFlag(true);
  context().messages().warning(getCursor().where, message(MessageKind::unsupportedOrUnexpectedAttribute, {_toMessage()}));
}

void attribute::reportAttributeDuplicationOrConflict(attribute& other) {
  other.errorFlag(true);
  auto& messages = context().messages();
  messages.warning(other.getCursor().where,
                   message(MessageKind::attributeDuplicationOrConflict, {other._toMessage()}));
  messages.seeAlso(getCursor().where);
}

void attribute::reportUnknownAttribute() {
  context().messages().warning(getCursor().where, message(MessageKind::unknownAttribute, {_toMessage()}));
}

void attribute::checkConfilictAndMaybeSetLinkToRelatedAttribute(attribute& other) {
  if (isUserAttribute() || other.isUserAttribute()) return;
  if (errorFlag()) return;
  if (other.name() == name()) reportAttributeDuplicationOrConflict(other);
}

std::u16string attribute::_getArgument_string() {
  if (auto* application = attributeTerm_->as<eTerm::termApplication>()) {
    auto* named = application->function->as<eTerm::namedTerm>();
    if (named && named->scope->as<eScopeExprOpt::noScope>() && application->arguments.size() == 1)
      if (auto* constant = application->arguments.front()->as<eTerm::constant>())
        if (auto* text = constant->literal->as<eLiteral::string>()) return std::u16string(text->value);
  }
  reportUnsupportedAttribute();
  return {};
}

std::u16string userAttribute::_toMessage() const { return eTools::term2Message(attributeTerm()); }

namespace attributes {

namespace {

struct row {
  std::u16string_view name;
  attributeKind kind;
  std::initializer_list<Ctx> contexts;
  std::initializer_list<uint32_t> argumentCounts;
};

constexpr auto member = Ctx::aCtx_memberDeclaration;
constexpr auto argument = Ctx::aCtx_argument;
constexpr auto scope = Ctx::aCtx_scopeDeclaration;

const row knownAttributes[] = {
    {u"in", attributeKind::ak_Input, {argument}, {0}},
    {u"out", attributeKind::ak_Output, {argument}, {0}},
    {u"formatstring", attributeKind::ak_FormatString, {argument}, {0}},
    {u"inline", attributeKind::ak_Inline, {argument}, {0, 1}},
    {u"byval", attributeKind::ak_ByValue, {argument}, {0}},
    {u"deprecated", attributeKind::ak_Deprecated, {member, scope}, {1}},
    {u"retired", attributeKind::ak_Retired, {member, scope}, {1}},
    {u"union", attributeKind::ak_Union, {member}, {0}},
    {u"used", attributeKind::ak_Used, {member}, {0}},
    {u"programpoint", attributeKind::ak_ProgramPoint, {member}, {0}},
    {u"explicittag", attributeKind::ak_ExplicitTag, {member}, {0}},
    {u"in_test", attributeKind::ak_InTest, {member, scope}, {1}},
    {u"in_iterate", attributeKind::ak_InIterate, {member, scope}, {1}},
    {u"debugwriter", attributeKind::ak_DebugWriter, {member, scope}, {1}},
    {u"presenter", attributeKind::ak_Presenter, {member, scope}, {1, 2}},
    {u"nodefaultconstructor", attributeKind::ak_NoDefaultConstructor, {scope}, {0}},
    {u"sealed", attributeKind::ak_Sealed, {scope}, {0}},
};

// The kind's filter; null for the kinds that are not looked up by kind.
bool (*filterOf(attributeKind kind))(const attribute&) {
  switch (kind) {
    case attributeKind::ak_Deprecated: return [](const attribute& a) { return a.isDeprecated(); };
    case attributeKind::ak_Retired: return [](const attribute& a) { return a.isRetired(); };
    case attributeKind::ak_ProgramPoint: return [](const attribute& a) { return a.isProgramPoint(); };
    case attributeKind::ak_Used: return [](const attribute& a) { return a.isUsed(); };
    case attributeKind::ak_Union: return [](const attribute& a) { return a.isFunctorlessUnion(); };
    case attributeKind::ak_NoDefaultConstructor: return [](const attribute& a) { return a.isNoDefaultConstructor(); };
    case attributeKind::ak_Sealed: return [](const attribute& a) { return a.isSealed(); };
    case attributeKind::ak_InTest: return [](const attribute& a) { return isNotErroneousAttributeByName(a, u"in_test"); };
    case attributeKind::ak_InIterate:
      return [](const attribute& a) { return isNotErroneousAttributeByName(a, u"in_iterate"); };
    case attributeKind::ak_ExplicitTag:
      return [](const attribute& a) { return isNotErroneousAttributeByName(a, u"explicittag"); };
    case attributeKind::ak_DebugWriter:
      return [](const attribute& a) { return isNotErroneousAttributeByName(a, u"debugwriter"); };
    case attributeKind::ak_Presenter:
      return [](const attribute& a) { return isNotErroneousAttributeByName(a, u"presenter"); };
    default: return nullptr;
  }
}

template <class Range>
attribute* firstPassing(attributeKind kind, const Range& list) {
  auto* filter = filterOf(kind);
  if (!filter) return nullptr;
  for (attribute* a : list)
    if (filter(*a)) return a;
  return nullptr;
}

}  // namespace

std::optional<knownAttribute> known_attribute(Symbol name) {
  for (const row& r : knownAttributes)
    if (r.name == name.text()) return knownAttribute{r.kind, r.contexts, r.argumentCounts};
  return std::nullopt;
}

std::optional<nameAndArity> tryGetAttributeNameAndArity(const eTerm* term) {
  auto nameOf = [](const eTerm* t) -> std::optional<Symbol> {
    auto* named = t->as<eTerm::namedTerm>();
    if (!named || !named->scope->as<eScopeExprOpt::noScope>()) return std::nullopt;
    return named->selector->symbol;
  };
  if (auto name = nameOf(term)) return nameAndArity{*name, 0};
  if (auto* application = term->as<eTerm::termApplication>())
    if (auto name = nameOf(application->function))
      return nameAndArity{*name, static_cast<uint32_t>(application->arguments.size())};
  return std::nullopt;
}

attribute* tryCreateAttribute_withCheck(eTreeContext& ctx, const eTerm* term, Ctx context, uint32_t argumentNumber,
                                        const reportProcedure& report) {
  auto nameArity = tryGetAttributeNameAndArity(term);
  if (!nameArity) {
    report(term);
    return nullptr;
  }
  auto known = known_attribute(nameArity->name);
  if (!known || std::find(known->argumentCounts.begin(), known->argumentCounts.end(), nameArity->arity) ==
                    known->argumentCounts.end())
    return _mk_Attribute(ctx, term, attributeKind::ak_User, context, argumentNumber);
  if (std::find(known->contexts.begin(), known->contexts.end(), context) == known->contexts.end()) {
    report(term);
    return nullptr;
  }
  return _mk_Attribute(ctx, term, known->kind, context, argumentNumber);
}

attribute* _mk_Attribute(eTreeContext& ctx, const eTerm* term, attributeKind kind, Ctx context,
                         uint32_t argumentNumber) {
  switch (kind) {
    case attributeKind::ak_Input: return flowArgumentAttribute::_new_input(ctx, argumentNumber, term);
    case attributeKind::ak_Output: return flowArgumentAttribute::_new_output(ctx, argumentNumber, term);
    case attributeKind::ak_FormatString: return formatStringAttribute::_new(ctx, argumentNumber, term);
    case attributeKind::ak_Inline: {
      const eTerm* size = nullptr;
      if (auto* application = term->as<eTerm::termApplication>(); application && application->arguments.size() == 1)
        size = application->arguments.front();
      return inlineArgumentAttribute::_new(ctx, argumentNumber, term, size);
    }
    case attributeKind::ak_ByValue: return byValueArgumentAttribute::_new(ctx, argumentNumber, term);
    case attributeKind::ak_Deprecated: return deprecateAttribute::_new_deprecated(ctx, term);
    case attributeKind::ak_Retired: return deprecateAttribute::_new_retired(ctx, term);
    case attributeKind::ak_Union: return ctx.create<functorlessUnionAttribute>(ctx, term);
    case attributeKind::ak_Used: return ctx.create<usedEntityAttribute>(ctx, term);
    case attributeKind::ak_ProgramPoint: return ctx.create<programPointAttribute>(ctx, term);
    case attributeKind::ak_ExplicitTag: return ctx.create<explicitTagAttribute>(ctx, term);
    case attributeKind::ak_InTest: return operatorInSupportAttribute::_new_test(ctx, term, context);
    case attributeKind::ak_InIterate: return operatorInSupportAttribute::_new_iterate(ctx, term, context);
    case attributeKind::ak_DebugWriter: return ctx.create<debugWriterAttribute>(ctx, term, context);
    case attributeKind::ak_Presenter: return ctx.create<presenterAttribute>(ctx, term, context);
    case attributeKind::ak_NoDefaultConstructor: return ctx.create<noDefaultConstructorAttribute>(ctx, term);
    case attributeKind::ak_Sealed: return ctx.create<sealedAttribute>(ctx, term);
    case attributeKind::ak_User:
      if (context == Ctx::aCtx_argument) return userArgumentAttribute::_new(ctx, argumentNumber, term);
      return userAttribute::_new(ctx, term);
  }
  ctx.internalError(eTools::getCursor_eTerm(term).where, u"Unknown attribute kind");
}

List<attribute*> filterDuplicates(eTreeContext& ctx, List<attribute*> list) {
  ListBuilder kept(ctx.arena());
  for (auto cell = list; !cell.empty(); cell = cell.tail()) {
    attribute* a = cell.front();
    if (a->errorFlag()) continue;
    kept.append(a);
    for (attribute* later : cell.tail()) a->checkConfilictAndMaybeSetLinkToRelatedAttribute(*later);
  }
  return kept.list<attribute*>();
}

attribute* tryGetAttribute_byKind(attributeKind kind, List<attribute*> list) { return firstPassing(kind, list); }
attribute* tryGetAttribute_byKind(attributeKind kind, std::span<attribute* const> list) {
  return firstPassing(kind, list);
}

bool isNotErroneousAttributeByName(const attribute& a, std::u16string_view name) {
  return !a.errorFlag() && a.name() == name;
}

}  // namespace attributes

attribute* eScope::_isRetired() const {
  return attributes::tryGetAttribute_byKind(attributeKind::ak_Retired, std::span<attribute* const>(attributeList));
}
attribute* eScope::_isDeprecated() const {
  return attributes::tryGetAttribute_byKind(attributeKind::ak_Deprecated, std::span<attribute* const>(attributeList));
}
attribute* eScope::_isSealed() const {
  return attributes::tryGetAttribute_byKind(attributeKind::ak_Sealed, std::span<attribute* const>(attributeList));
}

}  // namespace zrk::compiler
