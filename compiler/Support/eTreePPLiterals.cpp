// Literals, functor references and the functor alternatives of compound
// types.
#include "compiler/Support/eTreePP.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

#include <cmath>

namespace zrk::compiler {

void eTreePP::pp_eLiteral(const eLiteral* literal) {
  eTree::visit(literal, [&]<class A>(const A* l) {
    using L = eLiteral;
    if constexpr (std::is_same_v<A, L::predicate>) {
      if (!l->object->template as<eTerm::noTerm>()) {
        pp_eTerm(l->object);
        write(u":");
      }
      write(l->selector->string);
    } else if constexpr (std::is_same_v<A, L::integral>) {
      write(compileTimeIntSupport::_compilerInt2String_ex(l->value));
    } else if constexpr (std::is_same_v<A, L::float_>) {
      pp_compileTimeFloat(l->value);
    } else if constexpr (std::is_same_v<A, L::character>) {
      write(u"'");
      write(std::u16string_view(&l->value, 1));
      write(u"'");
    } else if constexpr (std::is_same_v<A, L::string>) {
      // Only the first line feed is written as \n; later ones stay break
      // points of the layout.
      std::u16string text(l->value);
      if (auto at = text.find(u'\n'); at != std::u16string::npos) text.replace(at, 1, u"\\n");
      write(u"\"");
      write(text);
      write(u"\"");
    } else if constexpr (std::is_same_v<A, L::binary>) {
      write(u"$[");
      lpp_Arguments(l->elements);
      write(u"]");
    } else {
      static_assert(std::is_same_v<A, L::nativeBinary>);
      write(eTools::literal2Message(literal));
    }
  });
}

void eTreePP::pp_compileTimeFloat(double value) {
  write(std::isnan(value) ? u"1.#QNAN" : eTools::compileTimeFloat2Message(value));
}

void eTreePP::lpp_eFunctor(const eFunctor* functor) {
  const eFunctorInfo* info = nullptr;
  if (const eMemberDeclaration* member = functor->info->_tryGetMemberDeclaration()) {
    if (auto* declared = member->as<eMemberDeclaration::functor>())
      info = declared->info;
    else if (auto* fact = member->as<eMemberDeclaration::fact>())
      info = &fact->info->factFunctor();
    else if (auto* variable = member->as<eMemberDeclaration::factVariable>())
      info = &variable->info->factFunctor();
  }
  if (info) {
    write(functor->string);
    writef(u"/%d", info->arity());
  } else {
    write(u"'");
    write(functor->string);
    write(u"/?'");
  }
}

void eTreePP::lpp_FunctorList(List<const eMemberDeclaration*> functors) {
  bool first = true;
  for (const eMemberDeclaration* declaration : functors) {
    auto* functor = declaration->as<eMemberDeclaration::functor>();
    auto* arrow = functor ? functor->info->type()->as<eTypeExpression::arrowType>() : nullptr;
    if (!arrow) {
      eMemberInfo* info = eTools::getMemberInfo(declaration);
      info->context().internalError(eTools::getCursor_eMemberDeclaration(declaration).where,
                                    u"Internal Error. Functor declarations excepted: %s", {eTree::text(declaration)});
    }
    if (!first) {
      write(u";");
      nl();
    }
    first = false;
    write(functor->info->originalName());
    write(u"(");
    lpp_eTypeExpression_list(arrow->arguments->list());
    write(u")");
  }
}

}  // namespace zrk::compiler
