#include "commonTools/HistoryRecorder/programPoint.h"

#include <vector>

#include "foundation/ustring.h"

namespace zrk {
namespace {

// The qualified name: the text before the parameter list's "(" (the first
// one outside template brackets), from the last blank outside brackets on.
std::string_view qualifiedName(std::string_view name) {
  int depth = 0;
  size_t open = name.size();
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') ++depth;
    if (c == '>' && depth > 0) --depth;
    if (c == '(' && depth == 0) {
      open = i;
      break;
    }
  }
  std::string_view head = name.substr(0, open);
  depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < head.size(); ++i) {
    char c = head[i];
    if (c == '<') ++depth;
    if (c == '>' && depth > 0) --depth;
    if (c == ' ' && depth == 0) start = i + 1;
  }
  return head.substr(start);
}

}  // namespace

void splitFunctionName(std::string_view functionName, std::u16string& className, std::u16string& predicateName) {
  std::string_view name = qualifiedName(functionName);
  std::vector<std::string_view> parts;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') ++depth;
    if (c == '>' && depth > 0) --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      parts.push_back(name.substr(start, i - start));
      start = i + 2;
      ++i;
    }
  }
  parts.push_back(name.substr(start));
  if (parts.size() > 1 && parts.front() == "zrk") parts.erase(parts.begin());
  predicateName = fromUtf8Lossy(parts.back());
  className.clear();
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (i > 0) className += u'\\';
    // A class template is named without its arguments, as one class.
    className += fromUtf8Lossy(parts[i].substr(0, parts[i].find('<')));
  }
}

programPoint programPoint::of(const std::source_location& where) {
  programPoint point;
  splitFunctionName(where.function_name(), point.className, point.predicateName);
  point.file = where.file_name();
  point.line = where.line();
  point.column = where.column();
  return point;
}

}  // namespace zrk
