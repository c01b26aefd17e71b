#include "compiler/compiler/compilation.h"

#include "compiler/Support/messageFormatter.h"

namespace zrk::compiler {

Compilation::Compilation(std::u16string currentDirectory)
    : state(CompilerOptions::newDefault(messageFormatter::getMiniHelp)),
      messages(state),
      treeContext(state, messages, &treeArenaPool),
      files(*this, std::move(currentDirectory)),
      fileList(*this) {}

}  // namespace zrk::compiler
