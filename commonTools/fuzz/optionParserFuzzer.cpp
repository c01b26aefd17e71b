// libFuzzer target: the compiler's option parser over a command line and
// one option file. The input is the command line (UTF-8), then, after a
// 0xFF byte (which UTF-8 never holds), the bytes of the option file
// "o.opt" in a scratch folder that is the working folder, so that "@o.opt"
// on the command line or in the file itself (recursion) reaches it. Bad
// options are reported through the callbacks; the parse must end without
// an exception, a crash, a hang or a sanitizer report.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "commonTools/compilerOptions.h"
#include "foundation/ustring.h"

namespace {

std::filesystem::path scratchFolder() {
  return std::filesystem::temp_directory_path() / ("zrkOptionParserFuzzer-" + std::to_string(::getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::create_directories(scratchFolder());
  std::filesystem::current_path(scratchFolder());
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zrk::compiler;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\xFF');
  std::string_view commandLine = input.substr(0, split);
  if (split != std::string_view::npos) {
    std::ofstream("o.opt", std::ios::binary | std::ios::trunc) << input.substr(split + 1);
  } else {
    std::filesystem::remove("o.opt");
  }
  // Reports go to callbacks that look at every text they are given.
  size_t reported = 0;
  CompilerOptions options = CompilerOptions::initCallBack(
      [] { return std::u16string(u"help"); },
      [&](const std::optional<zrk::syntax::shortCursor>&, std::u16string_view text) { reported += text.size(); },
      [&](const std::optional<zrk::syntax::shortCursor>&, std::u16string_view value, std::u16string_view keyword,
          bool) { reported += value.size() + keyword.size(); });
  options.parse(zrk::fromUtf8Lossy(commandLine));
  return 0;
}
