// A tree's dump with the printer's normalisations applied, so that the
// tree of a source and the tree of its print compare equal (the parser
// keeps integral literals in one letter case itself): finally(G, F) as a try block with a
// finally part, trap(G, E, H) as a try block with one catch part, and
// findall(X, G, L) as L = [ X || G ], and no flow pattern where the only
// one is all input.
#pragma once

#include <string>
#include <vector>

namespace zrk::testing {

// The dump read as nested items: a head and, after "(" or "[", items
// separated by ", " up to the closing bracket.
struct dumpItem {
  std::string head;
  char open = 0;
  std::vector<dumpItem> items;
};

inline dumpItem readItem(const std::string& s, size_t& i) {
  dumpItem item;
  while (i < s.size() && s[i] != '(' && s[i] != '[' && s[i] != ',' && s[i] != ')' && s[i] != ']') {
    if (s[i] == '"' || s[i] == '\'') {  // quoted texts hold any character
      char q = s[i];
      item.head += s[i++];
      while (i < s.size() && s[i] != q) item.head += s[i++];
    }
    if (i < s.size()) item.head += s[i++];
  }
  if (i < s.size() && (s[i] == '(' || s[i] == '[')) {
    item.open = s[i++];
    char close = item.open == '(' ? ')' : ']';
    while (i < s.size() && s[i] != close) {
      item.items.push_back(readItem(s, i));
      if (i < s.size() && s[i] == ',') i += 2;
    }
    ++i;
  }
  return item;
}

inline std::string writeItem(const dumpItem& item) {
  std::string out = item.head;
  if (!item.open) return out;
  out += item.open;
  for (size_t k = 0; k < item.items.size(); ++k) out += (k ? ", " : "") + writeItem(item.items[k]);
  out += item.open == '(' ? ')' : ']';
  return out;
}

inline dumpItem make(std::string head, char open, std::vector<dumpItem> items) {
  return {std::move(head), open, std::move(items)};
}

inline bool isCall(const dumpItem& t, const char* name, size_t arity) {
  return t.head == "termApplication" && t.items.size() == 2 &&
         writeItem(t.items[0]) == std::string("namedTerm(yName(#") + name + ", \"" + name + "\"))" &&
         t.items[1].items.size() == arity;
}

inline void normalise(dumpItem& t) {
  for (dumpItem& x : t.items) normalise(x);
  if (t.head == "yPredicateProperty" && t.items.size() == 4 && t.items[1].items.size() == 1 &&
      t.items[1].items[0].head == "flowPattern") {
    bool allInput = true;
    for (const dumpItem& f : t.items[1].items[0].items[0].items) allInput = allInput && writeItem(f) == "simple(\"i\")";
    if (allInput) t.items[1].items.clear();
  } else if (t.head == "finallyTerm" && t.items.size() == 2) {
    t = make("tryCatchTerm", '(', {t.items[0], make("", '[', {make("finallyHandler", '(', {t.items[1]})})});
  } else if (isCall(t, "trap", 3)) {
    auto& a = t.items[1].items;
    t = make("tryCatchTerm", '(', {a[0], make("", '[', {make("catchHandler", '(', {a[1], a[2]})})});
  } else if (isCall(t, "findall", 3)) {
    auto a = t.items[1].items;
    dumpItem comprehension = make("termApplication", '(', {make("namedTerm", '(', {make("yName", '(', {{"#findall$2"}, {"\"findall$2\""}})}),
                                                             make("", '[', {a[0], a[1]})});
    t = make("termApplication", '(', {make("namedTerm", '(', {make("yName", '(', {{"#="}, {"\"=\""}})}),
                                      make("", '[', {a[2], comprehension})});
  }
}

inline std::string normalForm(const std::string& dump) {
  size_t i = 0;
  dumpItem tree = readItem(dump, i);
  normalise(tree);
  return writeItem(tree);
}

}  // namespace zrk::testing
