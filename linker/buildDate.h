// The build text of the banner: "YYYY-MM-DD  hh:mm:ss".
#pragma once

#include <string>
#include <string_view>

namespace zrk::link {

// date: eleven characters as the compiler's __DATE__ gives them ("Jul  9
// 2014"); time: "hh:mm:ss". Returns "2014-07-09  hh:mm:ss". An unknown month
// abbreviation gives month "00".
std::u16string buildDateText(std::string_view date, std::string_view time);

// The build text of this linker.
std::u16string linkerBuildText();

}  // namespace zrk::link
