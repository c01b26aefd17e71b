#include "runtime/chainDB/filePages.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/chainDB/chainDBErrors.h"

namespace chainDB {

FilePages::Page& FilePages::page(uint64_t number, bool wholly) {
  auto found = pages_.find(number);
  if (found != pages_.end()) return found->second;
  if (pages_.size() >= capacity_) {
    writeBack();
    pages_.clear();
  }
  Page fresh;
  fresh.bytes = std::make_unique<uint8_t[]>(pageBytes);  // zeros beyond the file's end
  if (!wholly && number * pageBytes < held_) {
    auto done = file_.readAt(number * pageBytes, fresh.bytes.get(), pageBytes);
    ++pagesRead_;
    if (done.error != 0) raiseSystemError(done.error);
  }
  return pages_.emplace(number, std::move(fresh)).first->second;
}

void FilePages::read(uint64_t at, void* out, size_t n) {
  if (at + n > held_) raiseError(chainDB_ReadWrongNumberBytes);
  auto* to = static_cast<uint8_t*>(out);
  while (n > 0) {
    uint32_t offset = static_cast<uint32_t>(at % pageBytes);
    size_t part = std::min<size_t>(n, pageBytes - offset);
    std::memcpy(to, page(at / pageBytes, false).bytes.get() + offset, part);
    to += part;
    at += part;
    n -= part;
  }
}

void FilePages::write(uint64_t at, const void* in, size_t n) {
  const auto* from = static_cast<const uint8_t*>(in);
  held_ = std::max(held_, at + n);
  while (n > 0) {
    uint32_t offset = static_cast<uint32_t>(at % pageBytes);
    uint32_t part = static_cast<uint32_t>(std::min<size_t>(n, pageBytes - offset));
    Page& p = page(at / pageBytes, part == pageBytes);
    std::memcpy(p.bytes.get() + offset, from, part);
    p.changedFrom = std::min(p.changedFrom, offset);
    p.changedTo = std::max(p.changedTo, offset + part);
    from += part;
    at += part;
    n -= part;
  }
}

void FilePages::reset(uint64_t fileBytes) {
  pages_.clear();
  held_ = fileBytes;
}

void FilePages::writeBack() {
  std::vector<uint64_t> changed;
  for (const auto& [number, p] : pages_) {
    if (p.changedTo > p.changedFrom) changed.push_back(number);
  }
  std::sort(changed.begin(), changed.end());
  for (uint64_t number : changed) {
    Page& p = pages_[number];
    uint32_t n = p.changedTo - p.changedFrom;
    auto done = file_.writeAt(number * pageBytes + p.changedFrom, p.bytes.get() + p.changedFrom, n);
    if (done.error != 0) raiseSystemError(done.error);
    if (done.bytes < n) raiseError(chainDB_WriteWrongNumberBytes);
    p.changedFrom = pageBytes;
    p.changedTo = 0;
  }
}

}  // namespace chainDB
