#include "compiler/eTree/eTreeContext.h"

#include <cstring>
#include <vector>

#include "compiler/Support/messageFormatter.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler {

eTreeContext::eTreeContext(const compilerState& state, MessageManager& messages, ArenaPool* pool)
    : state_(state), messages_(messages), arena_(pool) {}

eTreeContext::~eTreeContext() {
  for (auto it = destructors_.rbegin(); it != destructors_.rend(); ++it) it->destroy(it->object);
}

std::u16string_view eTreeContext::keepText(std::u16string_view text) { return arena_.copy(text); }

namespace {

List<const syntax::comment*> keepComments(eTreeContext& ctx, List<const syntax::comment*> comments) {
  ListBuilder kept(ctx.arena());
  for (const syntax::comment* c : comments)
    kept.append(ctx.arena().make<syntax::comment>(c->where, ctx.keepText(c->text), c->isBlock));
  return kept.list<const syntax::comment*>();
}

}  // namespace

syntax::cursor eTreeContext::keepCursor(const syntax::cursor& c) {
  if (c.preComments.empty() && c.postComments.empty()) return c;
  return syntax::cursor{c.where, keepComments(*this, c.preComments), keepComments(*this, c.postComments)};
}

std::span<const uint8_t> eTreeContext::keepBytes(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {};
  auto* p = static_cast<uint8_t*>(arena_.allocate(bytes.size(), 1));
  std::memcpy(p, bytes.data(), bytes.size());
  return {p, bytes.size()};
}

void eTreeContext::internalError(const syntax::shortCursor& at, std::u16string_view format,
                                 std::initializer_list<MessageArg> args, std::source_location where) {
  std::vector<const MessageArg*> values;
  for (const MessageArg& a : args) values.push_back(&a);
  std::u16string text = messageFormatter::fillTemplate(format, values);
  auto [code, full] = messageFormatter::getMessageDescription(message(MessageKind::internalError, {text}), {});
  messages_.internalError(at, full, where);
}

void eTreeContext::internalErrorAtProgramTree(std::u16string_view format, std::initializer_list<MessageArg> args,
                                              std::source_location where) {
  internalError(state_.programTreeCursor(), format, args, where);
}

void eTreeContext::cleanup() {
  metaVariableSeq_ = 0;
  nextVarNo_ = 0;
}

void eTreeContext::setOverrideCursor(const syntax::cursor& c) {
  if (overrideCursor_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"overrideCursor", u"eBaseInfo");
  overrideCursor_ = keepCursor(c);
}

uint32_t eTreeContext::nextMetaVariableNumber() {
  if (metaVariableSeq_ == UINT32_MAX) runTimeErrors::raiseIntegralOverflow();
  return ++metaVariableSeq_;
}

int32_t eTreeContext::nextVariableNameNumber() {
  if (nextVarNo_ == INT32_MAX) runTimeErrors::raiseIntegralOverflow();
  return nextVarNo_++;
}

uint32_t eTreeContext::nextAnonymousTypeVariableNumber() {
  if (anonymousTypeVariableNext_ == UINT32_MAX) runTimeErrors::raiseIntegralOverflow();
  return anonymousTypeVariableNext_++;
}

const eTree::eMemberDeclaration* eTreeContext::listDeclaration() const {
  if (!listDeclaration_) runTimeErrors::raiseSingleFactHasNoValue(u"listDeclaration", u"embeddedScopesBuilder");
  return listDeclaration_;
}

typeSubstitution* eTreeContext::nullSubstitution() {
  if (!nullSubstitution_) nullSubstitution_ = create<typeSubstitution>(*this);
  return nullSubstitution_;
}

}  // namespace zrk::compiler
