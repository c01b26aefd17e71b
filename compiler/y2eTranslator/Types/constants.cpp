// Constants sections: a constant member per declaration.
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/y2eTranslator/Attributes/y2eAttributes.h"
#include "compiler/y2eTranslator/Types/y2eTypes.h"

namespace zrk::compiler::y2eTranslator {

using namespace eTree;
namespace Y = yTree;

// The type first (a type meta-variable when none is written), then the
// attributes, then the value in the constant definition context.
void translateConstantsSection(y2eRun& r, const Y::ySection::constantsSection* section, eScope& scope) {
  for (const Y::yConstantDeclaration* declaration : section->declarations) {
    const eTypeExpression* type = translateTypeExpression_placeHolder(r, declaration->type);
    List<attribute*> attributes = y2e_memberAttributesAll_withCheck(r, declaration->attributes);
    const eTerm* value = translateTerm_inContext(r, declaration->value, termContext::tc_ConstantDefinition);
    eConstantInfo* info = eConstantInfo::_new(r.ctx, *declaration->cursor, declaration->name->identity,
                                              r.ctx.keepText(declaration->name->text), scope, type, value,
                                              attributes);
    const eMemberDeclaration* member = make<eMemberDeclaration::constant>(r.ctx, info);
    eScopeSupport::scopeObject(&scope)->addMember_withCheck(member);
    info->initialAttributesSemantic(member);
  }
}

}  // namespace zrk::compiler::y2eTranslator
