// zrkParseFile: parses one source file and prints its syntax tree and the
// error reports, for tests and for checking grammar changes.
//
//   zrkParseFile [--cursors] [--comments] file.zar
//
// Output: one line per error report "code line:column message [extra]",
// then "lines N", then the tree on one line. Exit code 0 without reports,
// 1 with reports, 2 when the file cannot be read (missing, not a regular
// file, larger than 256 MiB, a read error).
#include <cstdio>
#include <string>

#include "compiler/parser/yTreeDump.h"
#include "compiler/parser/zrkParser.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/wholeFile.h"

int main(int argc, char** argv) {
  zrk::yTree::DumpOptions options;
  bool comments = false;
  std::string fileName;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--cursors") options.cursors = true;
    else if (a == "--comments") comments = true;
    else fileName = a;
  }
  if (fileName.empty()) {
    std::fprintf(stderr, "usage: zrkParseFile [--cursors] [--comments] file.zar\n");
    return 2;
  }
  zrk::platform::WholeFile file = zrk::platform::readWholeFile(fileName, zrk::platform::largestTextFile);
  if (file.error != 0) {
    std::fprintf(stderr, "cannot read %s: %s\n", fileName.c_str(),
                 zrk::toUtf8Lossy(zrk::platform::wholeFileErrorText(file.error)).c_str());
    return 2;
  }
  std::u16string text = zrk::fromUtf8Lossy(file.bytes);
  // The UTF-8 bytes are not read again: the parse's peak holds the text once.
  std::string().swap(file.bytes);
  int reports = 0;
  auto onError = [&](uint32_t code, zrk::yTree::cursor* at, std::u16string_view message,
                     std::u16string_view extra) {
    ++reports;
    std::printf("%u %u:%u %s", code, zrk::syntax::lineOf(at->start()), zrk::syntax::columnOf(at->start()),
                zrk::toUtf8Lossy(message).c_str());
    if (!extra.empty()) std::printf(" [%s]", zrk::toUtf8Lossy(extra).c_str());
    std::printf("\n");
  };
  uint32_t lines = 0;
  auto parser = zrk::zrkParserDll::_getZrkParser();
  auto name = zrk::path::fromHostPath(fileName);
  auto tree = parser->_parse(name, name, text, onError, comments, lines);
  std::printf("lines %u\n", lines);
  zrk::yTree::dump(
      tree.root, [](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), stdout); }, options);
  std::printf("\n");
  return reports ? 1 : 0;
}
