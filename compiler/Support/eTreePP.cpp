#include "compiler/Support/eTreePP.h"

#include <utility>

#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler {

eTreePP::eTreePP(ppStream::Sink sink, form f)
    : form_(f), own_(std::make_unique<ppStream>(std::move(sink))), stream_(own_.get()) {}

eTreePP::eTreePP(ppStream& stream, form f) : form_(f), stream_(&stream) {}

eTreePP::~eTreePP() = default;

void eTreePP::pp_eTypeMetaVariable(eTypeMetaVariableInfo* info, std::u16string_view name, uint32_t) {
  if (const eTypeExpression* bound = info->_tryGetType()) {
    eTreePP::pp_eTypeExpression(bound);
    return;
  }
  write(name);
  write(u"$");
  std::optional<uint32_t> number = info->_tryGetPrintNumber();
  if (!number) {
    auto& next = info->context().printNumbers();
    auto it = next.find(name);
    if (it == next.end()) it = next.emplace(std::u16string(name), 1).first;
    number = it->second;
    if (it->second == UINT32_MAX) runTimeErrors::raiseIntegralOverflow();
    ++it->second;
    info->setPrintNumber(*number);
  }
  if (*number != 1) writef(u"%u", *number);
}

void eTreePP::resetPrintNumbers(eTreeContext& ctx) { ctx.printNumbers().clear(); }

void eTreePP::pp_eTerm_cb(eTerm_pp callback, const eTerm* term) { (this->*callback)(term); }

}  // namespace zrk::compiler
