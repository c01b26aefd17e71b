// opcodelens: disassembles a file or a string of hex bytes through the
// library's export, printing each line exactly as the export returns it, in
// UTF-8, one line per instruction.
//
//   opcodelens [-a] [-b] [--x64] [--origin HEX] (--hex "55 8b ec" | FILE)
//
// -a shows the address column, -b the bytes column, --x64 decodes x64 code,
// --origin gives the address of the first byte (default 0). The memory the
// export may read for names is the input itself, placed at the origin.
// Exit code 0, or 2 for a usage error or a file that cannot be read (missing,
// not a regular file, larger than 256 MiB, a read error).
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "disassembler/exportTable.h"
#include "disassembler/imageMemory.h"
#include "disassembler/opcodeLens.h"
#include "disassembler/tool/hexInput.h"
#include "foundation/ustring.h"
#include "platform/wholeFile.h"

namespace {

using namespace zrk::opcodeLens;

using GetAssemblerCommand = decltype(&debug_GetAssemblerCommand);

// The largest file disassembled: a whole executable's code, with room to
// spare; the printed text is some fifty times larger.
constexpr uint64_t largestInput = uint64_t{256} << 20;

// The input as the debuggee's memory, for the export's name lookups.
std::span<const uint8_t> image;
uint64_t origin = 0;

zrk::boolean ZRK_STDCALL readInput(int64_t address, void* buffer, int32_t size) {
  return readImage(image, origin, address, buffer, size) ? zrk::boolean::True : zrk::boolean::False;
}

const char16_t* ZRK_STDCALL noName(int64_t) { return nullptr; }

int usage(const char* message) {
  std::fprintf(stderr, "opcodelens: %s\nusage: opcodelens [-a] [-b] [--x64] [--origin HEX] (--hex BYTES | FILE)\n",
               message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  dbg_Disasm_Flags flags = 0;
  std::string hexText;
  bool haveHex = false;
  std::string fileName;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-a") {
      flags |= addressColumnFlag;
    } else if (arg == "-b") {
      flags |= bytesColumnFlag;
    } else if (arg == "--x64") {
      flags |= longModeFlag;
    } else if (arg == "--origin" && i + 1 < argc) {
      auto value = parseHexNumber(argv[++i]);
      if (!value) return usage("the origin must be a hex number");
      origin = *value;
    } else if (arg == "--hex" && i + 1 < argc) {
      hexText = argv[++i];
      haveHex = true;
    } else if (!arg.empty() && arg[0] != '-' && fileName.empty()) {
      fileName = arg;
    } else {
      return usage("unknown or incomplete option");
    }
  }
  if (haveHex == !fileName.empty()) return usage("give either --hex or one file");

  std::vector<uint8_t> bytes;
  if (haveHex) {
    auto parsed = parseHexBytes(hexText);
    if (!parsed) return usage("the bytes must be pairs of hex digits");
    bytes = std::move(*parsed);
  } else {
    zrk::platform::WholeFile file = zrk::platform::readWholeFile(fileName, largestInput);
    if (file.error != 0) {
      std::fprintf(stderr, "opcodelens: cannot read '%s': %s\n", fileName.c_str(),
                   zrk::toUtf8Lossy(zrk::platform::wholeFileErrorText(file.error)).c_str());
      return 2;
    }
    bytes.assign(file.bytes.begin(), file.bytes.end());
  }
  image = bytes;

  auto getAssemblerCommand =
      reinterpret_cast<GetAssemblerCommand>(opcodeLens_findExport(getAssemblerCommandLinkName));
  if (getAssemblerCommand == nullptr) {
    std::fprintf(stderr, "opcodelens: the library has no export '%s'\n", getAssemblerCommandLinkName);
    return 2;
  }

  // The export reads a fixed window; past the end of the input it sees zero
  // bytes, which an instruction cut off by the end shows in its byte column.
  size_t offset = 0;
  while (offset < bytes.size()) {
    uint8_t window[instructionWindow] = {};
    std::memcpy(window, bytes.data() + offset, std::min(bytes.size() - offset, sizeof window));
    uint64_t address = origin + offset;
    char16_t* line = nullptr;
    int64_t next = 0;
    getAssemblerCommand(readInput, noName, static_cast<int64_t>(address), flags, window, &line, &next);
    std::string text = zrk::toUtf8Lossy(line);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    offset += static_cast<size_t>(static_cast<uint64_t>(next) - address);
  }
  return 0;
}
