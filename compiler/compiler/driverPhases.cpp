// The phase entries of the driver and the reading and parsing of a file.
#include <filesystem>
#include <limits>

#include "commonTools/textFileReader.h"
#include "compiler/Semantics/laterPhasesPlaceholder.h"
#include "compiler/Support/compilerLog.h"
#include "compiler/Support/compilerState.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/api/basicTypes.h"
#include "compiler/browse/browsePlaceholder.h"
#include "compiler/compiler/compiledFileList.h"
#include "compiler/compiler/compilerDriver.h"
#include "compiler/compiler/driverState.h"
#include "compiler/compiler/fileRoutines.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/y2eTranslatorPlaceholder.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/ustring.h"

namespace zrk::compiler::driver {
namespace {

const yTree::ySyntaxTree* presentSyntaxTree() {
  auto& tree = state().syntaxTree;
  return tree && tree->root ? tree->root : nullptr;
}

// A phase that needs the unit while there is none: the run-time error of a
// single fact without a value, which ends the file fatally.
eCompilationUnit& unit() {
  if (!state().semanticTree)
    throw Exception(u"compiler::semanticTree", u"The single fact 'semanticTree' has no value");
  return *state().semanticTree;
}

void registerYTreeSymbolAtlas_IfNeed() {
  if (!messageMgr().toBeContinue() && isSymbolAtlasRequired() && presentSyntaxTree() &&
      state().y2eTranslationStarted_fv)
    browse::register_YTree(presentSyntaxTree());
}

void onIncludeDirective(const syntax::cursor* at, std::u16string_view fileName, eCompilationUnit& into) {
  compiledFileList::addIncludeFile(basicTypes::_getShortCursor(at), fileName, into);
}

// The text of the file, or nullopt after reporting why it cannot be read.
std::optional<std::u16string> tryReadSource_trapped(const std::u16string& name) {
  if (name.empty()) return std::nullopt;
  std::u16string realName = compiledFileList::realFileName(name);
  try {
    browse_setFingerprint(fileRoutines::_getFileNameForSymbolAtlas(realName));
    return readTextFile(compilerState::options().redirect(realName));
  } catch (const std::exception& e) {
    auto* known = dynamic_cast<const Exception*>(&e);
    std::u16string description = known && known->extra(extraName::errorDescription)
                                     ? std::u16string(*known->extra(extraName::errorDescription))
                                     : fromUtf8Lossy(e.what());
    messageMgr().errorAndContinue(
        compilerState::programTreeCursor(),
        message(MessageKind::fileError,
                {name, zrk::format(u"Getting File Info in %s", fileRoutines::currentDirectory()), description}));
    return std::nullopt;
  }
}

void emptyYTree_ifSyntaxErrorsArePresentInImplementationsOnly(uint32_t errorsBefore) {
  const yTree::ySyntaxTree* tree = presentSyntaxTree();
  uint32_t added = messageMgr().errorCount() - errorsBefore;
  if (!tree || added == 0 || yTree::yTools::maybeHasScopeDeclaration_yUnitList(tree->units)) return;
  auto* empty = state().syntaxTree->arena->make<yTree::ySyntaxTree>(yTree::ySyntaxTree{tree->cursor, {}});
  state().syntaxTree->root = empty;
  state().implementations_frontEndErrorCount += added;
}

void p01_syntaxTree(bool) {
  state().syntaxTree.reset();
  std::u16string name = state().currentSourceName;
  std::optional<std::u16string> text = tryReadSource_trapped(name);
  if (!text) return;
  uint32_t errorsBefore = messageMgr().errorCount();
  uint32_t lines = 0;
  std::u16string realName = compiledFileList::realFileName(name);
  std::u16string listedName = compiledFileList::_getOriginalFileNameByFullName(name);
  state().syntaxTree = state().parser->_parse(
      realName, listedName, text->c_str(),
      [](uint32_t code, yTree::cursor* at, std::u16string_view message, std::u16string_view extra) {
        parserError(code, at, message, extra);
      },
      false, lines);
  if (state().totalLines > std::numeric_limits<uint32_t>::max() - lines)
    throw Exception(u"compiler::totalLines", u"Integer overflow");
  state().totalLines += lines;
  registerYTreeSymbolAtlas_IfNeed();
  emptyYTree_ifSyntaxErrorsArePresentInImplementationsOnly(errorsBefore);
}

void p02_syntaxTreeCheck(bool) {
  if (const yTree::ySyntaxTree* tree = presentSyntaxTree()) {
    yTreeChecker::checkSyntaxTree(tree);
    registerYTreeSymbolAtlas_IfNeed();
  }
}

void translateYTree() {
  DriverState& s = state();
  const yTree::ySyntaxTree* tree = presentSyntaxTree();
  if (!tree) throw Exception(u"compiler::syntaxTree", u"The single fact 'syntaxTree' has no value");
  if (s.y2eTranslationStarted_fv) {
    y2eTranslator::y2e_Translate_addition(tree, unit(), onIncludeDirective);
    return;
  }
  s.y2eTranslationStarted_fv = true;
  if (!s.semanticTree)
    s.semanticTree = y2eTranslator::_y2e_CreateAndTranslate(tree, onIncludeDirective);
  else
    y2eTranslator::y2e_Translate_onRecycling(tree, *s.semanticTree, onIncludeDirective);
}

void p03_semanticTree(bool) {
  translateYTree();
  state().syntaxTree.reset();
  if (compiledFileList::isNotEmpty()) {
    state().phasesRestartFlag = continueOrRestart::restart;
    return;
  }
  while (conditionalBlocksStorage::y2eTranslateOneBlock_det(unit()))
    if (compiledFileList::isNotEmpty()) {
      state().phasesRestartFlag = continueOrRestart::restart;
      return;
    }
}

void p04_semanticAnalyser(bool implementationsStep) {
  state().syntaxTree.reset();
  semanticsAnalysis::semanticAnalyser(unit(), implementationsStep);
  if (!implementationsStep && messageMgr().toBeContinue()) zar2c::generateHeaders(unit());
}

void p05_boxDeclaration(bool step) { boxDeclaration::boxDeclaration(unit(), step); }
void p06_bindAnalyze(bool step) { bindAnalysis::bindAnalyze(unit(), step); }
void p07_typeAnalyze(bool step) { typeAnalysis::typeAnalyze(unit(), step); }
void p08_normalize(bool step) { normalize::normalize(unit(), step); }
void p09_modeAnalyze(bool) { modeAnalysis::modeAnalyze(unit()); }
void p10_bindAnalyze2(bool) { bindAnalysis2::bindAnalyze2(unit()); }
void p11_normalize2(bool step) { normalize2::normalize2(unit(), step); }
void p12_optimization1(bool) { optimization1::optimize(unit()); }
void p13_tailCallAnalyze(bool) { tailCallAnalysis::tailCallAnalyze(unit()); }
void p14_internalCheck(bool step) {
  if (compilerLog::isOn()) internalCheck::check(unit(), step);
}
void p15_preGenerationCheck(bool step) { preGenerationCheck::check(unit(), step); }
void p16_codesGeneration(bool step) { generation::generate(unit(), step); }

void p17_symbolAtlas(bool) {
  if (!isSymbolAtlasRequired()) return;
  if (state().y2eTranslationStarted_fv && state().semanticTree)
    browse::flush_eTree(*state().semanticTree);
  else if (const yTree::ySyntaxTree* tree = presentSyntaxTree())
    browse::flush_yTree(tree);
  browse::clear();
}

}  // namespace

PhaseRow phaseTable[16] = {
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
};
const PhaseRow browsePhase{17, u"Browse Info Generation", p17_symbolAtlas};

bool isSymbolAtlasRequired() {
  return compilerState::isDebugFull() && compilerState::options().isGoodDebugDirectory();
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

void parserError(uint32_t code, const syntax::cursor* at, std::u16string_view text, std::u16string_view extra) {
  messageMgr().errorAndContinue(basicTypes::_getShortCursor(at), parserMessage(code, text, extra));
}

}  // namespace zrk::compiler::driver
