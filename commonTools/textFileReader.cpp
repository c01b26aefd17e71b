#include "commonTools/textFileReader.h"

#include "foundation/exception.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/wholeFile.h"

namespace zrk::compiler {
namespace {

std::u16string decode(const std::string& bytes) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
    bool little = byte(0) == 0xFF;
    std::u16string text((bytes.size() - 2) / 2, u'\0');
    for (size_t i = 2, k = 0; k < text.size(); i += 2, ++k)
      text[k] = little ? char16_t(byte(i) | byte(i + 1) << 8) : char16_t(byte(i) << 8 | byte(i + 1));
    return text;
  }
  size_t start = bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF ? 3 : 0;
  return fromUtf8Lossy(std::string_view(bytes).substr(start));
}

}  // namespace

std::u16string readTextFile(std::u16string_view name) {
  platform::WholeFile file = platform::readWholeFile(path::hostPath(name), platform::largestTextFile);
  if (file.error != 0)
    throw Exception(u"zrk::textFile::readFailed", platform::wholeFileErrorText(file.error))
        .with(extraName::fileName, name);
  std::u16string text = decode(file.bytes);
  // Line ends are made single in place: the text only shrinks.
  size_t to = text.find(u'\r');
  if (to == std::u16string::npos) return text;
  for (size_t from = to; from < text.size(); ++from) {
    if (text[from] == u'\r' && from + 1 < text.size() && text[from + 1] == u'\n') continue;
    text[to++] = text[from];
  }
  text.resize(to);
  return text;
}

}  // namespace zrk::compiler
