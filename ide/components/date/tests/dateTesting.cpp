#include "ide/components/date/tests/dateTesting.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/tests/scratchFolder.h"
#include "platform/tests/treePaths.h"

namespace zrk::dt::testing {

void restoreInitialSettings() {
  setLocale(u"english");
  dt_2digit_year_relative_pivot(20);
  setDefaultDateFormat(u"%DD%MD%YL");
  setDefaultTimeFormat(u"%HH%MM");
  setDefaultDateTimeFormat(u"%DD%MD%YL%HH%MM");
  setTimemarker(u"", u"");
  setTimeShortmarker(u"", u"");
  dateRelativeFormat(1440, 1440);
  dayRelativeFormat(1440);
  weekRelativeFormat(1440);
  dateRelative_list({});
  dateFirstDayOfWeek(1);
  dt_guessDayOffset(-1);
  clock(_machineClock);
}

NamedValues namedValues(const zrk::Exception& e) {
  NamedValues values;
  for (const auto& value : e.extras())
    if (value.first != zrk::extraName::errorDescription) values.push_back(value);
  return values;
}

std::vector<char> oracleTable(const std::string& mode) {
  platform::testing::ScratchFolder folder;
  std::string table = folder.file(mode + ".bin");
  std::string command = "python3 '" + platform::testing::sourcePath("ide/components/date/tests/dateOracle.py") + "' " + mode + " '" + table + "'";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "the oracle failed: " << command;
    return {};
  }
  std::ifstream in(table, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zrk::dt::testing
