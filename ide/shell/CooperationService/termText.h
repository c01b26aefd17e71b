// The text form, as the language writes terms, of the values the signal
// hub puts into history events: lists of counts, lists of names (quoted
// strings) and lists of program points.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "commonTools/HistoryRecorder/programPoint.h"

namespace zrk::ide {

// [1,2]
std::u16string termText(const std::vector<size_t>& counts);
// ["project","building"]; quotes and backslashes escaped.
std::u16string termText(const std::vector<std::u16string>& names);
// [pp("ide\\x","pred","file.cpp",12,5)]
std::u16string termText(const std::vector<programPoint>& points);

}  // namespace zrk::ide
