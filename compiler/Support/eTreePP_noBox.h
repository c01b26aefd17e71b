// The box-free printer: the semantic-tree printer in the type format with
// box annotations left out at every depth; it gives type expressions their
// text in compiler messages.
#pragma once

#include <string>

#include "compiler/Support/eTreePP.h"

namespace zrk::compiler {

class eTreePP_noBox : public eTreePP {
 public:
  explicit eTreePP_noBox(ppStream::Sink sink) : eTreePP(std::move(sink), form::typeFormat) {}

  // Only the type inside the box.
  void pp_boxType(const eTypeExpression* type) override;

  // The type's text through a new box-free printer.
  static std::u16string _format_eTypeExpression(const eTypeExpression* type);
};

}  // namespace zrk::compiler
