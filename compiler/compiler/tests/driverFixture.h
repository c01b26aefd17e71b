// In-process runs of the driver: a scratch folder as the current directory,
// a fresh compilation started in that folder, options parsed from a
// command-line text. Each test has a compilation of its own, so tests may
// use the same file names.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "compiler/compiler/compilation.h"
#include "compiler/compiler/compilerDriver.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler::testing {

class DriverFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    c = std::make_unique<Compilation>();
    useOptions(u"");
  }
  void TearDown() override {
    driver::close(*c);
    c.reset();
    std::filesystem::current_path(previous_);
  }
  // Parses the text (with "/LISTINGFILE:listing.txt" and without the
  // statistics line) as the command line and starts the listing file again.
  void useOptions(std::u16string_view commandLine) {
    auto options = std::make_shared<CompilerOptions>(CompilerOptions::newDefault([] { return std::u16string(); }));
    options->parse(u"/L:STAT- /LISTINGFILE:listing.txt " + std::u16string(commandLine));
    c->state.initiate(options);
    driver::maybeResetListing(*c, *options);
  }
  // What the listing holds so far.
  std::string listingText() {
    driver::listing(*c).flush();
    std::ifstream in(folder.file("listing.txt"));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void writeFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(folder.file(name)).parent_path());
    std::ofstream(folder.file(name)) << text;
  }
  // The text (backslash) form of a file of the folder.
  std::u16string name(const std::string& file) { return path::fromHostPath(folder.file(file)); }
  platform::testing::ScratchFolder folder;
  std::unique_ptr<Compilation> c;

 private:
  std::filesystem::path previous_;
};

}  // namespace zrk::compiler::testing
