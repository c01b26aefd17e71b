// A whole compilation in a folder, through the driver in process: its own
// Compilation with the folder as start-up directory, options from a
// command-line text, the listing in a file of the folder, the main files
// by absolute name. No current directory is changed, so runs may go side
// by side on several threads.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "compiler/Support/messageFormatter.h"
#include "compiler/compiler/compilation.h"
#include "compiler/compiler/compilerDriver.h"
#include "foundation/path.h"
#include "foundation/ustring.h"

namespace zrk::compiler::testing {

struct RunOutcome {
  std::string listing;  // the folder's name written "<folder>"
  Severity maximalSeverity;
  std::vector<std::string> translatedByTheLastFile;  // file names without folder, lower case
};

// Writes the files of a run: a header and two main files that include it,
// the first one twice; each main file declares and implements a class.
inline void writeSources(const std::filesystem::path& folder, const std::string& prefix) {
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder / (prefix + name), std::ios::binary) << text;
  };
  auto classOf = [&](const std::string& name) {
    return "class " + prefix + name + "\nend class " + prefix + name + "\nimplement " + prefix + name +
           "\nend implement " + prefix + name + "\n";
  };
  write("shared.ph", "interface " + prefix + "shared\nend interface " + prefix + "shared\n");
  write("main.zar",
        "#include @\"" + prefix + "shared.ph\"\n#include @\"" + prefix + "shared.ph\"\n" + classOf("main"));
  write("second.zar", "#include @\"" + prefix + "shared.ph\"\n" + classOf("second"));
}

inline RunOutcome runCompilation(const std::filesystem::path& folder, std::u16string_view options,
                                 const std::vector<std::string>& mainFiles) {
  std::u16string folderName = path::fromHostPath(folder.string());
  Compilation c(folderName);
  auto parsed = std::make_shared<CompilerOptions>(CompilerOptions::newDefault(messageFormatter::getMiniHelp));
  parsed->parse(u"/L:STAT- /LISTINGFILE:" + path::combine(folderName, u"listing.txt") + u" " +
                std::u16string(options));
  c.state.initiate(parsed);
  driver::maybeResetListing(c, *parsed);
  for (const std::string& file : mainFiles) driver::compile1Source(c, path::combine(folderName, fromUtf8(file)));
  driver::close(c);

  RunOutcome outcome;
  std::ifstream in(folder / "listing.txt", std::ios::binary);
  outcome.listing.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::string folderText = toUtf8(folderName);
  for (size_t at = outcome.listing.find(folderText); at != std::string::npos; at = outcome.listing.find(folderText))
    outcome.listing.replace(at, folderText.size(), "<folder>");
  outcome.maximalSeverity = c.messages.getMaximalSeverity();
  for (const auto& file : c.driver.translatedFiles)
      outcome.translatedByTheLastFile.push_back(toUtf8Lossy(path::lowerName(path::fileName(file))));
  return outcome;
}

}  // namespace zrk::compiler::testing
