#include "ide/script/textOutputFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/exception.h"
#include "foundation/path.h"

namespace zrk::ide::script {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(TextOutputFile, Utf16AfterAByteOrderMarkAndNothingLostAtFlush) {
  fs::path file = fs::temp_directory_path() / "textOutputFileTest.out";
  {
    textOutputFile out(path::fromHostPath(file.string()));
    out.write(u"h\u00e9");
    out.flush();
    EXPECT_EQ(bytesOf(file), std::string("\xFF\xFE" "h\0\xE9\0", 6));
    out.write(u"\u20AC");
    out.close();
  }
  EXPECT_EQ(bytesOf(file), std::string("\xFF\xFE" "h\0\xE9\0\xAC\x20", 8));
  fs::remove(file);
}

TEST(TextOutputFile, ACreateThatFailsRaises) {
  fs::path missing = fs::temp_directory_path() / "noSuchFolderOfTextOutputFile" / "x.out";
  try {
    textOutputFile out(path::fromHostPath(missing.string()));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), u"outputStream_file::cannotCreate");
    EXPECT_TRUE(e.extra(u"Filename").has_value());
  }
}

}  // namespace
}  // namespace zrk::ide::script
