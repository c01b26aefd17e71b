#include <atomic>
#include <vector>

#include "ide/components/date/calendar.h"
#include "ide/components/date/holidays.h"
#include "ide/components/date/settingsSnapshot.h"

namespace zrk::dt {
namespace {

struct Holiday {
  std::u16string first;
  std::u16string second;
  dateDescription rule;
};

// The register as a snapshot that never changes once published: readers
// walk the one they loaded while addHoliday publishes a longer copy. The
// copy shares the entries, so an addition costs one pointer per entry.
using Register = std::vector<std::shared_ptr<const Holiday>>;

std::atomic<std::shared_ptr<const Register>>& published() {
  static std::atomic<std::shared_ptr<const Register>> current{std::make_shared<const Register>()};
  return current;
}

}  // namespace

void addHoliday(std::u16string_view first, std::u16string_view second, dateDescription rule) {
  auto holiday = std::make_shared<const Holiday>(Holiday{std::u16string(first), std::u16string(second), std::move(rule)});
  std::lock_guard lock(criticalSection());
  auto next = std::make_shared<Register>(*published().load());
  next->push_back(std::move(holiday));
  published().store(std::move(next));
}

void holiday_nd(int32_t year, const holidayVisitor& each) {
  std::shared_ptr<const Register> holidays = published().load();
  for (const auto& holiday : *holidays)
    if (!each(holiday->first, holiday->second, _dateInYear(year, holiday->rule))) return;
}

std::optional<std::pair<std::u16string, std::u16string>> isHoliday(dateOffset day) {
  std::optional<std::pair<std::u16string, std::u16string>> found;
  holiday_nd(_getYear(day), [&](std::u16string_view first, std::u16string_view second, dateOffset holiday) {
    if (holiday != day) return true;
    found.emplace(first, second);
    return false;
  });
  return found;
}

}  // namespace zrk::dt
