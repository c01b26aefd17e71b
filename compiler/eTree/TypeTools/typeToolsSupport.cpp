#include "compiler/eTree/TypeTools/typeToolsSupport.h"

#include "compiler/eTree/TypeTools/typeClassification.h"

namespace zrk::compiler::eTypeTools::support {

const eTypeExpression* lookThrough(const eTypeExpression* type, wrappers through) {
  int names = 0;
  for (;;) {
    const eTypeExpression* next = nullptr;
    switch (type->kind) {
      case T::Kind::typeMetaVariable:
        next = boundType(type);
        break;
      case T::Kind::formallyNamedType:
        if (through.formalNames) next = type->as<T::formallyNamedType>()->type;
        break;
      case T::Kind::boxType:
        if (through.boxes) next = type->as<T::boxType>()->type;
        break;
      case T::Kind::typeLibType:
        if (through.typeLibraries) next = type->as<T::typeLibType>()->type;
        break;
      case T::Kind::typeName:
      case T::Kind::typeApplication:
        if (!through.names || (type->kind == T::Kind::typeApplication && !through.applications)) break;
        if (names++ == maximalNameDepth) return nullptr;
        next = _tryGetType_eTypeName(nameOf(type));
        break;
      default:
        break;
    }
    if (!next) return type;
    type = next;
  }
}

}  // namespace zrk::compiler::eTypeTools::support
