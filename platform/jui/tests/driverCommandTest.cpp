#include "platform/jui/driver/driverCommand.h"

#include <gtest/gtest.h>

#include "platform/jui/juiEvent.h"

namespace ZRK_JUI::driver {
namespace {

TEST(DriverCommand, WordsAndQuotedWords) {
  std::optional<Command> c = parseCommand("  find KWBFrame32 \"Zarnik 7.5 \"\"user\"\"\"  3000\r\n");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name, "find");
  EXPECT_EQ(c->words, (std::vector<std::string>{"KWBFrame32", "Zarnik 7.5 \"user\"", "3000"}));
  std::optional<Command> empty = parseCommand("x \"\"");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->words, std::vector<std::string>{""});
  EXPECT_FALSE(parseCommand("   "));
  EXPECT_FALSE(parseCommand("type 0x10 \"unclosed"));
}

TEST(DriverCommand, KeyNamesModifiersAndNumbers) {
  EXPECT_EQ(virtualKeyOfName("Up"), 0x26u);
  EXPECT_EQ(virtualKeyOfName("f1"), 0x70u);
  EXPECT_EQ(virtualKeyOfName("F12"), 0x7Bu);
  EXPECT_EQ(virtualKeyOfName("a"), unsigned{'A'});
  EXPECT_EQ(virtualKeyOfName("7"), unsigned{'7'});
  EXPECT_EQ(virtualKeyOfName("alt"), 0x12u);
  EXPECT_FALSE(virtualKeyOfName("f13"));
  EXPECT_FALSE(virtualKeyOfName("ab"));
  EXPECT_FALSE(virtualKeyOfName(""));
  EXPECT_EQ(modifiersOfName("ctrl+shift"), modifier::c_Control + modifier::c_Shift);
  EXPECT_EQ(modifiersOfName("ALT"), modifier::c_Alt);
  EXPECT_EQ(modifiersOfName(""), 0);
  EXPECT_EQ(modifiersOfName("none"), 0);
  EXPECT_FALSE(modifiersOfName("ctrl+"));
  EXPECT_FALSE(modifiersOfName("meta"));
  EXPECT_EQ(numberOf("0x1A2b"), 0x1A2B);
  EXPECT_EQ(numberOf("-120"), -120);
  EXPECT_FALSE(numberOf("12x"));
  EXPECT_FALSE(numberOf("0x"));
  EXPECT_FALSE(numberOf(""));
}

}  // namespace
}  // namespace ZRK_JUI::driver
