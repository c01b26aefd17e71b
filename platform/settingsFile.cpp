#include "platform/settingsFile.h"

#include <cstdlib>

#include "foundation/ustring.h"

namespace zrk::platform::settingsFile {
namespace {

std::string escape(std::u16string_view text) {
  std::string out;
  for (char c : toUtf8Lossy(text)) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\0': out += "\\0"; break;
      case '=': out += "\\="; break;
      case ']': out += "\\]"; break;
      default: out += c;
    }
  }
  return out;
}

// Undoes escape() from text[i] on; stops at an unescaped stop character.
std::u16string unescape(std::string_view text, size_t& i, char stop) {
  std::string out;
  for (; i < text.size() && text[i] != stop; ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char next = text[++i];
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == '0' ? '\0' : next;
    } else {
      out += text[i];
    }
  }
  return fromUtf8Lossy(out);
}

std::string escapeName(std::u16string_view name) {
  if (name.empty()) return "@";
  if (name == u"@") return "\\@";
  return escape(name);
}

std::vector<std::u16string> splitMulti(std::u16string_view joined) {
  std::vector<std::u16string> parts;
  if (joined.empty()) return parts;
  size_t start = 0;
  for (size_t k = 0; k <= joined.size(); ++k) {
    if (k == joined.size() || joined[k] == u'\0') {
      parts.emplace_back(joined.substr(start, k - start));
      start = k + 1;
    }
  }
  return parts;
}

void parseLine(Document& doc, std::string_view line) {
  if (line.empty()) return;
  size_t i = 0;
  if (line[0] == '[') {
    ++i;
    doc.push_back({unescape(line, i, ']'), {}});
    return;
  }
  if (doc.empty()) return;
  std::u16string name = unescape(line, i, '=');
  if (line.substr(0, i) == "@") name.clear();
  if (i >= line.size()) return;
  std::string_view rest = line.substr(i + 1);
  size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return;
  std::string_view type = rest.substr(0, colon);
  size_t at = colon + 1;
  if (type == "sz") {
    doc.back().values.push_back({name, unescape(rest, at, '\n')});
  } else if (type == "dword") {
    doc.back().values.push_back(
        {name, static_cast<uint32_t>(std::strtoul(std::string(rest.substr(at)).c_str(), nullptr, 10))});
  } else if (type == "multi") {
    doc.back().values.push_back({name, splitMulti(unescape(rest, at, '\n'))});
  }
}

}  // namespace

Document parse(std::string_view text) {
  Document doc;
  while (!text.empty()) {
    size_t end = text.find('\n');
    parseLine(doc, text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return doc;
}

std::string serialize(const Document& doc) {
  std::string out;
  for (const Key& key : doc) {
    out += '[' + escape(key.name) + "]\n";
    for (const Value& v : key.values) {
      out += escapeName(v.name) + '=';
      if (auto* s = std::get_if<std::u16string>(&v.value)) {
        out += "sz:" + escape(*s);
      } else if (auto* d = std::get_if<uint32_t>(&v.value)) {
        out += "dword:" + std::to_string(*d);
      } else {
        const auto& parts = std::get<std::vector<std::u16string>>(v.value);
        std::u16string joined;
        for (size_t k = 0; k < parts.size(); ++k) {
          if (k > 0) joined += u'\0';
          joined += parts[k];
        }
        out += "multi:" + escape(joined);
      }
      out += '\n';
    }
  }
  return out;
}

}  // namespace zrk::platform::settingsFile
