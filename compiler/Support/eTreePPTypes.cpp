// Type expressions, type names, scope expressions, ranges and type
// variables.
#include "compiler/Support/eTreePP.h"

#include <string>

#include "compiler/eTree/Attribute/argumentAttributes.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Texts/flowTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

namespace {

std::u16string_view modeWord(predicateMode mode) {
  switch (mode) {
    case predicateMode::pm_erroneous:
      return u"erroneous";
    case predicateMode::pm_failure:
      return u"failure";
    case predicateMode::pm_procedure:
      return u"procedure";
    case predicateMode::pm_determ:
      return u"determ";
    case predicateMode::pm_multi:
      return u"multi";
    case predicateMode::pm_nondeterm:
      return u"nondeterm";
  }
  __builtin_unreachable();
}

// The run time's range error (302) of a negative count of leading
// arguments, as the unsigned the count is.
[[noreturn]] void raiseOffsetRangeError(int64_t offset) {
  runTimeErrors::raiseRunTimeError(302, {std::to_string(offset), "0", "4294967295", u"unsigned"});
}

}  // namespace

void eTreePP::pp_eTypeExpression(const eTypeExpression* type) {
  eTree::visit(type, [&]<class A>(const A* t) {
    using T = eTypeExpression;
    if constexpr (std::is_same_v<A, T::formallyNamedType>) {
      pp_eTypeExpression(t->type);
      write(u" ");
      write(t->name);
    } else if constexpr (std::is_same_v<A, T::typeName>) {
      eTreePP::pp_eTypeName(t->name);
    } else if constexpr (std::is_same_v<A, T::typeVariable>) {
      pp_eTypeVariable(t->variable);
    } else if constexpr (std::is_same_v<A, T::typeMetaVariable>) {
      pp_eTypeMetaVariable(t->info, t->name, t->serial);
    } else if constexpr (std::is_same_v<A, T::typeApplication>) {
      if (t->name->symbol == intern(u"*") && t->arguments.size() == 1) {
        pp_eTypeExpression(t->arguments.front());
        write(u"*");
      } else {
        eTreePP::pp_eTypeName(t->name);
        write(u"{");
        lpp_eTypeExpression_list(t->arguments);
        write(u"}");
      }
    } else if constexpr (std::is_same_v<A, T::arrowType>) {
      lpp_arrowType(t);
    } else if constexpr (std::is_same_v<A, T::integralType> || std::is_same_v<A, T::floatType>) {
      pp_eTypeNameOpt(t->base);
      pp_eRange(t->range);
      const eTerm* size;
      if constexpr (std::is_same_v<A, T::integralType>)
        size = t->size;
      else
        size = t->digits;
      if (!size->as<eTerm::noTerm>()) {
        write(std::is_same_v<A, T::integralType> ? u" bitsize " : u" digits ");
        eTreePP::pp_eTerm(size);
      }
    } else if constexpr (std::is_same_v<A, T::compoundType>) {
      if (!t->alignment->template as<eTerm::noTerm>()) {
        write(u"align ");
        eTreePP::pp_eTerm(t->alignment);
        write(u" ");
      }
      start(K::allOrNone);
      lpp_FunctorList(t->functors);
      stop();
    } else if constexpr (std::is_same_v<A, T::builtInType>) {
      lpp_eTypeAttributes(t->attributes);
    } else if constexpr (std::is_same_v<A, T::boxType>) {
      pp_boxType(t->type);
    } else if constexpr (std::is_same_v<A, T::typeLibType>) {
      write(u"typeLib$(");
      pp_eTypeExpression(t->type);
      write(u")");
    } else if constexpr (std::is_same_v<A, T::objectType>) {
      write(t->scope->_message());
      if (!t->arguments.empty()) {
        write(u"{");
        lpp_eTypeExpression_list(t->arguments);
        write(u"}");
      }
    } else {
      static_assert(std::is_same_v<A, T::noTypeExpression>);
      write(u"<[none]>");
    }
  });
}

void eTreePP::pp_boxType(const eTypeExpression* type) {
  write(u"box$(");
  pp_eTypeExpression(type);
  write(u")");
}

void eTreePP::lpp_eTypeExpression_list(List<const eTypeExpression*> types) {
  stream_->writeSeparated(types, u", ", [this](const eTypeExpression* t) { pp_eTypeExpression(t); });
}

void eTreePP::pp_eTypeName(const eTypeName* name) {
  if (auto* scope = name->scope->as<eScopeExprOpt::scope>()) {
    lpp_eScopeExpr(scope->value);
    write(u"::");
  } else {
    lpp_scopeName_eTypeNameInfo(name);
  }
  write(name->string);
}

void eTreePP::lpp_scopeName_eTypeNameInfo(const eTypeName* name) {
  const eMemberDeclaration* declaration = name->info->_tryGetDeclaration();
  if (!declaration) return;
  const eScope& owner = eTools::getMemberInfo(declaration)->ownScope();
  if (owner.name == u"_builtin" || owner.name == u"_global") {
    write(u"::");
  } else {
    write(owner.name);
    write(u"::");
  }
}

void eTreePP::pp_eTypeNameOpt(std::optional<const eTypeName*> name) {
  if (name) pp_eTypeName(*name);
}

void eTreePP::lpp_eScopeExpr(const eScopeExpr* scope) {
  List<const eNamespaceName*> path = scope->namespace_;
  Symbol root = intern(u"\\");
  bool rootOnly = path.size() == 1 && path.front()->symbol == root;
  if (!path.empty() && !rootOnly) {
    stream_->writeSeparated(path, u"\\", [this](const eNamespaceName* n) { write(n->string); });
    if (scope->symbol != root) write(u"\\");
  }
  write(scope->string);
  q_typeArgumentList(scope->arguments);
}

void eTreePP::q_typeArgumentList(List<const eTypeExpression*> types) {
  if (types.empty()) return;
  start(K::byNeed, true);
  write(u"{\n");
  stream_->writeSeparated(types, u", \n", [this](const eTypeExpression* t) { pp_eTypeExpression(t); });
  write(u"}");
  stop();
}

void eTreePP::pp_eRange(const eRange* range) {
  if (range->low->as<eTerm::noTerm>() && range->high->as<eTerm::noTerm>()) return;
  write(u"[");
  eTreePP::pp_eTerm(range->low);
  write(u"..");
  eTreePP::pp_eTerm(range->high);
  write(u"]");
}

void eTreePP::lpp_arrowType(const eTypeExpression::arrowType* arrow) {
  start(K::allOrNone, true);
  write(u"(");
  if (auto types = arrow->arguments->_tryGetList()) lpp_arrowArguments(arrow, *types);
  if (arrow->ellipsis->as<eEllipsisType::ellipsis>()) write(u", ...");
  write(u")");
  lpp_returnType(arrow);
  if (auto mode = arrow->info->_tryGetMode()) {
    write(u" ");
    write(modeWord(*mode));
  }
  write(u" ");
  write(eTools::flowPattern2Message(arrow->flows));
  lpp_callingConventionInfo(*arrow->info);
  stop();
}

void eTreePP::lpp_arrowArguments(const eTypeExpression::arrowType* arrow, List<const eTypeExpression*> types) {
  int64_t declared = arrow->info->originalArity();
  List<argumentAttribute*> attributes = arrow->info->attributes();
  if (declared == 0 || attributes.empty()) {
    lpp_eTypeExpression_list(types);
    return;
  }
  int64_t offset = static_cast<int64_t>(types.size()) - declared;
  if (offset < 0) raiseOffsetRangeError(offset);
  int64_t position = 0;
  for (const eTypeExpression* type : types) {
    if (position++ > 0) write(u", ");
    pp_eTypeExpression(type);
    if (position <= offset) continue;
    bool first = true;
    for (argumentAttribute* a : attributes) {
      if (a->argumentNumber() != position - offset) continue;
      write(first ? u" [" : u", ");
      first = false;
      write(a->_toMessage());
    }
    if (!first) write(u"]");
  }
}

void eTreePP::lpp_returnType(const eTypeExpression::arrowType* arrow) {
  const eTypeExpression* result = eTools::getEffectiveType(arrow->info->context(), arrow->result);
  if (result->as<eTypeExpression::noTypeExpression>()) return;
  write(u" -> ");
  pp_eTypeExpression(result);
}

void eTreePP::lpp_callingConventionInfo(const eArrowTypeInfo& info) {
  auto declared = info._tryGetCallingConvention();
  if (!declared || *declared == CallingConvention::cc_inline) return;
  if (*declared != CallingConvention::cc_zarnik) writef(u" language %s", eTools::callingConvention2Message(info));
  if (!isTypeFormat() && info.actualCallingConvention() != *declared)
    writef(u" /* %s */", std::u16string(eTools::callingConvention2string(info.actualCallingConvention(), false)));
}

void eTreePP::pp_eTypeVariable(const eTypeVariable* variable) {
  if (auto* named = variable->as<eTypeVariable::name>()) {
    if (named->prefixed) write(u"@");
    write(named->string);
    return;
  }
  write(u"_");
  uint32_t number = variable->as<eTypeVariable::anonymous>()->info->_getSequenceNumber();
  if (number > 1) writef(u"#%u", number);
}

void eTreePP::lpp_eTypeAttributes(const eTypeAttributes* attributes) {
  write(format(u"typeAttributes(%s,%s,%s, sizeInMemory = %u, sizeOnStack = %u, %s)",
               std::u16string(eTree::enumName(attributes->minOrMaxValue)), eTree::text(attributes->base),
               std::u16string(eTree::unifyName(attributes->unification)), attributes->sizeInMemory,
               attributes->sizeOnStack, std::u16string(eTree::typeKindName(attributes->kind))));
}

}  // namespace zrk::compiler
