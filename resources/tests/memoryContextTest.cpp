// What the library hands out is booked under the memory profile's context
// 17 "JUIRes".
#include <algorithm>
#include <cstring>

#include "resources/tests/resTestSupport.h"
#include "resources/zrkResource.h"
#include "runtime/kernel/memoryProfile.h"

namespace ZrkResource::testing {
namespace {

// The words after the header of each allocation record (type 1).
std::vector<std::vector<uint32_t>> allocationsIn(const std::string& file) {
  Bytes bytes = readBytes(file);
  std::vector<uint32_t> words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  std::vector<std::vector<uint32_t>> out;
  for (size_t i = 0; i < words.size(); i += 1 + (words[i] & 0xFFFF))
    if (words[i] >> 16 == 1) out.emplace_back(words.begin() + i + 1, words.begin() + i + 1 + (words[i] & 0xFFFF));
  return out;
}

uint32_t low32(const void* address) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)); }

TEST(MemoryContext, ImagesPalettesAndListsAreBookedUnderJuiRes) {
  auto contexts = ZRK::Kernel::predefinedContexts();
  auto juiRes = std::find_if(contexts.begin(), contexts.end(), [](const auto& c) { return c.kind == 17; });
  ASSERT_NE(juiRes, contexts.end());
  EXPECT_EQ(juiRes->name, u"JUIRes");
  zrk::platform::testing::ScratchFolder scratch;
  std::string profile = scratch.file("res.zrkmp");
  ZRK::Kernel::memProf_Open(textName(profile).c_str());
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(16, 1, 32, 32, &palette);
  ListCell* codes = nullptr;
  ListCell* names = nullptr;
  int status = 0;
  res_get_types(textName(scratch.file("none.res")).c_str(), &codes, &names, &status);
  ZRK::Kernel::memProf_Close();
  bool imageSeen = false, paletteSeen = false;
  for (const auto& a : allocationsIn(profile)) {
    ASSERT_GE(a.size(), 4u);
    EXPECT_EQ(a[2], 17u);  // the oldest context of every record
    EXPECT_EQ(a[3], 0u);
    imageSeen |= (a[0] & ~1u) == low32(image - 4) && a[1] == 1160;
    paletteSeen |= (a[0] & ~1u) == low32(palette - 4) && a[1] == 72;
  }
  EXPECT_TRUE(imageSeen);
  EXPECT_TRUE(paletteSeen);
}

}  // namespace
}  // namespace ZrkResource::testing
