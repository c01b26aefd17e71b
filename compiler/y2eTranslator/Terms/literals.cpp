// Literals become constant terms.
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;

namespace {

const eTerm* constant(translation& t, const syntax::cursor* at, const eLiteral* literal) {
  return make<eTerm::constant>(t.ctx, eTermInfo::_new(t.ctx, *at), literal);
}

}  // namespace

const eTerm* translateLiteral(translation& t, const yLiteral* literal) {
  switch (literal->kind) {
    case yLiteral::Kind::integral: {
      auto* l = literal->as<yLiteral::integral>();
      return eTools::mk_IntegralConstant(t.ctx, *l->cursor, mk_IntegralValue(t, l->text, l->cursor));
    }
    case yLiteral::Kind::float_: {
      auto* l = literal->as<yLiteral::float_>();
      return constant(t, l->cursor, make<eLiteral::float_>(t.ctx, mk_FloatValue(t, l->text, l->cursor)));
    }
    case yLiteral::Kind::character: {
      auto* l = literal->as<yLiteral::character>();
      return constant(t, l->cursor, make<eLiteral::character>(t.ctx, l->value));
    }
    case yLiteral::Kind::string: {
      auto* l = literal->as<yLiteral::string>();
      return constant(t, l->cursor, make<eLiteral::string>(t.ctx, l->value));
    }
    case yLiteral::Kind::binary: {
      auto* l = literal->as<yLiteral::binary>();
      if (isOnlyIntegralConstant(l->elements)) {
        std::vector<uint8_t> bytes = termList2binary(t, l->elements);
        return constant(t, l->cursor, make<eLiteral::nativeBinary>(t.ctx, eTree::binaryValue(bytes)));
      }
      return constant(t, l->cursor, make<eLiteral::binary>(t.ctx, translateTermList(t, l->elements)));
    }
  }
  __builtin_unreachable();
}

}  // namespace zrk::compiler::y2eTranslator
