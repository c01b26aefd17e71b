// The phase entries of the driver and the reading and parsing of a file.
#include <filesystem>
#include <limits>

#include "commonTools/textFileReader.h"
#include "compiler/Semantics/laterPhasesPlaceholder.h"
#include "compiler/api/basicTypes.h"
#include "compiler/browse/browsePlaceholder.h"
#include "compiler/compiler/compilation.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/Conditional/conditionalBlocksStorage.h"
#include "compiler/y2eTranslator/y2eTranslator.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/ustring.h"

namespace zrk::compiler::driver {
namespace {

const yTree::ySyntaxTree* presentSyntaxTree(const Compilation& c) {
  auto& tree = c.driver.syntaxTree;
  return tree && tree->root ? tree->root : nullptr;
}

// A phase that needs the unit while there is none: the run-time error of a
// single fact without a value, which ends the file fatally.
unit::eCompilationUnit& unit(Compilation& c) {
  if (!c.driver.semanticTree)
    throw Exception(u"compiler::semanticTree", u"The single fact 'semanticTree' has no value");
  return *c.driver.semanticTree;
}

void registerYTreeSymbolAtlas_IfNeed(Compilation& c) {
  if (!c.messages.toBeContinue() && isSymbolAtlasRequired(c) && presentSyntaxTree(c) &&
      c.driver.y2eTranslationStarted_fv)
    browse::register_YTree(c, presentSyntaxTree(c));
}

// The translation's include callback: the compiled-file list of c.
IncludeDirectiveHandler onIncludeDirective(Compilation& c) {
  return [&c](const syntax::cursor* at, std::u16string_view fileName, unit::eCompilationUnit& into) {
    c.fileList.addIncludeFile(basicTypes::_getShortCursor(at), fileName, into);
  };
}

// The text of the file, or nullopt after reporting why it cannot be read.
std::optional<std::u16string> tryReadSource_trapped(Compilation& c, const std::u16string& name) {
  if (name.empty()) return std::nullopt;
  std::u16string realName = c.fileList.realFileName(name);
  try {
    browse_setFingerprint(c, fileRoutines::_getFileNameForSymbolAtlas(realName));
    return readTextFile(c.state.options().redirect(realName));
  } catch (const std::exception& e) {
    auto* known = dynamic_cast<const Exception*>(&e);
    std::u16string description = known && known->extra(extraName::errorDescription)
                                     ? std::u16string(*known->extra(extraName::errorDescription))
                                     : fromUtf8Lossy(e.what());
    c.messages.errorAndContinue(
        c.state.programTreeCursor(),
        message(MessageKind::fileError,
                {name, zrk::format(u"Getting File Info in %s", c.files.currentDirectory()), description}));
    return std::nullopt;
  }
}

void emptyYTree_ifSyntaxErrorsArePresentInImplementationsOnly(Compilation& c, uint32_t errorsBefore) {
  const yTree::ySyntaxTree* tree = presentSyntaxTree(c);
  uint32_t added = c.messages.errorCount() - errorsBefore;
  if (!tree || added == 0 || yTree::yTools::maybeHasScopeDeclaration_yUnitList(tree->units)) return;
  auto* empty = c.driver.syntaxTree->arena->make<yTree::ySyntaxTree>(yTree::ySyntaxTree{tree->cursor, {}});
  c.driver.syntaxTree->root = empty;
  c.driver.implementations_frontEndErrorCount += added;
}

void p01_syntaxTree(Compilation& c, bool) {
  c.driver.syntaxTree.reset();
  std::u16string name = c.driver.currentSourceName;
  std::optional<std::u16string> text = tryReadSource_trapped(c, name);
  if (!text) return;
  uint32_t errorsBefore = c.messages.errorCount();
  uint32_t lines = 0;
  std::u16string realName = c.fileList.realFileName(name);
  std::u16string listedName = c.fileList._getOriginalFileNameByFullName(name);
  c.driver.syntaxTree = c.driver.parser->_parse(
      realName, listedName, *text,
      [&c](uint32_t code, yTree::cursor* at, std::u16string_view message, std::u16string_view extra) {
        parserError(c, code, at, message, extra);
      },
      false, lines);
  if (c.driver.totalLines > std::numeric_limits<uint32_t>::max() - lines)
    throw Exception(u"compiler::totalLines", u"Integer overflow");
  c.driver.totalLines += lines;
  registerYTreeSymbolAtlas_IfNeed(c);
  emptyYTree_ifSyntaxErrorsArePresentInImplementationsOnly(c, errorsBefore);
}

void p02_syntaxTreeCheck(Compilation& c, bool) {
  if (const yTree::ySyntaxTree* tree = presentSyntaxTree(c)) {
    yTreeChecker::checkSyntaxTree(c, tree);
    logSyntaxTree(c, tree);
    registerYTreeSymbolAtlas_IfNeed(c);
  }
}

void translateYTree(Compilation& c) {
  DriverState& s = c.driver;
  const yTree::ySyntaxTree* tree = presentSyntaxTree(c);
  if (!tree) throw Exception(u"compiler::syntaxTree", u"The single fact 'syntaxTree' has no value");
  if (tree->cursor && tree->cursor->file()) s.translatedFiles.push_back(tree->cursor->file()->fileName());
  if (s.y2eTranslationStarted_fv) {
    y2eTranslator::y2e_Translate_addition(c, tree, unit(c), onIncludeDirective(c));
    return;
  }
  s.y2eTranslationStarted_fv = true;
  if (!s.semanticTree)
    s.semanticTree = y2eTranslator::_y2e_CreateAndTranslate(c, tree, c.state.options(), onIncludeDirective(c));
  else
    y2eTranslator::y2e_Translate_onRecycling(c, tree, c.state.options(), *s.semanticTree, onIncludeDirective(c));
}

void p03_semanticTree(Compilation& c, bool) {
  translateYTree(c);
  c.driver.syntaxTree.reset();
  if (c.fileList.isNotEmpty()) {
    c.driver.phasesRestartFlag = continueOrRestart::restart;
    return;
  }
  while (conditionalBlocksStorage::y2eTranslateOneBlock_det(c, unit(c)))
    if (c.fileList.isNotEmpty()) {
      c.driver.phasesRestartFlag = continueOrRestart::restart;
      return;
    }
  logSemanticTree(c, unit(c));
}

void p04_semanticAnalyser(Compilation& c, bool implementationsStep) {
  c.driver.syntaxTree.reset();
  semanticsAnalysis::semanticAnalyser(c, unit(c), implementationsStep);
  if (!implementationsStep && c.messages.toBeContinue()) zar2c::generateHeaders(c, unit(c));
  logSemanticTree(c, unit(c));
}

void p05_boxDeclaration(Compilation& c, bool step) { boxDeclaration::boxDeclaration(c, unit(c), step); }
void p06_bindAnalyze(Compilation& c, bool step) { bindAnalysis::bindAnalyze(c, unit(c), step); }
void p07_typeAnalyze(Compilation& c, bool step) { typeAnalysis::typeAnalyze(c, unit(c), step); }
void p08_normalize(Compilation& c, bool step) { normalize::normalize(c, unit(c), step); }
void p09_modeAnalyze(Compilation& c, bool) { modeAnalysis::modeAnalyze(c, unit(c)); }
void p10_bindAnalyze2(Compilation& c, bool) { bindAnalysis2::bindAnalyze2(c, unit(c)); }
void p11_normalize2(Compilation& c, bool step) { normalize2::normalize2(c, unit(c), step); }
void p12_optimization1(Compilation& c, bool) { optimization1::optimize(c, unit(c)); }
void p13_tailCallAnalyze(Compilation& c, bool) { tailCallAnalysis::tailCallAnalyze(c, unit(c)); }
void p14_internalCheck(Compilation& c, bool step) {
  if (c.log.isOn()) internalCheck::check(c, unit(c), step);
}
void p15_preGenerationCheck(Compilation& c, bool step) { preGenerationCheck::check(c, unit(c), step); }
void p16_codesGeneration(Compilation& c, bool step) { generation::generate(c, unit(c), step); }

void p17_symbolAtlas(Compilation& c, bool) {
  if (!isSymbolAtlasRequired(c)) return;
  if (c.driver.y2eTranslationStarted_fv && c.driver.semanticTree)
    browse::flush_eTree(c, *c.driver.semanticTree);
  else if (const yTree::ySyntaxTree* tree = presentSyntaxTree(c))
    browse::flush_yTree(c, tree);
  browse::clear(c);
}

}  // namespace

const PhaseTable defaultPhaseTable = {{
    {1, u"Syntax Tree", p01_syntaxTree},
    {2, u"Syntax Tree Check", p02_syntaxTreeCheck},
    {3, u"Semantic Tree", p03_semanticTree},
    {4, u"Semantic Analysis", p04_semanticAnalyser},
    {5, u"Box Declaration", p05_boxDeclaration},
    {6, u"Bind Analysis", p06_bindAnalyze},
    {7, u"Type Analysis", p07_typeAnalyze},
    {8, u"Normalize", p08_normalize},
    {9, u"Mode Analysis", p09_modeAnalyze},
    {10, u"Bind Analysis2", p10_bindAnalyze2},
    {11, u"Normalize2", p11_normalize2},
    {12, u"Optimization", p12_optimization1},
    {13, u"TailCallAnalyze", p13_tailCallAnalyze},
    {14, u"Internal Check", p14_internalCheck},
    {15, u"Pre-Generation Check", p15_preGenerationCheck},
    {16, u"Codes Generation", p16_codesGeneration},
}};
const PhaseRow browsePhase{17, u"Browse Info Generation", p17_symbolAtlas};

bool isSymbolAtlasRequired(const Compilation& c) {
  return c.state.isDebugFull() && c.state.options().isGoodDebugDirectory();
}

Message parserMessage(uint32_t code, std::u16string_view text, std::u16string_view extra) {
  switch (code) {
    case 98: return message(MessageKind::internalError, {std::u16string(text)});
    case 110: return message(MessageKind::invalidIntegralLiteral);
    case 111: return message(MessageKind::invalidFloatingPointLiteral);
    case 113: return message(MessageKind::invalidEscSequence);
    case 115: return message(MessageKind::notTerminatedLiteral);
    case 116: return message(MessageKind::notTerminatedComment);
    // The lexer reports a NUL in the text with an empty extra text.
    case 117: return message(MessageKind::notExpectedCharacter, {extra.empty() ? u'\0' : extra[0]});
    case 150: return message(MessageKind::syntaxError);
    case 153: return message(MessageKind::keywordOrDirectiveMustBeInLowerCase, {std::u16string(extra)});
    case 155: return message(MessageKind::lowelCaseIdentificatorExpected, {std::u16string(extra)});
    case 158: return message(MessageKind::syntaxErrorStackOverflow);
    case 161: return message(MessageKind::tokenExpected, {std::u16string(extra)});
    case 173: return message(MessageKind::unexpectedEndOfFile);
    case 503: return message(MessageKind::exprInsteadOfFormula);
    default:
      return message(MessageKind::internalError,
                     {zrk::format(u"Unknown parser error: code=%u, msg='%s', info='%s'", code, text, extra)});
  }
}

void parserError(Compilation& c, uint32_t code, const syntax::cursor* at, std::u16string_view text,
                 std::u16string_view extra) {
  c.messages.errorAndContinue(basicTypes::_getShortCursor(at), parserMessage(code, text, extra));
}

}  // namespace zrk::compiler::driver
