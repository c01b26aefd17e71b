#include "compiler/y2eTranslator/Conditional/binaryInclusion.h"

#include <cerrno>

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/parser/yTools.h"
#include "foundation/path.h"
#include "platform/wholeFile.h"

namespace zrk::compiler::y2eTranslator {
namespace {

using Check = fileRoutines::inclusionFileExistCheckResult;

const eTerm* constant(translation& t, const syntax::cursor* at, const eLiteral* literal) {
  return eTree::make<eTerm::constant>(t.ctx, eTermInfo::_new(t.ctx, *at), literal);
}

// The literal over bytes that already live in the tree's arena: made
// without the copy that making a node of a byte field takes.
const eLiteral* nativeBinaryOf(eTreeContext& ctx, eTree::binaryValue bytes) {
  return ctx.arena().make<eLiteral::nativeBinary>(eLiteral{eLiteral::nativeBinary::tag}, bytes);
}

}  // namespace

const eTerm* loadBinary(translation& t, const syntax::cursor* at, const yTree::yTerm* file) {
  auto* literal = file->as<yTree::yTerm::literal>();
  auto* name = literal ? literal->value->as<yTree::yLiteral::string>() : nullptr;
  if (!name) {
    const syntax::cursor* argument = yTree::yTools::_getCursor_yTerm(file);
    t.c.messages.errorAndContinue(basicTypes::_getShortCursor(argument ? argument : at),
                                  message(MessageKind::stringLiteralExpected));
    return eTree::noTerm();
  }
  return loadBinary_FileName(t, name->cursor, name->value);
}

const eTerm* loadBinary_FileName(translation& t, const syntax::cursor* at, std::u16string_view name) {
  syntax::shortCursor where = basicTypes::_getShortCursor(at);
  Check found = t.c.files._checkExistInclusionFile(name, where);
  t.c.fileList.reportAboutFileInclusion_IfNeed(where, name, found, true);
  if (found.kind == Check::Kind::notExist) return eTree::noTerm();
  return loadBinary_FullFileName(t, at, found.name);
}

const eTerm* loadBinary_FullFileName(translation& t, const syntax::cursor* at, const std::u16string& fullName) {
  for (const auto& [name, literal] : t.c.translator.binincludeResultHash)
    if (name == fullName) return constant(t, at, literal);
  std::u16string systemMessage;
  std::optional<eTree::binaryValue> bytes = readBinaryExtendedWithEOS(t.ctx, fullName, systemMessage);
  if (!bytes) {
    t.c.messages.errorAndContinue(basicTypes::_getShortCursor(at),
                                  message(MessageKind::fileError, {fullName, u"Load binary", systemMessage}));
    return eTree::noTerm();
  }
  const eLiteral* literal = nativeBinaryOf(t.ctx, *bytes);
  t.c.translator.binincludeResultHash.emplace_back(fullName, literal);
  return constant(t, at, literal);
}

std::optional<eTree::binaryValue> readBinaryExtendedWithEOS(eTreeContext& ctx, const std::u16string& fullName,
                                                            std::u16string& systemMessage) {
  // The bytes are read straight into their block, which is made once the
  // file's size is known.
  uint8_t* block = nullptr;
  size_t size = 0;
  int error = platform::readWholeFileInto(path::hostPath(fullName), largestBinaryInclusion, [&](size_t fileSize) {
    size = fileSize;
    block = static_cast<uint8_t*>(ctx.arena().allocate(size + 6, 4));
    return reinterpret_cast<char*>(block + 4);
  });
  if (error != 0) {
    systemMessage = error == EFBIG ? u"File is too big to be converted into the binary or string"
                                   : platform::wholeFileErrorText(error);
    return std::nullopt;
  }
  const uint32_t length = static_cast<uint32_t>(size) + 4;
  for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(length >> (8 * i));
  block[size + 4] = 0;
  block[size + 5] = 0;
  return eTree::binaryValue(block + 4, size);
}

}  // namespace zrk::compiler::y2eTranslator
