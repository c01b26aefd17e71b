#include "projectStorage/storage/xmlExtent.h"

namespace storage::xmlExtent {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

size_t skipBlanks(std::string_view bytes, size_t at) {
  while (at < bytes.size() && isBlank(bytes[at])) ++at;
  return at;
}

// The position after the first occurrence of terminator at or after at;
// npos when there is none.
size_t after(std::string_view bytes, size_t at, std::string_view terminator) {
  size_t found = bytes.find(terminator, at);
  return found == std::string_view::npos ? found : found + terminator.size();
}

// The position after the '>' of the tag starting at at, quoted attribute
// values skipped; npos when the tag does not end.
size_t tagEnd(std::string_view bytes, size_t at) {
  for (char quote = 0; at < bytes.size(); ++at) {
    char c = bytes[at];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return at + 1;
    }
  }
  return std::string_view::npos;
}

// Just after the root element that begins at or after at; npos when it is
// not found.
size_t rootEnd(std::string_view bytes, size_t at) {
  size_t depth = 0;
  while ((at = bytes.find('<', at)) != std::string_view::npos) {
    std::string_view rest = bytes.substr(at);
    if (rest.starts_with("<!--")) {
      at = after(bytes, at + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      at = after(bytes, at + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      at = after(bytes, at + 2, "?>");
    } else if (rest.starts_with("<!")) {
      return std::string_view::npos;  // a document type: the reader refuses it
    } else if (rest.starts_with("</")) {
      at = tagEnd(bytes, at);
      if (at == std::string_view::npos || depth == 0) return std::string_view::npos;
      if (--depth == 0) return at;
    } else {
      size_t end = tagEnd(bytes, at);
      if (end == std::string_view::npos) return end;
      bool emptyElement = bytes[end - 2] == '/';
      if (emptyElement && depth == 0) return end;
      if (!emptyElement) ++depth;
      at = end;
    }
    if (at == std::string_view::npos) return at;
  }
  return std::string_view::npos;
}

}  // namespace

extent scan(std::string_view bytes) {
  extent found;
  found.start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  std::string_view text = bytes.substr(found.start);
  size_t body = 0;
  found.declaration = text.starts_with("<?xml") && text.size() > 5 && (isBlank(text[5]) || text[5] == '?');
  if (found.declaration) {
    body = after(text, 5, "?>");
    if (body == std::string_view::npos) {  // broken: the reader says how
      found.end = bytes.size();
      return found;
    }
  }
  body = skipBlanks(text, body);
  found.empty = body == text.size();
  size_t end = rootEnd(text, body);
  found.end = end == std::string_view::npos ? bytes.size() : found.start + end;
  return found;
}

}  // namespace storage::xmlExtent
