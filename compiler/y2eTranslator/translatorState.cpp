#include "compiler/y2eTranslator/translatorState.h"

#include "compiler/eTree/runTimeErrors.h"
#include "compiler/parser/yTreePP/yTreePP.h"

namespace zrk::compiler {

y2eTranslatorState::y2eTranslatorState() = default;
y2eTranslatorState::~y2eTranslatorState() = default;

CompilerOptions& y2eTranslatorState::options() const {
  if (!options_) runTimeErrors::raiseSingleFactHasNoValue(u"options", u"main_db");
  return *options_;
}

void y2eTranslatorState::initiate_data(CompilerOptions& options, List<const eNamespaceName*> rootNamespace) {
  goalCursor.reset();
  binincludeResultHash.clear();
  context = y2eTranslator::termContext::tc_None;
  options_ = &options;
  classFactFunctor_nd.clear();
  firstClassFactFunctorCursor_det.reset();
  objectFactFunctor_nd.clear();
  firstObjectFactFunctorCursor_det.reset();
  equitantPredicateName.clear();
  currentNamespace = rootNamespace;
  currentEntryGuard_Y = nullptr;
}

std::u16string y2eTranslatorState::yTerm2string(const yTree::yTerm* term) {
  // Cleared before the conversion, not only after a good one: a print that
  // raised leaves its part written, which must not lead the next text.
  outputStream_.clear();
  try {
    if (!yTreePrinter_)
      yTreePrinter_ = std::make_unique<yTreePP>([this](std::u16string_view text) { outputStream_.append(text); });
    yTreePrinter_->pp_yTerm(term);
    yTreePrinter_->flush();
    std::u16string text = std::move(outputStream_);
    outputStream_.clear();
    return text;
  } catch (...) {
    // The layout stream may still hold the failed print's open blocks:
    // the next conversion starts on a new printer.
    yTreePrinter_.reset();
    outputStream_.clear();
    return {};
  }
}

void y2eTranslatorState::close() {
  yTreePrinter_.reset();
  outputStream_.clear();
}

}  // namespace zrk::compiler
