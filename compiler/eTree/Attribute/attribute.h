// The attribute objects of declarations, scopes and predicate arguments:
// the base class with its default behaviour, the table of known
// attributes, the factory that turns an attribute term into an object, the
// duplicate filter, the look-up by kind and the user attributes that stand
// for unknown ones.
//
// An attribute is made once by the translation and lives as long as the
// declaration that holds it. Once reported it is erroneous (its error flag
// is set and never cleared): the conflict check, every kind test and every
// semantic step skip it. Each semantic step runs at most once: between
// tryStartCalculation and stopCalculation.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

enum class attributeKind : uint8_t {
  ak_Input = 1,
  ak_Output,
  ak_FormatString,
  ak_Inline,
  ak_ByValue,
  ak_Deprecated,
  ak_Retired,
  ak_Union,
  ak_Used,
  ak_ProgramPoint,
  ak_ExplicitTag,
  ak_InTest,
  ak_InIterate,
  ak_DebugWriter,
  ak_Presenter,
  ak_NoDefaultConstructor,
  ak_Sealed,
  ak_User
};

class attribute : public eValidityInfo {
 public:
  enum class attributeContext : uint8_t { aCtx_memberDeclaration = 1, aCtx_argument, aCtx_scopeDeclaration, aCtx_others };
  // Resolves a name term of an attribute argument in the scope: the linked
  // term, or null (fails) when the name cannot be linked.
  using linkProcedure = std::function<const eTerm*(const eTerm* term, eScope& scope)>;

  // At the cursor of the term; not erroneous, not calculated.
  attribute(eTreeContext& ctx, const eTerm* term);

  // The attribute's name in messages and in the conflict check.
  virtual std::u16string name() const { return u"attribute"; }
  const eTerm* attributeTerm() const { return attributeTerm_; }

  // The semantic steps; by default the first two do nothing and the
  // calculation checks legality once (c191 when the declaration may not
  // carry the attribute).
  virtual void initialSemanticMember(const eMemberDeclaration* member);
  virtual void initialSemanticScope(eScope& scope);
  virtual void onCalculate(const eMemberDeclaration* member);
  // After the domains' sizes are known (x64 targets only); related is
  // none here.
  virtual void postSemantic(const eMemberDeclaration* member, attribute* related);
  // Reactions to a use of the declared member or scope at the use site;
  // the kinds listed are not reported there.
  virtual void onUse(const eMemberDeclaration* member, const eBaseInfo& useSite, std::span<const attributeKind> ignored);
  virtual void onUseScope(const eScope& scope, const eBaseInfo& useSite, std::span<const attributeKind> ignored);
  // The check of one call of the member that code generation emits (the
  // using term); nothing by default.
  virtual void onGenerateUse(const eMemberDeclaration* member, const eTerm* usingTerm);
  // The scope linking: the names in the attribute's arguments are resolved
  // with the procedure in the scope; then, once every attribute of the list
  // is linked, each checks the attribute it relates to. Nothing by default.
  virtual void sem_linkAttributeArguments(const linkProcedure& link, eScope& scope);
  virtual void sem_checkRelatedAttribute();
  // The form of the operator in an operator-in attribute stands for, with
  // its context; empty (fails) for every other attribute.
  virtual std::optional<std::pair<basicTypes::specialPredicates, attributeContext>> isSpecialPredicateInContext()
      const {
    return std::nullopt;
  }

  // Succeeds when neither erroneous nor calculated.
  bool tryStartCalculation() const { return !errorFlag() && !isCalculated_; }
  void stopCalculation() { isCalculated_ = true; }

  // The text of the attribute in messages: its name.
  virtual std::u16string _toMessage() const { return name(); }

  // Kind tests: each concrete class answers its own while not erroneous.
  virtual bool isDeprecated() const { return false; }
  virtual bool isRetired() const { return false; }
  virtual bool isFunctorlessUnion() const { return false; }
  virtual bool isUserAttribute() const { return false; }
  virtual bool isNoDefaultConstructor() const { return false; }
  virtual bool isUsed() const { return false; }
  virtual bool isProgramPoint() const { return false; }
  virtual bool isSealed() const { return false; }

  virtual bool isLegalMemberAttribute(const eMemberDeclaration* member) const;
  virtual bool isLegalScopeAttribute(const eScope& scope) const;

  // Warning c191 at the attribute; it becomes erroneous.
  void reportUnsupportedAttribute();
  // Warning c192 at the other's term with a see-also at this one; the
  // other becomes erroneous.
  void reportAttributeDuplicationOrConflict(attribute& other);
  // Warning c193 at the attribute.
  void reportUnknownAttribute();
  // The initial semantics of a user attribute: c193, then calculated.
  void unknownAttributeSemantic() {
    reportUnknownAttribute();
    stopCalculation();
  }
  // Reports the other when it duplicates this (same name), unless either
  // is a user attribute or this is erroneous.
  virtual void checkConfilictAndMaybeSetLinkToRelatedAttribute(attribute& other);

  // The text of the single string-literal argument; otherwise "" after
  // reportUnsupportedAttribute.
  std::u16string _getArgument_string();

 private:
  const eTerm* attributeTerm_;
  bool isCalculated_ = false;
};

// The user attribute of a declaration or scope: an unknown name, or a
// known one with an argument count that does not fit it.
class userAttribute : public attribute {
 public:
  using attribute::attribute;
  static userAttribute* _new(eTreeContext& ctx, const eTerm* term) { return ctx.create<userAttribute>(ctx, term); }
  std::u16string name() const override { return u"userAttribute"; }
  bool isUserAttribute() const override { return true; }
  std::u16string _toMessage() const override;
  void initialSemanticMember(const eMemberDeclaration*) override { unknownAttributeSemantic(); }
  void initialSemanticScope(eScope&) override { unknownAttributeSemantic(); }
};

namespace attributes {

// A known attribute: its kind, the contexts it may stand in and the
// argument counts it may have.
struct knownAttribute {
  attributeKind kind;
  std::vector<attribute::attributeContext> contexts;
  std::vector<uint32_t> argumentCounts;
};
// The row of the name (matched in lower case); empty for any other name.
std::optional<knownAttribute> known_attribute(Symbol name);

struct nameAndArity {
  Symbol name;
  uint32_t arity;
};
// A name without scope (0 arguments) or such a name applied to arguments;
// empty for any other term.
std::optional<nameAndArity> tryGetAttributeNameAndArity(const eTerm* term);

// Called with the term that is not an attribute, or whose kind may not
// stand in the context.
using reportProcedure = std::function<void(const eTerm*)>;

// The attribute object of the term in the context (the argument number,
// from 1, matters for arguments only); null after calling report when the
// term is no attribute or stands where its kind may not.
attribute* tryCreateAttribute_withCheck(eTreeContext& ctx, const eTerm* term, attribute::attributeContext context,
                                        uint32_t argumentNumber, const reportProcedure& report);
// The object of the kind.
attribute* _mk_Attribute(eTreeContext& ctx, const eTerm* term, attributeKind kind,
                         attribute::attributeContext context, uint32_t argumentNumber);

// The list without its erroneous attributes; each kept attribute is
// checked against every later one first, so of two duplicates or
// conflicting attributes the first stays and the later is reported and
// dropped.
List<attribute*> filterDuplicates(eTreeContext& ctx, List<attribute*> list);

// The first attribute of the list, in list order, that is of the kind
// and not erroneous; null when none is, and always for the argument kinds
// and ak_User.
attribute* tryGetAttribute_byKind(attributeKind kind, List<attribute*> list);
attribute* tryGetAttribute_byKind(attributeKind kind, std::span<attribute* const> list);

bool isNotErroneousAttributeByName(const attribute& a, std::u16string_view name);

}  // namespace attributes
}  // namespace zrk::compiler
