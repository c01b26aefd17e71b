#include "foundation/tix/termWriter.h"

#include "foundation/tix/tixError.h"

#include <charconv>
#include <cstdio>

namespace zrk::tix {

namespace {

void ascii(std::u16string& out, std::string_view text) { out.append(text.begin(), text.end()); }

void quotedText(std::u16string& out, const std::u16string& text, char16_t quote) {
  out.push_back(quote);
  for (char16_t c : text) {
    switch (c) {
      case u'\n': out += u"\\n"; break;
      case u'\t': out += u"\\t"; break;
      case u'\r': out += u"\\r"; break;
      case u'\0': out += u"\\0"; break;
      case u'\\': out += u"\\\\"; break;
      default:
        if (c == quote) out.push_back(u'\\');
        out.push_back(c);
    }
  }
  out.push_back(quote);
}

void atomic(std::u16string& out, const termBase& t, writeMode mode) {
  switch (t.kind()) {
    case termKind::var: out += t.name(); break;
    case termKind::atom: out += t.name(); break;
    case termKind::int_:
    case termKind::int64: ascii(out, std::to_string(t.integer())); break;
    case termKind::real: {
      char buffer[64];
      auto end = std::to_chars(buffer, buffer + sizeof buffer, t.realValue()).ptr;
      std::string_view digits(buffer, end - buffer);
      ascii(out, digits);
      if (digits.find_first_of(".ena") == std::string_view::npos) out += u".0";
      break;
    }
    case termKind::char_:
      if (mode == writeMode::quoted)
        quotedText(out, std::u16string(1, static_cast<char16_t>(t.integer())), u'\'');
      else
        out.push_back(static_cast<char16_t>(t.integer()));
      break;
    case termKind::str:
      if (mode == writeMode::quoted)
        quotedText(out, t.text(), u'"');
      else
        out += t.text();
      break;
    case termKind::pointer: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "0x%08llX", static_cast<unsigned long long>(t.integer()));
      ascii(out, buffer);
      break;
    }
    case termKind::object: out += u"<object>"; break;
    case termKind::nill: out += u"[]"; break;
    case termKind::cmp:
    case termKind::list: break;
  }
}

void writeAt(std::u16string& out, const term& t, writeMode mode, unsigned depth) {
  if (depth > maxNesting) throw runError(u"Terms nest too deeply", u"");
  // Last arguments and list tails loop; what closes them is written at the
  // end.
  std::u16string closers;
  term current = derefTerm(t);
  for (;;) {
    if (current->kind() == termKind::cmp) {
      out += current->name();
      out.push_back(u'(');
      const auto& args = current->args();
      for (size_t i = 0; i + 1 < args.size(); ++i) {
        writeAt(out, args[i], mode, depth + 1);
        out.push_back(u',');
      }
      closers.push_back(u')');
      current = derefTerm(args.back());
    } else if (current->kind() == termKind::list) {
      out.push_back(u'[');
      closers.push_back(u']');
      for (;;) {
        writeAt(out, current->head(), mode, depth + 1);
        term rest = derefTerm(current->tail());
        if (rest->kind() != termKind::list) {
          current = rest;
          break;
        }
        out.push_back(u',');
        current = rest;
      }
      if (current->kind() == termKind::nill) break;
      out.push_back(u'|');
    } else {
      atomic(out, *current, mode);
      break;
    }
  }
  out.append(closers.rbegin(), closers.rend());
}

}  // namespace

std::u16string writeTerm(const term& t, writeMode mode) {
  std::u16string out;
  writeAt(out, t, mode, 0);
  return out;
}

}  // namespace zrk::tix
