// Literals become constant terms.
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;

namespace {

const eTerm* constant(y2eRun& r, const syntax::cursor* at, const eLiteral* literal) {
  return make<eTerm::constant>(r.ctx, eTermInfo::_new(r.ctx, *at), literal);
}

}  // namespace

const eTerm* translateLiteral(y2eRun& r, const yLiteral* literal) {
  switch (literal->kind) {
    case yLiteral::Kind::integral: {
      auto* l = literal->as<yLiteral::integral>();
      return eTools::mk_IntegralConstant(r.ctx, *l->cursor, mk_IntegralValue(r, l->text, l->cursor));
    }
    case yLiteral::Kind::float_: {
      auto* l = literal->as<yLiteral::float_>();
      return constant(r, l->cursor, make<eLiteral::float_>(r.ctx, mk_FloatValue(r, l->text, l->cursor)));
    }
    case yLiteral::Kind::character: {
      auto* l = literal->as<yLiteral::character>();
      return constant(r, l->cursor, make<eLiteral::character>(r.ctx, l->value));
    }
    case yLiteral::Kind::string: {
      auto* l = literal->as<yLiteral::string>();
      return constant(r, l->cursor, make<eLiteral::string>(r.ctx, l->value));
    }
    case yLiteral::Kind::binary: {
      auto* l = literal->as<yLiteral::binary>();
      if (isOnlyIntegralConstant(l->elements)) {
        std::vector<uint8_t> bytes = termList2binary(r, l->elements);
        return constant(r, l->cursor, make<eLiteral::nativeBinary>(r.ctx, eTree::binaryValue(bytes)));
      }
      return constant(r, l->cursor, make<eLiteral::binary>(r.ctx, translateTermList(r, l->elements)));
    }
  }
  __builtin_unreachable();
}

}  // namespace zrk::compiler::y2eTranslator
