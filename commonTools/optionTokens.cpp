#include "commonTools/optionTokens.h"

namespace zrk::compiler {
namespace {
bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
}  // namespace

std::optional<OptionParameter> OptionTokens::next() {
  for (;;) {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    if (pos_ == text_.size()) return std::nullopt;
    char16_t first = text_[pos_++];
    if (first == u'#') {
      size_t lineEnd = text_.find(u'\n', pos_);
      if (lineEnd == std::u16string_view::npos) return std::nullopt;
      pos_ = lineEnd + 1;
      continue;
    }
    OptionParameter p{FirstSymbolKind::arg, {}};
    if (first == u'/' || first == u'-')
      p.kind = FirstSymbolKind::options;
    else if (first == u'@')
      p.kind = FirstSymbolKind::redirection;
    else
      p.text += first;
    if (pos_ == text_.size()) {
      // A kind character alone at the very end is no option: an empty
      // source-file text, which is skipped below.
      p.kind = FirstSymbolKind::arg;
    } else {
      bool quoteOpen = first == u'"';
      while (pos_ < text_.size()) {
        char16_t c = text_[pos_++];
        if (c == u'\n') break;
        if (c == u' ' && !quoteOpen) break;
        if (c == u'"') quoteOpen = !quoteOpen;
        p.text += c;
      }
    }
    if (!p.text.empty()) return p;
  }
}

}  // namespace zrk::compiler
