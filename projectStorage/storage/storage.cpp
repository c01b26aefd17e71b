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

template <typename Node>
std::shared_ptr<Node> orRaise(std::shared_ptr<Node> node, const storage& from, storageType wanted) {
  if (!node) raiseInvalidObjectConversion(className(from.storageType()), className(wanted));
  return node;
}

}  // namespace

std::u16string_view storageTypeName(storageType kind) { return kindNames[static_cast<int>(kind)][0]; }

int compareOrdinal(std::u16string_view a, std::u16string_view b) { return a.compare(b); }

// The platform's comparison without case, after the units both texts share:
// set keys share long prefixes (folder names), which then cost no case
// mapping; set look-ups are the hot path of loading.
int compareNoCase(std::u16string_view a, std::u16string_view b) {
  size_t same = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  return zrk::platform::compareNoCase(a.substr(same), b.substr(same));
}

valueStoragePtr storage::getValueStorage() {
  return orRaise(tryGetValueStorage(), *this, storageType::storageValue);
}
mapStoragePtr storage::getMapStorage() { return orRaise(tryGetMapStorage(), *this, storageType::storageMap); }
listStoragePtr storage::getListStorage() { return orRaise(tryGetListStorage(), *this, storageType::storageList); }
setStoragePtr storage::getSetStorage() { return orRaise(tryGetSetStorage(), *this, storageType::storageSet); }

}  // namespace storage
