// The generic document factory: checks that the caller was built against
// the library's interface version, and hands out one shared document per
// cache key for as long as the document's stamp stays the same.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "projectStorage/factory/factoryErrors.h"

namespace storage {

// Name: what a caller names a document by. Key: its cache key. Type: the
// document (a shared pointer). Stamp: its change stamp, where Stamp{} means
// "do not cache".
template <typename Name, typename Key, typename Type, typename Stamp>
class storageFactorySupport {
 public:
  using factoryMethodFunction = std::function<Type(const Name&)>;
  using keyNormalizeFunction = std::function<Key(const Name&)>;
  using keyStamperFunction = std::function<Stamp(const Name&)>;

  // A factory that caches nothing: the key is the name, the stamp Stamp{}.
  explicit storageFactorySupport(factoryMethodFunction factoryMethod)
      : storageFactorySupport(
            std::move(factoryMethod), [](const Name& name) { return Key(name); },
            [](const Name&) { return Stamp{}; }) {}
  storageFactorySupport(factoryMethodFunction factoryMethod, keyNormalizeFunction keyNormalize,
                        keyStamperFunction keyStamper)
      : keyStamper_(std::move(keyStamper)),
        keyNormalize_(std::move(keyNormalize)),
        factoryMethod_(std::move(factoryMethod)) {}

  // The document named name. Versions that differ raise
  // interfaceMismatchVersion before anything is looked up or made. A cached
  // document whose stamp equals the name's present stamp is handed out
  // again; otherwise a new one is made and, unless its stamp is Stamp{},
  // cached in place of the old entry (documents handed out before stay
  // valid). What the maker raises passes on, and nothing is cached. The
  // cache is guarded by a lock; the maker runs outside it.
  Type get(const Name& name, uint32_t userVersion, uint32_t libraryVersion, std::u16string_view interfaceName) {
    if (userVersion != libraryVersion)
      throw factoryErrors::interfaceMismatchVersion(interfaceName, userVersion, libraryVersion);
    Key key = keyNormalize_(name);
    Stamp stamp = keyStamper_(name);
    {
      std::lock_guard lock(mutex_);
      auto cached = cache_.find(key);
      if (cached != cache_.end() && cached->second.first == stamp) return cached->second.second;
    }
    Type document = factoryMethod_(name);
    if (!(stamp == Stamp{})) {
      std::lock_guard lock(mutex_);
      cache_.insert_or_assign(std::move(key), std::pair(stamp, document));
    }
    return document;
  }

 private:
  keyStamperFunction keyStamper_;
  keyNormalizeFunction keyNormalize_;
  factoryMethodFunction factoryMethod_;
  std::mutex mutex_;
  std::map<Key, std::pair<Stamp, Type>> cache_;
};

}  // namespace storage
