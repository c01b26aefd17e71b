#include "platform/imageBase.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

#include "platform/mappedImages.h"

namespace zrk::platform {
namespace {

struct MappedImages {
  std::mutex lock;
  std::map<uintptr_t, size_t> images;  // base -> size
};

MappedImages& mappedImages() {
  static MappedImages instance;
  return instance;
}

std::atomic<const void*> recordedProgramImage{nullptr};

}  // namespace

std::optional<uintptr_t> recordedImageHolding(uintptr_t address) {
  MappedImages& mapped = mappedImages();
  std::lock_guard guard(mapped.lock);
  auto after = mapped.images.upper_bound(address);
  if (after == mapped.images.begin()) return std::nullopt;
  auto [base, size] = *std::prev(after);
  if (address - base >= size) return std::nullopt;
  return base;
}

const void* recordedProgramImageBase() { return recordedProgramImage.load(); }

void recordMappedImage(const void* base, size_t size) {
  MappedImages& mapped = mappedImages();
  std::lock_guard guard(mapped.lock);
  mapped.images[reinterpret_cast<uintptr_t>(base)] = size;
}

void forgetMappedImage(const void* base) {
  MappedImages& mapped = mappedImages();
  std::lock_guard guard(mapped.lock);
  mapped.images.erase(reinterpret_cast<uintptr_t>(base));
}

void recordProgramImage(const void* base) { recordedProgramImage.store(base); }

}  // namespace zrk::platform
