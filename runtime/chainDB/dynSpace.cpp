#include "runtime/chainDB/dynSpace.h"

#include <algorithm>

#include "platform/nameCollation.h"
#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/dynArray.h"
#include "runtime/chainDB/texts.h"

namespace chainDB_Common {
namespace {

using chainDB::Layout;

enum HeaderWord { totalSize = 0, usedWord = 4, stepWord = 8, rootWord = 12 };
constexpr uint32_t nodeWords = 12;

[[noreturn]] void corrupt() { chainDB::raiseError(chainDB::chainDB_InvalidRefVal); }

uint32_t alignedTo4(uint32_t n) { return (n + 3) & ~uint32_t{3}; }

}  // namespace

DYNSPACE::DYNSPACE(Layout layout, uint32_t step) : image_(headerBytes, 0), layout_(layout) {
  chainDB::putU32(image_.data() + totalSize, headerBytes);
  chainDB::putU32(image_.data() + usedWord, headerBytes);
  chainDB::putU32(image_.data() + stepWord, step);
}

DYNSPACE DYNSPACE::fromImage(std::vector<uint8_t> image, Layout layout) {
  if (image.size() < headerBytes) corrupt();
  DYNSPACE space(std::move(image), layout);
  uint32_t root = space.root();
  if (space.word(totalSize) != space.byteSize() || space.used() < headerBytes || space.used() > space.byteSize() ||
      space.step() == 0 || space.step() > DYNARRAY::largestStep || (root != 0 && (root < headerBytes || root >= space.used()))) {
    corrupt();
  }
  return space;
}

uint32_t DYNSPACE::word(uint32_t offset) const { return chainDB::getU32(image_.data() + offset); }
uint32_t DYNSPACE::used() const { return word(usedWord); }
uint32_t DYNSPACE::root() const { return word(rootWord); }
uint32_t DYNSPACE::step() const { return word(stepWord); }

uint32_t DYNSPACE::maxNodes() const {
  return (used() - headerBytes) / (nodeWords + chainDB::unitBytes(layout_)) + 1;
}

DYNSPACE::Node DYNSPACE::node(uint32_t offset) const {
  uint32_t end = used();
  if (offset < headerBytes || offset > end || end - offset < nodeWords) corrupt();
  Node n{word(offset), word(offset + 4), word(offset + 8), offset + nodeWords, 0};
  uint32_t unit = chainDB::unitBytes(layout_);
  for (uint32_t at = n.nameOffset; end - at >= unit; at += unit) {
    bool terminator = unit == 2 ? chainDB::getU16(&image_[at]) == 0 : image_[at] == 0;
    if (terminator) return n;
    ++n.nameUnits;
  }
  corrupt();
}

std::u16string DYNSPACE::nameOf(const Node& n) const {
  std::u16string name(n.nameUnits, u'\0');
  for (uint32_t i = 0; i < n.nameUnits; ++i) {
    name[i] = layout_ == Layout::wide ? chainDB::getU16(&image_[n.nameOffset + 2 * i]) : image_[n.nameOffset + i];
  }
  return name;
}

int DYNSPACE::compareWith(std::u16string_view name, const std::string& narrowName, const Node& n) const {
  if (layout_ == Layout::narrow) {
    return zrk::platform::collateNames8(
        narrowName, std::string_view(reinterpret_cast<const char*>(&image_[n.nameOffset]), n.nameUnits));
  }
  return zrk::platform::collateNames(name, nameOf(n));
}

DYNSPACE::Lookup DYNSPACE::find(std::u16string_view name) const {
  std::string narrowName = layout_ == Layout::narrow ? chainDB::narrowBytes(name) : std::string();
  uint32_t hook = rootWord;
  uint32_t limit = maxNodes();
  for (uint32_t at = root(), steps = 0; at != 0; ++steps) {
    if (steps >= limit) corrupt();
    Node n = node(at);
    int order = compareWith(name, narrowName, n);
    if (order == 0) return {n.value, hook};
    hook = order < 0 ? at : at + 4;
    at = order < 0 ? n.left : n.right;
  }
  return {std::nullopt, hook};
}

void DYNSPACE::insert(uint32_t hook, std::u16string_view name, uint32_t value) {
  uint32_t unit = chainDB::unitBytes(layout_);
  uint32_t at = alignedTo4(used());
  uint32_t end = at + alignedTo4(nodeWords + (static_cast<uint32_t>(name.size()) + 1) * unit);
  if (end > byteSize()) {
    uint32_t grown = std::max(byteSize() + step(), end);
    image_.resize(grown, 0);
    chainDB::putU32(image_.data() + totalSize, grown);
  }
  std::fill(image_.begin() + used(), image_.begin() + end, uint8_t{0});
  uint8_t* p = image_.data() + at;
  chainDB::putU32(p + 8, value);
  for (size_t i = 0; i < name.size(); ++i) {
    if (unit == 2) {
      chainDB::putU16(p + nodeWords + 2 * i, name[i]);
    } else {
      p[nodeWords + i] = static_cast<uint8_t>(name[i]);
    }
  }
  chainDB::putU32(image_.data() + hook, at);
  chainDB::putU32(image_.data() + usedWord, end);
}

template <typename Visit>
void DYNSPACE::walk(bool inOrderWalk, Visit&& visit) const {
  // An explicit stack: a tree of names inserted in sorted order is a list
  // as deep as it is long.
  struct Pending {
    uint32_t offset;
    bool expanded;
  };
  std::vector<Pending> stack;
  if (root() != 0) stack.push_back({root(), false});
  // Each node is taken from the stack at most twice; more means a cycle.
  uint64_t limit = 2 * uint64_t{maxNodes()}, taken = 0;
  while (!stack.empty()) {
    if (++taken > limit) corrupt();
    Pending top = stack.back();
    stack.pop_back();
    Node n = node(top.offset);
    if (top.expanded || !inOrderWalk) {
      visit(n);
      if (top.expanded) continue;
    }
    if (n.right != 0) stack.push_back({n.right, false});
    if (inOrderWalk) stack.push_back({top.offset, true});
    if (n.left != 0) stack.push_back({n.left, false});
  }
}

std::vector<DYNSPACE::Entry> DYNSPACE::inOrder() const {
  std::vector<Entry> entries;
  walk(true, [&](const Node& n) { entries.push_back({nameOf(n), n.value}); });
  return entries;
}

std::vector<DYNSPACE::Entry> DYNSPACE::preOrder() const {
  std::vector<Entry> entries;
  walk(false, [&](const Node& n) { entries.push_back({nameOf(n), n.value}); });
  return entries;
}

int32_t HASH_DynLookup(const DYNSPACE& space, std::u16string_view name) {
  auto found = space.find(name);
  return found.value ? static_cast<int32_t>(*found.value) : -1;
}

namespace {

void insertHalving(DYNSPACE& space, const std::vector<DYNSPACE::Entry>& entries, size_t low, size_t high) {
  while (low < high) {
    size_t middle = low + (high - low) / 2;
    const auto& entry = entries[middle];
    auto found = space.find(entry.name);
    if (!found.value) space.insert(found.hook, entry.name, entry.value);
    insertHalving(space, entries, low, middle);
    low = middle + 1;
  }
}

}  // namespace

void HASH_DynDelKey(DYNSPACE& space, std::u16string_view name) {
  auto found = space.find(name);
  if (!found.value) return;
  std::vector<DYNSPACE::Entry> kept = space.preOrder();
  std::erase_if(kept, [&](const DYNSPACE::Entry& e) { return e.value == *found.value; });
  DYNSPACE rebuilt(space.layout(), space.step());
  insertHalving(rebuilt, kept, 0, kept.size());
  space = std::move(rebuilt);
}

}  // namespace chainDB_Common
