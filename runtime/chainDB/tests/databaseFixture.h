// What the engine's tests share: scratch files, images from texts, file
// bytes, and the error a call raised.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tests/scratchFolder.h"
#include "runtime/chainDB/database.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace chainDB::testing {

using ZRK::Kernel::testing::raisedBy;
using ZRK::Kernel::testing::raisedCode;

// A scratch folder with database names in it.
class DatabaseFiles {
 public:
  // The name of a file in the folder, in the system's text form.
  std::u16string name(const std::string& file = "test.zdb") const;
  std::string hostPath(const std::string& file = "test.zdb") const { return folder_.file(file); }

 private:
  zrk::platform::testing::ScratchFolder folder_;
};

std::vector<uint8_t> imageOf(std::string_view text);
std::string textOf(ZRK::Kernel::TBinary image);

std::vector<uint8_t> fileBytes(const std::string& hostPath);
void patchFile(const std::string& hostPath, uint64_t offset, std::span<const uint8_t> bytes);
void patchWord(const std::string& hostPath, uint64_t offset, uint32_t value);

// The header a file holds now.
FileHeader storedHeader(const std::string& hostPath, Layout layout);

// Where a wide-offset header field lies in the layout.
uint32_t fieldOffset(uint32_t wideOffset, Layout layout);

}  // namespace chainDB::testing
