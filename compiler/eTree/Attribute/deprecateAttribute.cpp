#include "compiler/eTree/Attribute/deprecateAttribute.h"

#include <algorithm>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/messageTexts.h"

namespace zrk::compiler {

deprecateAttribute::deprecateAttribute(eTreeContext& ctx, const eTerm* term, bool isStrongDeprecated)
    : attribute(ctx, term), isStrongDeprecated_(isStrongDeprecated) {
  message_ = _getArgument_string();
}

std::u16string deprecateAttribute::_toMessage() const { return eTools::term2Message(attributeTerm()); }

void deprecateAttribute::initialSemanticScope(eScope& scope) {
  if (!isLegalScopeAttribute(scope)) reportUnsupportedAttribute();
  stopCalculation();
}

void deprecateAttribute::onUse(const eMemberDeclaration* member, const eBaseInfo& useSite,
                               std::span<const attributeKind> ignored) {
  onUse_internal(eTools::member2Message(member), useSite, ignored);
}

void deprecateAttribute::onUseScope(const eScope& scope, const eBaseInfo& useSite,
                                    std::span<const attributeKind> ignored) {
  onUse_internal(scope._message(), useSite, ignored);
}

void deprecateAttribute::onUse_internal(std::u16string_view entity, const eBaseInfo& useSite,
                                        std::span<const attributeKind> ignored) {
  attributeKind kind = isRetired() ? attributeKind::ak_Retired : attributeKind::ak_Deprecated;
  if (std::find(ignored.begin(), ignored.end(), kind) != ignored.end()) return;
  if (errorFlag() || isRegisteredUsage(useSite)) return;
  usages_.insert(useSite.serial());
  auto where = useSite.getCursor().where;
  if (isRetired())
    context().messages().errorAndContinue(where, message(MessageKind::retiredEntity, {std::u16string(entity), message_}));
  else
    context().messages().warning(where, message(MessageKind::deprecatedEntity, {std::u16string(entity), message_}));
}

}  // namespace zrk::compiler
