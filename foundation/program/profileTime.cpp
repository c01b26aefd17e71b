#include "foundation/program/profileTime.h"

#include <chrono>

#include "foundation/ustring.h"

namespace zrk::program {
namespace {

std::u16string milliseconds(double seconds) {
  return fromUtf8Lossy(std::to_string(static_cast<uint64_t>(seconds * 1000)));
}

}  // namespace

double profileTime::steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void profileTime::init() {
  centres_.clear();
  open_.clear();
}

size_t profileTime::centreOf(std::u16string_view name) {
  for (size_t i = 0; i < centres_.size(); ++i)
    if (centres_[i].name == name) return i;
  centres_.push_back({costName(name)});
  return centres_.size() - 1;
}

void profileTime::start_pr(std::u16string_view name) { open_.push_back({centreOf(name), now_()}); }

void profileTime::stop_pr(std::u16string_view name) {
  size_t depth = open_.size();
  while (depth > 0 && centres_[open_[depth - 1].centre].name != name) --depth;
  if (depth == 0) return;
  double at = now_();
  while (open_.size() >= depth) {
    open m = open_.back();
    open_.pop_back();
    double elapsed = at - m.started;
    centre& c = centres_[m.centre];
    ++c.calls;
    c.total += elapsed;
    c.net += elapsed - m.inner;
    if (!open_.empty()) open_.back().inner += elapsed;
  }
}

std::vector<std::u16string> profileTime::getLines(std::u16string_view prefix) const {
  std::vector<std::u16string> lines{u"Cost\tCallsN\tAccTime\tTotalTime"};
  for (const centre& c : centres_)
    if (c.name.starts_with(prefix))
      lines.push_back(c.name + u"\t" + fromUtf8Lossy(std::to_string(c.calls)) + u"\t" + milliseconds(c.net) + u"\t" +
                      milliseconds(c.total));
  return lines;
}

void profileTime::printAndReset(outputStream& stream) {
  for (const auto& line : getLines()) {
    stream.write(line);
    stream.nl();
  }
  init();
}

}  // namespace zrk::program
