// The capstone-based counterpart of the opcodelens program, for timing the
// two side by side: disassembles a file of raw code linearly and prints one
// line per instruction, mnemonic padded to 12 and operands, as opcodelens
// prints them; a byte capstone cannot decode prints "???".
//
//   capstoneLines [--x64] FILE
#include <capstone/capstone.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  bool x64 = argc == 3 && std::string_view(argv[1]) == "--x64";
  if (argc != 2 + (x64 ? 1 : 0)) {
    std::fprintf(stderr, "usage: capstoneLines [--x64] FILE\n");
    return 2;
  }
  std::ifstream in(argv[argc - 1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "capstoneLines: cannot open '%s'\n", argv[argc - 1]);
    return 2;
  }
  std::vector<uint8_t> code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  csh handle;
  if (cs_open(CS_ARCH_X86, x64 ? CS_MODE_64 : CS_MODE_32, &handle) != CS_ERR_OK) return 2;
  cs_insn* insn = cs_malloc(handle);
  const uint8_t* bytes = code.data();
  size_t size = code.size();
  uint64_t address = 0;
  while (size > 0) {
    if (cs_disasm_iter(handle, &bytes, &size, &address, insn)) {
      std::printf("%-12s %s\n", insn->mnemonic, insn->op_str);
    } else {
      std::puts("???");
      ++bytes;
      --size;
      ++address;
    }
  }
  cs_free(insn, 1);
  cs_close(&handle);
  return 0;
}
