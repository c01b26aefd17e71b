#include "compiler/eTree/DeclInfo/predicateNameMangling.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "compiler/eTree/Texts/flowTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/sourceCursors.h"
#include "foundation/ustring.h"

namespace zrk::compiler::predicateNameMangling {

namespace {

using T = eTypeExpression;
using Code = std::optional<std::u16string>;

constexpr std::u16string_view typeLibraryClass = u"QAVrTypeLibrary@TypeLibraries@RunTime@ZRK@@";
constexpr std::u16string_view listStructure = u"?$__packedList_struct@";

std::u16string decimal(int64_t value) { return fromUtf8(std::to_string(value)); }

bool isInput(const eFlow* flow) { return flow->as<eFlow::input>() != nullptr; }
bool isOutput(const eFlow* flow) { return flow->as<eFlow::output>() != nullptr; }

struct builtInCode {
  std::u16string_view key, input, output;
};
// "symbol" is coded as "string", without the string rule's back-reference.
constexpr builtInCode builtInCodes[] = {
    {u"char", u"_W", u"PA_W"},      {u"integer", u"H", u"PAH"},        {u"unsigned", u"I", u"PAI"},
    {u"integer64", u"_J", u"PA_J"}, {u"unsigned64", u"_K", u"PA_K"},   {u"real", u"N", u"PAN"},
    {u"real32", u"M", u"PAM"},      {u"binary", u"QAE", u"QAPAE"},     {u"pointer", u"PAX", u"PAPAX"},
    {u"string8", u"PAD", u"PAPAD"}, {u"string", u"PB_W", u"PAPB_W"},  {u"symbol", u"PB_W", u"PAPB_W"},
};

// The state and the rules of one mangling.
class mangler {
 public:
  explicit mangler(eTreeContext& ctx) : ctx_(ctx) {}

  Code whole(const ePredicateInfo& predicate) {
    const eScope& scope = predicate.ownScope();
    bool functionToPredicate =
        predicate.isFunctionToPredicate() || predicate.originalPredicateInfo().isFunctionToPredicate();
    std::u16string head = u"?";
    if (functionToPredicate) head += u"_";
    head += mnglName(predicate.originalName());
    head += mnglName(scope.name);
    head += mnglNameList(scope.eNamespace);
    head += u"@";
    const eTypeExpression* type = predicate._tryGetNormalizedType();
    if (!type) return std::nullopt;
    Code tail = tryGenExternalNameTail(scope, type);
    if (!tail) return std::nullopt;
    return optimizeByNameReusage(head + *tail);
  }

 private:
  // --- Name pieces and namespace paths ---
  std::u16string mnglName(std::u16string_view name) {
    std::u16string piece = std::u16string(name) + u"@";
    names_.emplace_back(piece, static_cast<uint32_t>(names_.size()));
    return piece;
  }
  template <class Path>
  std::u16string mnglNameList(const Path& path) {
    std::vector<const eNamespaceName*> innermostFirst(path.begin(), path.end());
    std::reverse(innermostFirst.begin(), innermostFirst.end());
    return namespaceList(innermostFirst, 0);
  }
  // The tail after each piece is coded twice (before and after the
  // piece); both record their pieces.
  std::u16string namespaceList(const std::vector<const eNamespaceName*>& path, size_t from) {
    if (from == path.size()) return u"";
    std::u16string rest = namespaceList(path, from + 1);
    if (path[from]->symbol.text() == u"\\") return rest;
    std::u16string piece = mnglName(path[from]->string);
    return piece + namespaceList(path, from + 1);
  }
  template <class Parameters>
  std::u16string mnglScopeName(std::u16string_view name, const Parameters& parameters) {
    std::u16string piece = mnglName(name);
    if (parameters.size() == 0) return piece;
    return piece + u"/" + decimal(int64_t(parameters.size()));
  }
  std::u16string mangleScope(const eScope& scope) {
    std::u16string piece = mnglName(scope.name);
    return piece + u"@" + mnglNameList(scope.eNamespace) + u"@";
  }

  // --- Named types ---
  const eScopeExpr* qualification(const eTypeName* name) {
    auto* scope = name->scope->as<eScopeExprOpt::scope>();
    return scope ? scope->value : nullptr;
  }
  std::u16string plainForm(const eTypeName* name) {
    std::u16string code = u"U" + mnglName(name->string);
    if (auto* scope = qualification(name)) {
      code += mnglScopeName(scope->string, scope->arguments);
      code += mnglNameList(scope->namespace_);
    }
    return code + u"@";
  }
  std::u16string structureForm(const eTypeName* name) {
    std::u16string code = u"U" + mnglName(std::u16string(name->string) + u"_struct");
    if (auto* scope = qualification(name)) {
      code += mnglScopeName(scope->string, scope->arguments);
      code += mnglNameList(scope->namespace_);
    } else if (name->info->isDeclared()) {
      const eScope& owner = name->info->domainInfo()->ownScope();
      code += mnglScopeName(owner.name, owner.parameterList);
      code += mnglNameList(owner.eNamespace);
    }
    return code + u"@";
  }
  Code pointerToStructure(const eTypeName* name, const eFlow* flow) {
    if (isInput(flow)) return u"PA" + structureForm(name);
    if (isOutput(flow)) return u"PAPA" + structureForm(name);
    return std::nullopt;
  }
  Code stringCode(const eFlow* flow) {
    if (isInput(flow)) {
      if (firstStringPosition_ != -1) return decimal(firstStringPosition_ - 1);
      firstStringPosition_ = allParamsCount_;
      return u"PB_W";
    }
    if (isOutput(flow)) return u"PAPB_W";
    ctx_.internalError(eTools::getCursor_eFlow(flow).where, u"Unexpected compound flow");
  }
  Code mangleTypeName(const eTypeExpression* type, const eTypeName* name, const eFlow* flow) {
    std::u16string_view key = name->symbol.text();
    if (key == u"string") return stringCode(flow);
    if (!isInput(flow) && !isOutput(flow)) return std::nullopt;
    for (const builtInCode& row : builtInCodes)
      if (row.key == key) return std::u16string(isInput(flow) ? row.input : row.output);
    eDomainInfo* base = eTypeTools::_tryGetTypeBaseDomainInfo(type);
    if (base && base->type()->as<T::compoundType>()) return pointerToStructure(name, flow);
    return (isInput(flow) ? u"PB" : u"AA") + plainForm(name);
  }

  // --- Applications and lists ---
  Code mangleTypeApplication(const eTypeName* name, List<const eTypeExpression*> arguments, const eFlow* flow) {
    if (eTypeTools::is_ListTypeName(name) && arguments.size() == 1) return tryMangleList(arguments.front(), flow);
    Code code = pointerToStructure(name, flow);
    if (!code) return std::nullopt;
    Code rest = mangleTypeExpressionList2(arguments, flow);
    if (!rest) return std::nullopt;
    return *code + *rest;
  }
  Code tryMangleList(const eTypeExpression* element, const eFlow* flow) {
    if (!isInput(flow) && !isOutput(flow)) return std::nullopt;
    Code inner = mangleListStruct(element, flow);
    if (!inner) return std::nullopt;
    return (isInput(flow) ? u"PAU" : u"PAPAU") + std::u16string(listStructure) + *inner + u"@@";
  }
  Code mangleListStruct(const eTypeExpression* element, const eFlow* flow) {
    if (auto* name = element->as<T::typeName>()) return plainForm(name->name);
    if (auto* box = element->as<T::boxType>()) {
      Code boxed = mangleTypeExpression(box->type, flow);
      return boxed ? Code(u"PA" + *boxed) : std::nullopt;
    }
    if (auto* application = element->as<T::typeApplication>())
      return mangleTypeApplication(application->name, application->arguments, flow);
    return std::nullopt;
  }
  Code mangleTypeExpressionList2(List<const eTypeExpression*> types, const eFlow* flow) {
    std::u16string codes;
    for (const eTypeExpression* type : types) {
      Code code = mangleTypeExpression(type, flow);
      if (!code) return std::nullopt;
      codes += *code;
    }
    return codes;
  }

  // --- Any type ---
  Code mangleTypeExpression(const eTypeExpression* type, const eFlow* flow) {
    return mangleTypeExpression2(eTools::getEffectiveType(ctx_, type), flow);
  }
  Code mangleTypeExpression2(const eTypeExpression* type, const eFlow* flow) {
    if (auto* name = type->as<T::typeName>()) return mangleTypeName(type, name->name, flow);
    if (type->as<T::typeVariable>() || type->as<T::arrowType>()) return std::u16string(isInput(flow) ? u"X" : u"PAX");
    if (auto* meta = type->as<T::typeMetaVariable>()) {
      const eTypeExpression* bound = meta->info->_tryGetType();
      return bound ? mangleTypeExpression(bound, flow) : std::nullopt;
    }
    if (auto* application = type->as<T::typeApplication>())
      return mangleTypeApplication(application->name, application->arguments, flow);
    if (auto* box = type->as<T::boxType>()) {
      Code boxed = mangleTypeExpression(box->type, flow);
      return boxed ? Code(u"PA" + *boxed) : std::nullopt;
    }
    if (type->as<T::typeLibType>())
      return isInput(flow) ? std::u16string(typeLibraryClass) : u"PA" + std::u16string(typeLibraryClass);
    if (auto* object = type->as<T::objectType>()) {
      std::u16string code = (isInput(flow) ? u"QAV" : u"PAPAV") + mangleScope(*object->scope);
      Code arguments = mangleTypeExpressionList2(object->arguments, flow);
      if (!arguments) return std::nullopt;
      return code + *arguments;
    }
    ctx_.internalError(eTools::getCursor_eTypeExpression(type).where, u"Unexpected TypeExpression or Flow: %s, %s",
                       {eTools::typeExpression2Message(type), eTools::flow2Message(flow)});
  }

  // --- Arguments and the whole tail ---
  std::u16string storeParamMangling(const std::u16string& code) {
    for (const auto& [text, index] : params_)
      if (text == code) {
        bool firstStringEntry = firstStringPosition_ > 0 && int64_t(index) == 11 * (firstStringPosition_ - 1);
        if (code.size() > 3 && !firstStringEntry) {
          ++paramNumber_;
          return decimal(index);
        }
        break;
      }
    params_.emplace_back(code, paramNumber_++);
    return code;
  }
  Code tryGenExternalNameTail(const eScope& scope, const eTypeExpression* type) {
    auto* arrow = type->as<T::arrowType>();
    if (!arrow) return std::nullopt;
    std::u16string tail = callingConventionCode(arrow->info->_tryGetCallingConvention(), scope.isInterface);
    if (arrow->result == eTree::noTypeExpression()) {
      tail += u"X";
    } else {
      ++allParamsCount_;
      auto* input = eTree::make<eFlow::input>(ctx_, eFlowInfo::_getPredefinedFlowInfo(ctx_));
      Code result = mangleTypeExpression(arrow->result, input);
      if (!result) return std::nullopt;
      tail += *result;
    }
    auto arguments = arrow->arguments->_tryGetList();
    if (!arguments) return std::nullopt;
    if (arguments->size() == 0) return tail + u"XZ";
    auto flows = eTools::tryGetFlow_list(ctx_, *arguments, arrow->flows);
    if (!flows || flows->size() < arguments->size()) return std::nullopt;
    auto flow = flows->begin();
    for (const eTypeExpression* argument : *arguments) {
      ++allParamsCount_;
      Code code = mangleTypeExpression(argument, *flow++);
      if (!code) return std::nullopt;
      tail += storeParamMangling(*code);
    }
    return tail + u"@Z";
  }
  static std::u16string callingConventionCode(std::optional<CallingConvention> convention, bool objectPredicate) {
    bool standard = convention == CallingConvention::cc_stdcall || convention == CallingConvention::cc_fastcall;
    if (objectPredicate) return standard ? u"QAG" : u"QAA";
    return standard ? u"SG" : u"SA";
  }

  std::u16string optimizeByNameReusage(std::u16string text) {
    for (const auto& [piece, index] : names_) text = _replaceSubstringsSinceSecondEntry(text, piece, decimal(index));
    return text;
  }

  eTreeContext& ctx_;
  int64_t firstStringPosition_ = -1;
  int64_t allParamsCount_ = 0;
  std::vector<std::pair<std::u16string, uint32_t>> names_;
  uint32_t paramNumber_ = 0;
  std::vector<std::pair<std::u16string, uint32_t>> params_;
};

}  // namespace

std::optional<std::u16string> _tryGetCPPMangling(const ePredicateInfo& predicate) {
  return mangler(predicate.context()).whole(predicate);
}

std::u16string _replaceSubstringsSinceSecondEntry(std::u16string text, std::u16string_view piece,
                                                  std::u16string_view replacement) {
  if (piece.empty()) return text;
  for (;;) {
    size_t first = text.find(piece);
    size_t last = text.rfind(piece);
    if (first == std::u16string::npos || first == last) return text;
    text.replace(last, piece.size(), replacement);
  }
}

}  // namespace zrk::compiler::predicateNameMangling
