// "deprecated" and "retired": a member or scope that should no longer be
// used. Each use gets a message at the use site, once per use-site object
// and attribute: warning c304 for a deprecated entity, error c304 for a
// retired one, with the explanation (the string argument).
#pragma once

#include <unordered_set>

#include "compiler/eTree/Attribute/attribute.h"

namespace zrk::compiler {

class deprecateAttribute : public attribute {
 public:
  // The explanation is the single string-literal argument; any other
  // argument gives c191 and "".
  deprecateAttribute(eTreeContext& ctx, const eTerm* term, bool isStrongDeprecated);
  static deprecateAttribute* _new_deprecated(eTreeContext& ctx, const eTerm* term) {
    return ctx.create<deprecateAttribute>(ctx, term, false);
  }
  static deprecateAttribute* _new_retired(eTreeContext& ctx, const eTerm* term) {
    return ctx.create<deprecateAttribute>(ctx, term, true);
  }

  std::u16string name() const override { return isRetired() ? u"retired" : u"deprecated"; }
  // The attribute's text, argument included.
  std::u16string _toMessage() const override;
  bool isDeprecated() const override { return !errorFlag() && !isStrongDeprecated_; }
  bool isRetired() const override { return !errorFlag() && isStrongDeprecated_; }
  const std::u16string& message_fv() const { return message_; }
  // Not on a class implementation.
  bool isLegalScopeAttribute(const eScope& scope) const override { return !scope.isImplement; }
  void initialSemanticScope(eScope& scope) override;
  void onUse(const eMemberDeclaration* member, const eBaseInfo& useSite, std::span<const attributeKind> ignored) override;
  void onUseScope(const eScope& scope, const eBaseInfo& useSite, std::span<const attributeKind> ignored) override;
  // The use site has had its message (by object identity).
  bool isRegisteredUsage(const eBaseInfo& useSite) const { return usages_.contains(useSite.serial()); }

 private:
  void onUse_internal(std::u16string_view entity, const eBaseInfo& useSite, std::span<const attributeKind> ignored);

  std::unordered_set<uint64_t> usages_;
  std::u16string message_;
  bool isStrongDeprecated_;
};

}  // namespace zrk::compiler
