#include "linker/linkModel.h"

#include <gtest/gtest.h>

#include <string>

namespace zrk::link {
namespace {

TEST(NameHash, ComputedInUnsignedWithSignedBytes) {
  EXPECT_EQ(nameHash(""), 0u);
  EXPECT_EQ(nameHash("A"), 0x41u ^ (1u << 1));
  EXPECT_EQ(nameHash("\x80"), 0xFFFFFF80u ^ 2u);  // a byte above 127 counts as negative
  EXPECT_EQ(nameHash("ab"), 0x62u ^ ((0x61u ^ 4u) << 1));
  // Long names shift the hash past 32 bits: it wraps instead of overflowing.
  std::string longName(5000, 'z');
  uint32_t expected = 5000;
  for (char c : longName) expected = static_cast<uint32_t>(c) ^ (expected << 1);
  EXPECT_EQ(nameHash(longName), expected);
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

TEST(Dictionary, SameOffsetAgainIsAcceptedAnotherIsAConflict) {
  BlockPools pools;
  NameTable names(pools);
  Dictionary dictionary;
  const Name* f = names.intern("_f");
  EXPECT_EQ(dictionary.enter(f, 100), Dictionary::EnterResult::added);
  EXPECT_EQ(dictionary.enter(f, 100), Dictionary::EnterResult::same);
  EXPECT_EQ(dictionary.enter(f, 200), Dictionary::EnterResult::conflict);
  EXPECT_EQ(dictionary.find(f), 100u);
  EXPECT_EQ(dictionary.find(names.intern("_g")), 0u);
}

}  // namespace
}  // namespace zrk::link
