// A unit compiled in process from one source text through phase 4 (both
// passes), on the x86 or the x64 target, with the look-ups the attribute
// tests need: scopes and members by name, and the messages, one line
// each: "<code> <line> <text>".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/Semantics/Driver/semanticAnalysis.h"
#include "compiler/Support/messageFormatter.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/parser/zrkParser.h"
#include "compiler/y2eTranslator/y2eTranslator.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "foundation/ustring.h"

namespace zrk::compiler::testing {

class sourceUnit {
 public:
  sourceUnit(std::u16string_view source, bool x64 = false) {
    auto options = std::make_shared<CompilerOptions>(CompilerOptions::newDefault(messageFormatter::getMiniHelp));
    options->parse(x64 ? u"/MACH:x64" : u"/MACH:x86");
    compilation.state.initiate(options);
    std::u16string text(source);
    uint32_t lines = 0;
    tree = parser->_parse(
        u"t.zar", u"t.zar", text.c_str(),
        [](uint32_t, zrk::yTree::cursor*, std::u16string_view, std::u16string_view) {}, false, lines);
    EXPECT_TRUE(tree.root);
    yTreeChecker::checkSyntaxTree(compilation, tree.root);
    unit = y2eTranslator::_y2e_CreateAndTranslate(
        compilation, tree.root, compilation.state.options(),
        [](const zrk::syntax::cursor*, std::u16string_view, unit::eCompilationUnit&) {});
    semanticsAnalysis::semanticAnalyser(compilation, *unit, false);
    unit->actualizeImplementationsTable();
    semanticsAnalysis::semanticAnalyser(compilation, *unit, true);
  }

  eTreeContext& ctx() { return compilation.treeContext; }

  eScopeSupport& scope(std::u16string_view name, bool implementation = false) {
    if (implementation)
      for (eClassImplementation* each : unit->_getClassImplementation_nd())
        if (each->name().text() == name) return *each;
    if (!implementation)
      for (eScopeSupport* each : unit->_getScopeDeclaration_nd())
        if (each->name().text() == name) return *each;
    ADD_FAILURE() << "no scope " << toUtf8Lossy(name);
    throw std::runtime_error("no scope");
  }
  // The first member of the name; with domain, the domain of the name.
  const eMemberDeclaration* member(eScopeSupport& scope, std::u16string_view name, bool domain = false) {
    for (const eMemberDeclaration* each : scope.getMemberDeclaration_nd())
      if (eTools::getMemberInfo(each)->originalName() == name && (!domain || each->as<eMemberDeclaration::domain>()))
        return each;
    ADD_FAILURE() << "no member " << toUtf8Lossy(name);
    throw std::runtime_error("no member");
  }

  std::vector<std::string> messages() {
    compilation.messages.flush();
    std::vector<std::string> lines;
    for (const Msg& m : compilation.messages.collected())
      lines.push_back(std::to_string(m.code) + " " + std::to_string(syntax::lineOf(m.cursor.start)) + " " +
                      toUtf8Lossy(m.text));
    return lines;
  }

  // The parser outlives the compilation, whose messages name its files.
  std::unique_ptr<zrkParser> parser = zrkParserDll::_getZrkParser();
  Compilation compilation;
  SyntaxTree tree{};
  unit::eCompilationUnit* unit = nullptr;
};

}  // namespace zrk::compiler::testing
