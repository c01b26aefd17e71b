// Records that keep their addresses for the whole run, made in chunks of
// many records at once: a link of many objects makes several records per
// input section and symbol, and one allocation per chunk keeps that cheap
// (a deque's blocks hold only a few records of this size).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace zrk::link {

template <typename Record>
class RecordStore {
 public:
  // A new default-initialised record.
  Record& add() {
    if (chunks_.empty() || used_ == chunkSize) {
      chunks_.push_back(std::make_unique<Record[]>(chunkSize));
      used_ = 0;
    }
    return chunks_.back()[used_++];
  }

 private:
  static constexpr size_t chunkSize = 1024;
  std::vector<std::unique_ptr<Record[]>> chunks_;
  size_t used_ = 0;
};

}  // namespace zrk::link
