#include "projectStorage/storage/storage.h"

#include <algorithm>

#include "platform/charClass.h"
#include "projectStorage/storage/storageErrors.h"

namespace storage {
namespace {

// Each kind's name, and the name of its node class, by storageType.
constexpr std::u16string_view kindNames[][2] = {
    {u"storageValue", u"storage::valueStorage"},
    {u"storageMap", u"storage::mapStorage"},
    {u"storageList", u"storage::listStorage"},
    {u"storageSet", u"storage::setStorage"},
};

std::u16string_view className(storageType kind) { return kindNames[static_cast<int>(kind)][1]; }

// The platform's lower case, with ASCII (where it maps A-Z to a-z only)
// folded in place.
char16_t folded(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
  return zrk::platform::toLower(c);
}

template <typename Node>
std::shared_ptr<Node> orRaise(std::shared_ptr<Node> node, const storage& from, storageType wanted) {
  if (!node) raiseInvalidObjectConversion(className(from.storageType()), className(wanted));
  return node;
}

}  // namespace

std::u16string_view storageTypeName(storageType kind) { return kindNames[static_cast<int>(kind)][0]; }

int compareOrdinal(std::u16string_view a, std::u16string_view b) { return a.compare(b); }

// The platform's comparison without case (zrk::platform::compareNoCase),
// folding only units that differ: set keys share long prefixes (folder
// names), which then cost nothing; set look-ups are the hot path of loading.
int compareNoCase(std::u16string_view a, std::u16string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    char16_t x = folded(a[i]), y = folded(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

valueStoragePtr storage::getValueStorage() {
  return orRaise(tryGetValueStorage(), *this, storageType::storageValue);
}
mapStoragePtr storage::getMapStorage() { return orRaise(tryGetMapStorage(), *this, storageType::storageMap); }
listStoragePtr storage::getListStorage() { return orRaise(tryGetListStorage(), *this, storageType::storageList); }
setStoragePtr storage::getSetStorage() { return orRaise(tryGetSetStorage(), *this, storageType::storageSet); }

}  // namespace storage
