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
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      text += little ? char16_t(byte(i) | byte(i + 1) << 8) : char16_t(byte(i) << 8 | byte(i + 1));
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
  const std::string& bytes = file.bytes;
  std::u16string text = decode(bytes);
  std::u16string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    result += text[i];
  }
  return result;
}

}  // namespace zrk::compiler
