// #bininclude in process: the block of the binary (length word, bytes, two
// zero bytes), the cache by full name, and the reports of a missing file,
// an unreadable one and an argument that is not a string literal.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "compiler/eTree/treeAccessors.h"
#include "compiler/parser/tests/builderFixture.h"
#include "compiler/y2eTranslator/Conditional/binaryInclusion.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"
#include "foundation/path.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler::testing {
namespace {

class BinaryInclusion : public ::testing::Test {
 protected:
  // The full name of a file of the folder with the bytes given.
  std::u16string file(const std::string& name, const std::string& bytes) {
    std::ofstream(folder.file(name), std::ios::binary) << bytes;
    return path::fromHostPath(folder.file(name));
  }
  const eTerm* include(std::u16string_view name, unsigned column = 5) {
    return y2eTranslator::loadBinary_FileName(t, trees.at(column), name);
  }
  // The bytes of a constant binary term with the block around them.
  static std::span<const uint8_t> bytesOf(const eTerm* term) {
    auto* constant = term->as<eTerm::constant>();
    if (!constant) return {};
    auto* binary = constant->literal->as<eLiteral::nativeBinary>();
    return binary ? binary->value : std::span<const uint8_t>{};
  }
  static uint32_t lengthWord(std::span<const uint8_t> bytes) {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= uint32_t{bytes.data()[i - 4]} << (8 * i);
    return word;
  }

  platform::testing::ScratchFolder folder;
  yTree::testing::BuilderFixture trees;
  CheckerRun run;
  y2eTranslator::translation t{run.c, run.c.treeContext};
};

TEST_F(BinaryInclusion, AnEmptyFileHasLengthZeroAndTwoZeroBytes) {
  std::span<const uint8_t> bytes = bytesOf(include(file("empty.bin", "")));
  ASSERT_NE(bytes.data(), nullptr);
  EXPECT_EQ(bytes.size(), 0u);
  EXPECT_EQ(lengthWord(bytes), 4u);
  EXPECT_EQ(bytes.data()[0], 0);
  EXPECT_EQ(bytes.data()[1], 0);
  EXPECT_TRUE(run.findings().empty());
}

TEST_F(BinaryInclusion, TheBytesAreTheFilesFollowedByTwoZeroBytes) {
  std::string contents("a\0b\xff", 4);
  std::span<const uint8_t> bytes = bytesOf(include(file("four.bin", contents)));
  ASSERT_EQ(bytes.size(), 4u);
  EXPECT_EQ(lengthWord(bytes), 8u);
  EXPECT_EQ(std::memcmp(bytes.data(), contents.data(), 4), 0);
  EXPECT_EQ(bytes.data()[4], 0);
  EXPECT_EQ(bytes.data()[5], 0);
}

TEST_F(BinaryInclusion, TheSameFileTwiceIsReadOnce) {
  std::u16string name = file("once.bin", "first");
  const eTerm* first = include(name, 5);
  file("once.bin", "changed");
  const eTerm* second = include(name, 9);
  EXPECT_EQ(first->as<eTerm::constant>()->literal, second->as<eTerm::constant>()->literal) << "one literal";
  EXPECT_NE(first->as<eTerm::constant>()->info, second->as<eTerm::constant>()->info) << "each its own information";
  EXPECT_EQ(std::string(bytesOf(second).begin(), bytesOf(second).end()), "first");
  ASSERT_EQ(run.c.translator.binincludeResultHash.size(), 1u);
  EXPECT_EQ(run.c.translator.binincludeResultHash[0].first, name);
}

TEST_F(BinaryInclusion, AMissingFileIsC100Only) {
  EXPECT_EQ(include(u"missing.bin"), eTree::noTerm());
  EXPECT_EQ(run.findings(), (Findings{"100 1:5 The file 'missing.bin' is not found"}));
  EXPECT_TRUE(run.c.translator.binincludeResultHash.empty());
}

TEST_F(BinaryInclusion, AFileThatCannotBeReadIsC025AndIsTriedAgain) {
  std::filesystem::create_directory(folder.file("folder.bin"));
  std::u16string name = path::fromHostPath(folder.file("folder.bin"));
  EXPECT_EQ(y2eTranslator::loadBinary_FullFileName(t, trees.at(5), name), eTree::noTerm());
  Findings findings = run.findings();
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].rfind("25 1:5 Error during the file operation. File name: '" + toUtf8(name) +
                                  "'. Operation: 'Load binary'. System message: ",
                              0),
            0u)
      << findings[0];
  EXPECT_TRUE(run.c.translator.binincludeResultHash.empty()) << "nothing cached";
}

TEST_F(BinaryInclusion, AnArgumentThatIsNoStringLiteralIsC200AndNoTerm) {
  const yTree::yTerm* constantName = trees.named(u"fileName", trees.at(17, 25));
  EXPECT_EQ(y2eTranslator::loadBinary(t, trees.at(5), constantName), eTree::noTerm());
  EXPECT_EQ(run.findings(), (Findings{"200 1:17 String literal is expected"}));
}

}  // namespace
}  // namespace zrk::compiler::testing
