#include "foundation/path.h"

#include <vector>

#include "foundation/ustring.h"
#include "platform/charClass.h"

namespace zrk::path {

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

std::string hostPath(std::u16string_view name) {
  std::u16string text(name);
  for (auto& c : text)
    if (c == u'\\') c = u'/';
  return toUtf8(text);
}

std::u16string fromHostPath(std::string_view hostName) {
  std::u16string text = fromUtf8Lossy(hostName);
  for (auto& c : text)
    if (c == u'/') c = u'\\';
  return text;
}

namespace {
size_t lastSeparator(std::u16string_view name) {
  for (size_t i = name.size(); i-- > 0;)
    if (isSeparator(name[i])) return i;
  return std::u16string_view::npos;
}
}  // namespace

std::u16string_view fileName(std::u16string_view name) {
  size_t s = lastSeparator(name);
  return s == std::u16string_view::npos ? name : name.substr(s + 1);
}

std::u16string_view directory(std::u16string_view name) {
  size_t s = lastSeparator(name);
  if (s == std::u16string_view::npos) return {};
  return s == 0 ? name.substr(0, 1) : name.substr(0, s);
}

std::u16string_view extension(std::u16string_view name) {
  std::u16string_view file = fileName(name);
  size_t dot = file.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string_view{} : file.substr(dot);
}

std::u16string replaceExtension(std::u16string_view name, std::u16string_view newExtension) {
  std::u16string out(name.substr(0, name.size() - extension(name).size()));
  if (!newExtension.empty()) {
    if (newExtension.front() != u'.') out += u'.';
    out += newExtension;
  }
  return out;
}

bool isAbsolute(std::u16string_view name) {
  if (!name.empty() && isSeparator(name[0])) return true;
  return name.size() >= 2 && name[1] == u':' && platform::isAlpha(name[0]);
}

std::u16string combine(std::u16string_view dir, std::u16string_view name) {
  if (dir.empty() || isAbsolute(name)) return std::u16string(name);
  std::u16string out(dir);
  if (!isSeparator(out.back())) out += separator;
  out += name;
  return out;
}

std::u16string normalize(std::u16string_view name) {
  std::u16string prefix;
  size_t i = 0;
  if (name.size() >= 2 && name[1] == u':') prefix = std::u16string(name.substr(0, 2)), i = 2;
  bool rooted = i < name.size() && isSeparator(name[i]);
  if (rooted) {
    prefix += separator;
    if (i == 0 && name.size() > 1 && isSeparator(name[1])) prefix += separator;  // "\\server"
  }
  std::vector<std::u16string_view> parts;
  while (i < name.size()) {
    while (i < name.size() && isSeparator(name[i])) ++i;
    size_t start = i;
    while (i < name.size() && !isSeparator(name[i])) ++i;
    std::u16string_view part = name.substr(start, i - start);
    if (part.empty() || part == u".") continue;
    if (part == u".." && !parts.empty() && parts.back() != u"..") {
      parts.pop_back();
    } else if (part == u".." && rooted) {
      continue;  // nothing above the root
    } else {
      parts.push_back(part);
    }
  }
  std::u16string out = prefix;
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k) out += separator;
    out += parts[k];
  }
  return out;
}

bool equalNames(std::u16string_view a, std::u16string_view b) { return platform::compareNoCase(a, b) == 0; }

std::u16string lowerName(std::u16string_view name) { return platform::toLower(name); }

}  // namespace zrk::path
