#include "compiler/compiler/timeProfile.h"

#include <algorithm>

#include "foundation/format.h"

namespace zrk::compiler {

void TimeProfile::record(std::u16string_view centre, double seconds) {
  if (!running_) return;
  Centre& c = centres_[std::u16string(centre)];
  c.shortest = c.calls == 0 ? seconds : std::min(c.shortest, seconds);
  c.longest = std::max(c.longest, seconds);
  c.total += seconds;
  ++c.calls;
}

void TimeProfile::printAndReset(TextOutput& stream) {
  for (const auto& [name, c] : centres_)
    stream.write(zrk::format(u"%s: %d calls, %.3f sec total, %.3f sec average, %.3f sec shortest, %.3f sec longest\n",
                             name, c.calls, c.total, c.total / c.calls, c.shortest, c.longest));
  centres_.clear();
}

void TimeProfile::printToCsvAndReset(TextOutput& stream, std::u16string_view prefix) {
  for (const auto& [name, c] : centres_)
    stream.write(zrk::format(u"%s;%s;%d;%f;%f;%f;%f\n", prefix, name, c.calls, c.total, c.total / c.calls, c.shortest,
                             c.longest));
  centres_.clear();
}

}  // namespace zrk::compiler
