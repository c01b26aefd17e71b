// One source compiled in process through the driver's whole road (both
// passes of semantic analysis), for tests of the phases that look at the
// unit afterwards (the phases' own folders may not run the driver):
// the listing between "Compiling file" and the closing line, and the class
// implementations of the unit by name. The compilation has a scratch folder
// of its own; no current directory is changed.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "commonTools/compilerOptions.h"
#include "compiler/Support/messageFormatter.h"
#include "compiler/compiler/compilation.h"
#include "compiler/compiler/compilerDriver.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler::testing {

class compiledUnit : public ::testing::Test {
 protected:
  ~compiledUnit() override { driver::close(c); }

  // Compiles the source as t.zar.
  void compile(const std::string& source) {
    std::ofstream(folder.file("t.zar"), std::ios::binary) << source;
    auto options = std::make_shared<CompilerOptions>(CompilerOptions::newDefault(messageFormatter::getMiniHelp));
    options->parse(u"/L:STAT- /LISTINGFILE:" + path::combine(folderName, u"listing.txt"));
    c.state.initiate(options);
    driver::maybeResetListing(c, *options);
    driver::compile1Source(c, path::combine(folderName, u"t.zar"));
  }
  // The messages as the listing gives them after its "Compiling file"
  // line, the folder's name left out.
  std::string messages() {
    driver::listing(c).flush();
    std::ifstream in(folder.file("listing.txt"), std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string prefix = toUtf8(folderName) + "\\";
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix)) text.erase(at, prefix.size());
    const std::string opening = "Compiling file 't.zar'\n";
    return text.starts_with(opening) ? text.substr(opening.size()) : text;
  }
  // The unit's implementation of the class; the test fails without one.
  eClassImplementation& implementation(std::u16string_view name) {
    if (c.driver.semanticTree)
      for (eClassImplementation* implementation : c.driver.semanticTree->_getClassImplementation_nd())
        if (implementation->message() == name) return *implementation;
    ADD_FAILURE() << "no implementation " << toUtf8(std::u16string(name));
    throw std::runtime_error("no implementation");
  }

  platform::testing::ScratchFolder folder;
  std::u16string folderName = path::fromHostPath(folder.path().string());
  Compilation c{folderName};
};

}  // namespace zrk::compiler::testing
