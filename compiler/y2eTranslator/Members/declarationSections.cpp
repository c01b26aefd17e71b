// The dispatch of a scope's declaration sections to the translations of
// their contents. Clauses sections, directives and conditional blocks are
// handled by the scope construction itself.
#include "compiler/y2eTranslator/Members/y2eMembers.h"
#include "compiler/y2eTranslator/Relations/y2eRelations.h"
#include "compiler/y2eTranslator/Types/y2eTypes.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator {

using yTree::ySection;

void translateDeclarationSectionContents(y2eRun& r, const ySection* section, eScope& scope) {
  switch (section->kind) {
    case ySection::Kind::domainsSection:
      translateDomainsSection(r, section->as<ySection::domainsSection>(), scope);
      return;
    case ySection::Kind::constantsSection:
      translateConstantsSection(r, section->as<ySection::constantsSection>(), scope);
      return;
    case ySection::Kind::factsSection: {
      auto* facts = section->as<ySection::factsSection>();
      translateFactDeclarationList(r, facts->cursor, facts->declarations, facts->qualifier, facts->name, scope);
      return;
    }
    case ySection::Kind::predicatesSection: {
      auto* predicates = section->as<ySection::predicatesSection>();
      translatePredicateDeclarationList(r, predicates->declarations, predicates->qualifier, scope);
      return;
    }
    case ySection::Kind::constructorsSection:
      translateConstructorList(r, section->as<ySection::constructorsSection>()->declarations, scope);
      return;
    case ySection::Kind::propertiesSection: {
      auto* properties = section->as<ySection::propertiesSection>();
      translatePropertyDeclarationList(r, properties->declarations, properties->qualifier, scope);
      return;
    }
    case ySection::Kind::predicatesFrom:
      translatePredicatesFromSection(r, section->as<ySection::predicatesFrom>(), scope);
      return;
    case ySection::Kind::propertiesFrom:
      translatePropertiesFromSection(r, section->as<ySection::propertiesFrom>(), scope);
      return;
    case ySection::Kind::resolutions:
      translateResolutionsSection(r, section->as<ySection::resolutions>(), scope);
      return;
    case ySection::Kind::delegations:
      translateDelegationsSection(r, section->as<ySection::delegations>(), scope);
      return;
    case ySection::Kind::clausesSection:
    case ySection::Kind::directiveInScope:
    case ySection::Kind::conditionalBlock:
      return;
  }
}

}  // namespace zrk::compiler::y2eTranslator
