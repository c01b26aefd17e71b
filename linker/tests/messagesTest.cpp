#include <gtest/gtest.h>

#include "linker/messageCatalogue.h"
#include "linker/reporter.h"

namespace zrk::link {
namespace {

TEST(MessageCatalogue, SizeAndOrder) {
  ASSERT_EQ(messageCatalogue.size(), 66u);
  for (int number = 2501; number <= 2564; ++number) {
    EXPECT_EQ(messageCatalogue[number - 2501].number, number);
    EXPECT_EQ(messageCatalogue[number - 2501].variant, 1);
  }
  EXPECT_EQ(messageCatalogue[64].number, 2528);
  EXPECT_EQ(messageCatalogue[64].variant, 2);
  EXPECT_EQ(messageCatalogue[65].number, 2565);
  for (const CatalogueEntry& entry : messageCatalogue) {
    bool noLineFeed = entry.number == 2562 || entry.number == 2563 || entry.number == 2564;
    EXPECT_EQ(!entry.text.empty() && entry.text.back() == u'\n', !noLineFeed) << entry.number;
  }
  EXPECT_EQ(usageLines.size(), 22u);
}

struct Captured {
  std::string out;
  OutputWriters writers{{[this](std::string_view b) { out.append(b); }, [](std::string_view) {}}};
  Reporter reporter{writers, u"2014-07-09  15:42:26"};
};

TEST(Reporter, FormatsWithTheSharedFormatter) {
  Captured c;
  c.reporter.setBanner(false);
  c.reporter.linkError(2561, "f.obj", "m", 0x1234, ".text", 3, 4, 0xAB, 0x10, 2, 0xFF);
  EXPECT_EQ(c.out,
            "Fatal error 2561: Cannot process relocation in file 'f.obj' ('m', file offset=1234).\nSection: '.text', "
            "Relocation: no=3(4), symbol=AB, VA=10, Symbol: section=2, value=FF\n");
  c.out.clear();
  c.reporter.linkWarning(2522, "lib.a", std::string(30, 'n'));
  EXPECT_EQ(c.out, "Warning 2522: 'lib.a' - name 'nnnnnnnnnnnnnnnnnnnn...' too long\n");
  c.out.clear();
  c.reporter.linkError(MessageKey(2528, 2), "a.obj", "_f");
  EXPECT_EQ(c.out, "Error 2528: 'a.obj' - symbol '_f' redefinition\n");
  EXPECT_EQ(c.reporter.errorCount(), 2u);
  EXPECT_EQ(c.reporter.warningCount(), 1u);
}

TEST(Reporter, BannerOnceThenMessages) {
  Captured c;
  c.reporter.linkWarning(2545);
  c.reporter.linkWarning(2535);
  EXPECT_EQ(c.out,
            "Zarnik Linker Version 7.5 for Windows 32; Build 2014-07-09  15:42:26\n"
            "Warning 2545: No entry point.\nWarning 2535: Module without export.\n");
}

TEST(Reporter, FatalEndsTheRunAndLongMessagesStayWhole) {
  Captured c;
  c.reporter.setBanner(false);
  std::string path = "/" + std::string(4000, 'd') + "/a.obj";
  EXPECT_THROW(c.reporter.linkFatal(2506, path, 13, "Permission denied", 13), LinkStop);
  EXPECT_EQ(c.out, "Fatal error 2506: Cannot open file '" + path + "', errno=13 (Permission denied). LastError:13\n");
  EXPECT_EQ(c.reporter.errorCount(), 1u);
}

}  // namespace
}  // namespace zrk::link
