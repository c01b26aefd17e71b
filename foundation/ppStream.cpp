#include "foundation/ppStream.h"

#include <limits>

namespace zrk {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

size_t withoutTrailingBlanks(const std::u16string& s) {
  size_t end = s.size();
  while (end > 0 && isBlank(s[end - 1])) --end;
  return end;
}

}  // namespace

ppStream::ppStream(Sink sink) : sink_(std::move(sink)) {}

void ppStream::indentString(std::u16string_view text) { indentString_ = std::u16string(text); }

void ppStream::start_explicit(kind k, bool indent) {
  tokens_.push_back({tokenKind::begin, k, indent, false, 0, 0, 0});
  ++openScopes_;
}

void ppStream::stop() {
  if (openScopes_ == 0) return;
  tokens_.push_back({tokenKind::end, kind::all, false, false, 0, 0, 0});
  if (--openScopes_ == 0) layOut();
}

void ppStream::write(std::u16string_view text) {
  while (!text.empty()) {
    size_t lf = text.find(u'\n');
    std::u16string_view piece = text.substr(0, lf);
    if (!piece.empty()) {
      if (openScopes_ == 0) {
        put(piece);
      } else {
        tokens_.push_back({tokenKind::text, kind::all, false, false, static_cast<uint32_t>(text_.size()),
                           static_cast<uint32_t>(piece.size()), 0});
        text_ += piece;
      }
    }
    if (lf == std::u16string_view::npos) break;
    nl();
    text.remove_prefix(lf + 1);
  }
}

void ppStream::nl() {
  if (openScopes_ == 0)
    breakLine(0);
  else
    tokens_.push_back({tokenKind::brk, kind::all, false, false, 0, 0, 0});
}

void ppStream::flush() {
  if (openScopes_ != 0) return;
  size_t end = withoutTrailingBlanks(line_);
  if (end > flushed_) {
    sink_(std::u16string_view(line_).substr(flushed_, end - flushed_));
    flushed_ = end;
    lineEndsInRow_ = 0;
  }
}

void ppStream::close() {
  while (openScopes_ > 0) stop();
  flush();
}

// Two passes over the held tokens. The first gives every scope its flat
// width and every break point the flat width up to the next break point of
// its scope or the scope's end (a stack of the open scopes and their last
// break point), and marks the scopes that must break. The second lays the
// text out with those widths.
void ppStream::layOut() {
  constexpr int64_t infinite = std::numeric_limits<int64_t>::max() / 4;
  std::vector<uint32_t> scopes;       // open begin tokens
  std::vector<int64_t> lastBreak;     // per open scope: its pending break point, or -1
  int64_t total = 0;
  for (uint32_t i = 0; i < tokens_.size(); ++i) {
    token& t = tokens_[i];
    switch (t.tk) {
      case tokenKind::begin:
        t.size = -total;
        scopes.push_back(i);
        lastBreak.push_back(-1);
        break;
      case tokenKind::text:
        total += t.length;
        break;
      case tokenKind::brk: {
        if (lastBreak.back() >= 0) tokens_[lastBreak.back()].size += total;
        t.size = -total;
        lastBreak.back() = i;
        token& scope = tokens_[scopes.back()];
        if (scope.k == kind::all) scope.forced = true;
        break;
      }
      case tokenKind::end: {
        if (lastBreak.back() >= 0) tokens_[lastBreak.back()].size += total;
        token& scope = tokens_[scopes.back()];
        scope.size += total;
        if (scope.forced) scope.size = infinite;
        scopes.pop_back();
        lastBreak.pop_back();
        if (scope.forced && !scopes.empty()) tokens_[scopes.back()].forced = true;
        break;
      }
    }
  }

  struct open {
    kind k;
    bool broken;
    uint32_t depth;
  };
  std::vector<open> stack;
  for (const token& t : tokens_) {
    switch (t.tk) {
      case tokenKind::begin: {
        uint32_t depth = (stack.empty() ? 0 : stack.back().depth) + (t.indent ? 1 : 0);
        bool broken = t.k == kind::all ||
                      (t.k == kind::allOrNone && (t.forced || column_ + t.size > maxLineLength_));
        stack.push_back({t.k, broken, depth});
        break;
      }
      case tokenKind::end:
        stack.pop_back();
        break;
      case tokenKind::text:
        put(std::u16string_view(text_).substr(t.offset, t.length));
        break;
      case tokenKind::brk: {
        const open& s = stack.back();
        bool lineHasText = withoutTrailingBlanks(line_) > 0;
        bool breaks = s.k == kind::byNeed ? lineHasText && column_ + t.size > maxLineLength_ : s.broken;
        if (breaks) breakLine(s.depth);
        break;
      }
    }
  }
  tokens_.clear();
  text_.clear();
}

void ppStream::breakLine(uint32_t depth) {
  emitLine();
  for (uint32_t i = 0; i < depth; ++i) line_ += indentString_;
  column_ = static_cast<uint32_t>(line_.size());
}

void ppStream::emitLine() {
  size_t end = withoutTrailingBlanks(line_);
  if (end > 0) {
    std::u16string out = line_.substr(flushed_, end - flushed_);
    out += u'\n';
    sink_(out);
    lineEndsInRow_ = 1;
  } else if (lineEndsInRow_ < 2) {
    sink_(u"\n");
    ++lineEndsInRow_;
  }
  line_.clear();
  flushed_ = 0;
  column_ = 0;
}

void ppStream::put(std::u16string_view text) {
  line_ += text;
  column_ += static_cast<uint32_t>(text.size());
}

}  // namespace zrk
