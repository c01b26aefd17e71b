#include "compiler/parser/zrkParser.h"

#include "compiler/parser/syntaxParser.h"
#include "compiler/parser/yTreeBuilder.h"
#include "foundation/exception.h"

namespace zrk {

namespace {

class zrkParserClass final : public zrkParser {
 public:
  SyntaxTree _parse(std::u16string_view fileName, std::u16string_view originalFileName, const char16_t* text,
                    ParseErrorCallback errorCallback, bool commentsOn, uint32_t& lineCount) override;

  // The callback of the parse in progress; the plain callback handed to
  // zrkcompilerC forwards to it.
  static ParseErrorCallback userErrorCallBack;
  static void c_parserErrorCallBack(uint32_t code, yTree::cursor* at, std::u16string_view message,
                                    std::u16string_view extra) {
    userErrorCallBack(code, at, message, extra);
  }
};

ParseErrorCallback zrkParserClass::userErrorCallBack =
    [](uint32_t, yTree::cursor*, std::u16string_view, std::u16string_view) {
      throw Exception(u"zrkParser::userErrorCallBack", u"userErrorCallBack is not set");
    };

SyntaxTree zrkParserClass::_parse(std::u16string_view fileName, std::u16string_view originalFileName,
                                  const char16_t* text, ParseErrorCallback errorCallback, bool commentsOn,
                                  uint32_t& lineCount) {
  SyntaxTree tree;
  tree.arena = std::make_unique<Arena>();
  yTree::yTreeBuilder builder(*tree.arena, errorCallback, commentsOn);
  const auto* source = syntax::inputSourceFile::create(fileName, originalFileName);
  ParseErrorCallback saved = std::move(userErrorCallBack);
  userErrorCallBack = std::move(errorCallback);
  tree.root = ZRK::Compiler::Syntax::Parser(source, text, &builder, &c_parserErrorCallBack, &lineCount);
  userErrorCallBack = std::move(saved);
  return tree;
}

}  // namespace

namespace zrkParserDll {
std::unique_ptr<zrkParser> _getZrkParser() { return std::make_unique<zrkParserClass>(); }
}  // namespace zrkParserDll

}  // namespace zrk
