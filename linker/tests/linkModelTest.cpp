#include "linker/linkModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zrk::link {
namespace {

// Names that differ only far from their ends (decorated C++ names) stay
// apart while the table grows past its first size many times over.
TEST(NameTable, GrowsAndKeepsEveryName) {
  BlockPools pools;
  NameTable names(pools);
  const std::string tail(200, 'Z');
  std::vector<const Name*> interned;
  for (int i = 0; i < 20000; ++i) interned.push_back(names.intern("?f" + std::to_string(i) + tail));
  EXPECT_EQ(names.count(), 20000u);
  for (int i = 0; i < 20000; ++i) {
    EXPECT_EQ(names.find("?f" + std::to_string(i) + tail), interned[i]) << i;
    EXPECT_EQ(interned[i]->id, static_cast<uint32_t>(i + 1));
  }
}

TEST(NameTable, EqualBytesAreOneRecord) {
  BlockPools pools;
  NameTable names(pools);
  const Name* a = names.intern("main");
  EXPECT_EQ(names.intern(std::string("ma") + "in"), a);
  EXPECT_NE(names.intern("MAIN"), a);
  EXPECT_EQ(names.find("main"), a);
  EXPECT_EQ(names.find("absent"), nullptr);
  EXPECT_EQ(a->text(), "main");
  EXPECT_EQ(a->bytes[4], '\0');
  EXPECT_EQ(names.intern(std::string("a\0b", 3))->length, 3u);
}

TEST(NameTable, CaseFoldingTouchesOnlyAsciiLetters) {
  BlockPools pools;
  NameTable names(pools);
  names.setFoldCase(true);
  EXPECT_EQ(names.intern("main"), names.intern("MAIN"));
  EXPECT_EQ(names.intern("main")->text(), "MAIN");
  EXPECT_EQ(names.intern("\xE9t\xE9")->text(), "\xE9T\xE9");
}

TEST(LinkModel, SymbolsAndSegments) {
  BlockPools pools;
  LinkModel model(pools);
  model.names.setFoldCase(true);
  const Name* module = model.names.intern("a.obj");
  model.currentModule = module;
  Symbol* lower = model.findOrCreateSymbol(model.names.intern("main"));
  EXPECT_EQ(model.findOrCreateSymbol(model.names.intern("MAIN")), lower);
  EXPECT_EQ(lower->kind, SymbolKind::undefined);
  EXPECT_EQ(lower->module, module);
  EXPECT_EQ(model.symbols().size(), 1u);

  const Name* text = model.names.intern(".text");
  Segment* code = model.findOrCreateSegment(text, model.names.intern("CODE"));
  Segment* data = model.findOrCreateSegment(text, model.names.intern("DATA"));
  EXPECT_NE(code, data);
  EXPECT_EQ(model.findOrCreateSegment(text, model.names.intern("CODE")), code);
  EXPECT_EQ(model.segments().size(), 2u);
  EXPECT_EQ(model.segments()[0], code);

  Group* flat = model.findOrCreateGroup(model.names.intern("FLAT"));
  EXPECT_EQ(model.findOrCreateGroup(model.names.intern("FLAT")), flat);
}

// GNU ar lists a name once for every member that defines it (COMDATs):
// the first member serves it.
TEST(Dictionary, ARepeatedNameKeepsItsFirstOffset) {
  BlockPools pools;
  NameTable names(pools);
  Dictionary dictionary;
  const Name* f = names.intern("_f");
  dictionary.enter(f, 100);
  dictionary.enter(f, 200);
  EXPECT_EQ(dictionary.find(f), 100u);
  EXPECT_EQ(dictionary.find(names.intern("_g")), 0u);
  EXPECT_EQ(dictionary.size(), 1u);
  for (uint32_t i = 0; i < 5000; ++i) dictionary.enter(names.intern("n" + std::to_string(i)), 1000 + i);
  EXPECT_EQ(dictionary.size(), 5001u);
  for (uint32_t i = 0; i < 5000; ++i) EXPECT_EQ(dictionary.find(names.intern("n" + std::to_string(i))), 1000 + i);
  EXPECT_EQ(dictionary.find(f), 100u);
}

}  // namespace
}  // namespace zrk::link
