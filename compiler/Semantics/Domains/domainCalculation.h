// The semantic of one domain request: the driver that runs each domain's
// semantic once and detects domains defined through themselves
// (domainSemantics.cpp), the properties of integral domains
// (integralDomains.cpp) and of real domains (realDomains.cpp). A request
// works with the evaluator that made it (its report switch holds) and
// with the analysis, whose constant-expression report it shares; the
// state of a domain (started, done, its properties) lives on its
// information, so requests keep nothing between them.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "compiler/Semantics/Constants/semanticCalculate.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"

namespace zrk::compiler {

class domainCalculation {
 public:
  domainCalculation(semanticCalculate& analysis, calculate& evaluator)
      : ctx_(analysis.treeContext()), analysis_(analysis), evaluator_(evaluator) {}

  // Nothing when done, nothing when started for a compound domain, c211
  // when started for any other (a recursion); else the semantic between
  // the started and done marks.
  void domainSemantic(eDomainInfo& domain);

 private:
  using bound = std::optional<compileTimeInt_ex>;
  using floatBound = std::optional<double>;
  // The declared properties of an integral domain.
  struct integralProperties_ex {
    bound lower;
    bound upper;
    std::optional<uint32_t> bitSize;
    basicTypes::unifyOperationKind kind;
  };

  // --- Driver (domainSemantics.cpp) ---
  void domainSemantic1(eDomainInfo& domain);
  void processCalculateOnBaseDomainIfNeed(eDomainInfo& parent);
  static eDomainInfo* _tryGetBaseDomainInfo(const eTypeName* parent);
  void unknownBaseTypeName(eDomainInfo& domain, const eTypeName* parent);
  std::optional<const eLiteral*> _boundValue2eLiteralOpt(const termValue& value, const eTerm* boundTerm);
  // The message text and cursor of the type expression naming the parent.
  std::u16string parentText(const eTypeName* parent);
  syntax::shortCursor parentCursor(const eTypeName* parent);

  // --- Integral domains (integralDomains.cpp) ---
  void processIntegralTypeDomain(eDomainInfo& domain, std::optional<const eTypeName*> parent, const eRange* range,
                                 const eTerm* sizeTerm);
  bound _calculateIntegralBound(const eTerm* term);
  std::optional<uint32_t> _term2BitSizeOpt(const eTerm* sizeTerm);
  void setNumericProperties_NoBaseDom(eDomainInfo& domain, const integralProperties_ex& declared);
  void setNumericProperties_BaseDomain(eDomainInfo& domain, eDomainInfo& parent, const integralProperties_ex& declared,
                                       const eTypeName* parentName);
  // Low, high and size under the parent's kind and properties.
  std::tuple<compileTimeInt_ex, compileTimeInt_ex, uint32_t> clarifyIntegralProperties_ex(
      eDomainInfo& domain, basicTypes::unifyOperationKind parentKind, const integralProperties_ex& declared,
      const eDomainInfo::integralProperties& parentProperties);
  void verifyBoundsForSize(eDomainInfo& domain, basicTypes::unifyOperationKind parentKind,
                           const integralProperties_ex& declared, uint32_t size, compileTimeInt_ex sizeLow,
                           compileTimeInt_ex sizeHigh);
  void setNumericProperties(eDomainInfo& domain, const integralProperties_ex& declared, compileTimeInt_ex defaultLow,
                            compileTimeInt_ex defaultHigh, uint32_t size);
  std::pair<compileTimeInt_ex, compileTimeInt_ex> getBitsizeBounds(const eDomainInfo& domain,
                                                                   basicTypes::unifyOperationKind kind, uint32_t size);

  // --- Real domains (realDomains.cpp) ---
  uint32_t _processFloatTypeDomain(eDomainInfo& domain, std::optional<const eTypeName*> parent, const eRange* range,
                                   const eTerm* digitsTerm);
  bool tryProcessBuiltinReal32Type(eDomainInfo& domain, std::optional<const eTypeName*> parent, const eRange* range,
                                   const eTerm* digitsTerm);
  floatBound _calculateFloatBound(const eTerm* term);
  uint32_t _term2Digits(const eTerm* digitsTerm);
  uint32_t _setNumericProperties_float(eDomainInfo& domain, std::optional<const eTypeName*> parent, floatBound lower,
                                       floatBound upper, const eTerm* digitsTerm);
  uint32_t setFloatProperties_NoBaseDom(eDomainInfo& domain, floatBound lower, floatBound upper,
                                        const eTerm* digitsTerm);
  // c201 at the domain when the high bound is below the low one.
  void checkLowerGTUpperFloat(eDomainInfo& domain, double low, double high);
  // Stores the properties and writes the bounds and digits into the type.
  void setFloatProperties(eDomainInfo& domain, double low, double high, uint32_t digits, uint32_t size);

  eTreeContext& ctx_;
  semanticCalculate& analysis_;
  calculate& evaluator_;
};

}  // namespace zrk::compiler
