// Readers on other threads see whole settings and a whole holiday register
// while writers change them.
#include <atomic>
#include <thread>
#include <vector>

#include "ide/components/date/tests/dateTesting.h"

namespace zrk::dt::testing {
namespace {

constexpr minutOffset saturdayMarch9 = (738950 + 4) * 1440;

TEST_F(DateTest, FormatsNeverMixTwoLocales) {
  const std::u16string english = u"Saturday Sat March Mar";
  const std::u16string danish = u"l\u00f8rdag l\u00f8 marts mar";
  std::atomic<bool> done{false};
  std::atomic<int> mixed{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i)
    readers.emplace_back([&] {
      while (!done) {
        std::u16string text = minoffsetToStr(saturdayMarch9, u"%DN %Dn %MN %Mn");
        if (text != english && text != danish) ++mixed;
      }
    });
  std::thread otherWriter([&] {
    for (int i = 0; i < 2000; ++i) setTimemarker(i % 2 ? u"am" : u"", u"");
  });
  for (int i = 0; i < 2000; ++i) setLocale(i % 2 ? u"english" : u"danish");
  otherWriter.join();
  done = true;
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(mixed, 0);
}

// Walkers see a prefix of the registrations, in order, while holidays are
// added from two threads.
TEST_F(DateTest, HolidayWalksSeeWholeRegistrations) {
  std::atomic<bool> done{false};
  std::atomic<int> broken{0};
  std::thread walker([&] {
    while (!done) {
      int lastOfA = -1, lastOfB = -1;
      holiday_nd(2024, [&](std::u16string_view first, std::u16string_view second, dateOffset day) {
        int n = std::stoi(std::string(second.begin(), second.end()));
        int& last = first == u"a" ? lastOfA : lastOfB;
        if (n != last + 1 || day != dateToOffset(2024, 1, 1)) ++broken;
        last = n;
        return true;
      });
    }
  });
  auto adder = [](std::u16string first) {
    for (int i = 0; i < 500; ++i) {
      std::string n = std::to_string(i);
      addHoliday(first, std::u16string(n.begin(), n.end()), dt_absolut{1, 1});
    }
  };
  std::thread a(adder, u"a"), b(adder, u"b");
  a.join();
  b.join();
  done = true;
  walker.join();
  EXPECT_EQ(broken, 0);
  size_t count = 0;
  holiday_nd(2024, [&](std::u16string_view, std::u16string_view, dateOffset) { return ++count > 0; });
  EXPECT_EQ(count, 1000u);
}

}  // namespace
}  // namespace zrk::dt::testing
