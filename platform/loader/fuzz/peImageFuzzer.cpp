// The image reader on any bytes: an image it accepts is laid out, relocated
// to another base and bound, so every offset it let through is used. A
// crash, a hang or a read outside the input or the layout is a finding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/loader/imageLayout.h"
#include "platform/loader/peImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zrk::loader;
  const std::span<const uint8_t> file(data, size);
  LoadFailure why;
  std::optional<PeImage> image = readPeImage(file, why);
  if (!image || image->sizeOfImage > (16u << 20)) return 0;
  std::vector<uint8_t> memory(image->sizeOfImage);
  layOut(file, *image, memory);
  if (!relocate(*image, memory, image->imageBase ^ 0x10000000u, why)) return 0;
  bindImports(*image, memory, [](const ImportedModule&, const ImportEntry& entry, LoadFailure&) -> std::optional<uint32_t> {
    return entry.slot;
  }, why);
  return 0;
}
