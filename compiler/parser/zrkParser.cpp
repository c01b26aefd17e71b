#include "compiler/parser/zrkParser.h"

#include "compiler/parser/syntaxParser.h"
#include "compiler/parser/yTreeBuilder.h"
#include "platform/pageChunks.h"

namespace zrk {

namespace {

class zrkParserClass final : public zrkParser {
 public:
  explicit zrkParserClass(ArenaPool* pool) : pool_(pool) {}
  SyntaxTree _parse(std::u16string_view fileName, std::u16string_view originalFileName, std::u16string_view text,
                    ParseErrorCallback errorCallback, bool commentsOn, uint32_t& lineCount) override;

 private:
  ArenaPool* pool_;
  syntax::inputSourceFiles sourceFiles_;
};

SyntaxTree zrkParserClass::_parse(std::u16string_view fileName, std::u16string_view originalFileName,
                                  std::u16string_view text, ParseErrorCallback errorCallback, bool commentsOn,
                                  uint32_t& lineCount) {
  SyntaxTree tree;
  tree.arena = pool_ ? std::make_unique<Arena>(pool_) : std::make_unique<Arena>(platform::pageArenaChunks);
  yTree::yTreeBuilder builder(*tree.arena, errorCallback, commentsOn);
  const auto* source = sourceFiles_.create(fileName, originalFileName);
  tree.root = ZRK::Compiler::Syntax::Parser(source, text, &builder, errorCallback, &lineCount);
  return tree;
}

}  // namespace

namespace zrkParserDll {
std::unique_ptr<zrkParser> _getZrkParser(ArenaPool* pool) { return std::make_unique<zrkParserClass>(pool); }
}  // namespace zrkParserDll

}  // namespace zrk
