// Dialog templates: the style rules, the template layout, the failures that
// write nothing, and templates read back into window definitions.
#include "platform/jui/dialogUnits.h"
#include "resources/dialogResource.h"
#include "resources/tests/resTestSupport.h"
#include "resources/windowStyles.h"
#include "resources/zrkResource.h"

namespace ZrkResource::testing {
namespace {

struct StyleCase {
  intptr_t type;
  std::vector<intptr_t> flags;
  uint32_t style;
  uint32_t extended = 0;
};

ListCell* listOf(const std::vector<intptr_t>& values) {
  ListBuilder list;
  for (intptr_t v : values) list.appendInteger(v);
  return list.list();
}

TEST(WindowStyles, EveryControlRule) {
  using namespace wsf;
  const std::vector<StyleCase> cases{
      // Each type's starting style.
      {8, {}, 0x54000000}, {9, {}, 0x54000004}, {10, {}, 0x54000002}, {11, {}, 0x54000000},
      {12, {}, 0x54000001}, {13, {}, 0x54800000}, {14, {}, 0x54000000}, {15, {}, 0x54800001},
      {16, {}, 0x54000003}, {17, {}, 0x54000002}, {18, {}, 0x50000007}, {19, {}, 0x54000003},
      {20, {}, 0x54000000},
      // Flags shared by most types.
      {8, {Invisible}, 0x44000000}, {8, {Disabled}, 0x5C000000}, {18, {ClipSiblings}, 0x54000007},
      {8, {Group}, 0x54020000}, {8, {TabStop}, 0x54010000}, {8, {NoClipSiblings}, 0x50000000},
      {14, {Group, TabStop}, 0x54000000}, {18, {Group, TabStop, Disabled}, 0x58000007},
      {14, {Invisible, NoClipSiblings}, 0x40000000},
      // Buttons.
      {8, {Default}, 0x54000001}, {8, {OwnerDraw}, 0x5400000B}, {9, {OwnerDraw}, 0x5400000B},
      {10, {OwnerDraw}, 0x5400000B}, {9, {LeftText}, 0x54000024}, {10, {LeftText}, 0x54000022},
      {9, {Auto}, 0x54000009}, {10, {ThreeState}, 0x54000005}, {10, {Auto}, 0x54000003},
      {10, {Auto3State}, 0x54000006}, {10, {Auto, LeftText}, 0x54000023}, {10, {LeftText, Auto}, 0x54000023},
      {9, {OwnerDraw, LeftText}, 0x5400002B}, {8, {LeftText}, 0x54000000},
      // Scrolling and borders.
      {13, {HScroll}, 0x54900000}, {15, {HScroll}, 0x54900001}, {20, {HScroll}, 0x54100000},
      {13, {VScroll}, 0x54A00000}, {15, {VScroll}, 0x54A00001}, {16, {VScroll}, 0x54200003},
      {17, {VScroll}, 0x54200002}, {20, {VScroll}, 0x54200000}, {13, {NoBorder}, 0x54000000},
      {15, {NoBorder}, 0x54000001}, {8, {HScroll, VScroll, NoBorder}, 0x54000000},
      // Edit.
      {13, {ReadOnly}, 0x54800800}, {13, {MultiLine}, 0x54800004}, {13, {AlignCenter}, 0x54800001},
      {13, {AlignRight}, 0x54800002}, {13, {UpperCase}, 0x54800008}, {13, {LowerCase}, 0x54800010},
      {13, {Password}, 0x54800020}, {13, {AutoVScroll}, 0x54800040}, {13, {AutoHScroll}, 0x54800080},
      {13, {NoHideSel}, 0x54800100}, {13, {OEMConvert}, 0x54800400}, {13, {WantReturn}, 0x54801000},
      // Static text.
      {14, {AlignLeft}, 0x54000000}, {14, {AlignCenter}, 0x54000001}, {14, {AlignRight}, 0x54000002},
      {14, {Simple}, 0x5400000B}, {14, {NoWrap}, 0x5400000C}, {14, {NoPrefix}, 0x54000080},
      {14, {BlackRect}, 0x54000004}, {14, {GrayRect}, 0x54000005}, {14, {WhiteRect}, 0x54000006},
      {14, {BlackFrame}, 0x54000007}, {14, {GrayFrame}, 0x54000008}, {14, {WhiteFrame}, 0x54000009},
      {14, {NoPrefix, AlignCenter}, 0x54000001}, {14, {AlignCenter, NoPrefix}, 0x54000081},
      // List boxes and combo boxes.
      {15, {MultiSelect}, 0x54800009}, {15, {MultiColumn}, 0x54800201}, {15, {OwnerDraw}, 0x54800011},
      {16, {OwnerDraw}, 0x54000013}, {17, {OwnerDraw}, 0x54000012}, {15, {NoNotify}, 0x54800000},
      {15, {Sort}, 0x54800003}, {15, {NoReDraw}, 0x54800005}, {15, {OwnerDrawVariable}, 0x54800021},
      {16, {OwnerDrawVariable}, 0x54000023}, {17, {OwnerDrawVariable}, 0x54000022},
      {15, {HasStrings}, 0x54800041}, {15, {UseTabStops}, 0x54800081}, {15, {NoIntegralHeight}, 0x54800101},
      {15, {WantKeyboardInput}, 0x54800401}, {15, {ExtendedSel}, 0x54800801}, {15, {DisableNoScroll}, 0x54801001},
      {16, {AutoHScroll}, 0x54000043}, {17, {AutoHScroll}, 0x54000042}, {17, {OEMConvert}, 0x54000082},
      {16, {OEMConvert}, 0x54000003}, {16, {Sort}, 0x54000103}, {17, {Sort}, 0x54000102},
      {16, {HasStrings}, 0x54000203}, {17, {HasStrings}, 0x54000202}, {16, {NoIntegralHeight}, 0x54000403},
      {17, {NoIntegralHeight}, 0x54000402}, {16, {DisableNoScroll}, 0x54000803}, {17, {DisableNoScroll}, 0x54000802},
      // Custom controls.
      {20, {Border}, 0x54800000}, {20, {TopMost}, 0x54000000, 0x08}, {20, {Transparent}, 0x54000000, 0x20},
      {8, {TopMost, Transparent, Border}, 0x54000000},
      // Raw bits after 0, values no type lists, repeated flags.
      {8, {TabStop, 0, 0x100}, 0x54010100}, {8, {0, TabStop}, 0x5400001A}, {13, {99, 23}, 0x54800000},
      {8, {Invisible, Invisible}, 0x44000000}, {8, {Group, Group}, 0x54020000},
  };
  for (const StyleCase& c : cases) {
    ControlStyle s = controlStyle(c.type, listOf(c.flags));
    EXPECT_EQ(s.style, c.style) << "type " << c.type << " first flag " << (c.flags.empty() ? 0 : c.flags[0]);
    EXPECT_EQ(s.extendedStyle, c.extended) << "type " << c.type;
  }
}

TEST(WindowStyles, EveryDialogRule) {
  using namespace wsf;
  struct Case {
    intptr_t type;
    std::vector<intptr_t> flags;
    bool font;
    std::optional<uint32_t> style;
  };
  const std::vector<Case> cases{
      {6, {}, false, 0x90000080},           {5, {}, false, 0x90800000},
      {5, {SizeBorder}, false, 0x90840000}, {5, {Close}, false, 0x90880000},
      {5, {Maximize}, false, 0x90810000},   {5, {Minimize}, false, 0x90820000},
      {5, {HScroll}, false, 0x90900000},    {5, {VScroll}, false, 0x90A00000},
      {5, {TitleBar}, false, 0x90C00000},   {5, {Invisible, Visible}, false, 0x90800000},
      {5, {Invisible}, false, 0x80800000},  {5, {Disabled}, false, 0x98800000},
      {5, {ClipChildren}, false, 0x92800000}, {5, {ClipSiblings}, false, 0x94800000},
      {5, {ChildDialog}, false, 0x50800000}, {6, {ChildDialog}, false, std::nullopt},
      {6, {TitleBar, Close}, false, 0x90C80080}, {6, {}, true, 0x900000C0},
      {5, {Border, Default, TabStop}, false, 0x90800000}, {5, {ChildDialog, 0, static_cast<intptr_t>(0x80000000u)}, false, 0xD0800000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dialogStyle(c.type, listOf(c.flags), c.font), c.style) << "type " << c.type;
}

class DialogTemplates : public ResFileTest {
 protected:
  void SetUp() override { previousUnits = setDialogBaseUnits({8, 16}); }
  void TearDown() override { setDialogBaseUnits(previousUnits); }
  static Bytes build(const ListCell* list, int expected = dialogFailure::none) {
    ByteWriter out;
    EXPECT_EQ(buildDialogTemplate(out, list), expected);
    return {out.view().begin(), out.view().end()};
  }
  DialogBaseUnits previousUnits{};
};

TEST_F(DialogTemplates, ModalDialogWithTitleBarAndClose) {
  Bytes t = build(pointerList({dialog(6, intList({wsf::TitleBar, wsf::Close}), u"About", {10, 20, 210, 120})}));
  EXPECT_EQ(dword(t, 0), 0x90C80080u);
  EXPECT_EQ(dword(t, 4), 0u);
  EXPECT_EQ(word(t, 8), 0);  // no controls
  EXPECT_EQ(word(t, 10), 10); EXPECT_EQ(word(t, 12), 20); EXPECT_EQ(word(t, 14), 200); EXPECT_EQ(word(t, 16), 100);
  EXPECT_EQ(word(t, 18), 0); EXPECT_EQ(word(t, 20), 0);  // no menu, no class
  EXPECT_EQ(word(t, 22), 'A');
  EXPECT_EQ(t.size(), 36u);  // 22 + "About" and terminator (12), padded to 4
}

TEST_F(DialogTemplates, FontComesAfterTheTitle) {
  auto* d = newRecord<windef_dlgFont>();
  *d = {windefKind::dlgFont, wdef(5, {0, 0, 10, 10}, u"T"), newString(u"Tahoma"), 9, emptyList};
  Bytes t = build(pointerList({d}));
  EXPECT_EQ(dword(t, 0), 0x90800040u);
  EXPECT_EQ(word(t, 22), 'T');
  EXPECT_EQ(word(t, 26), 9);
  EXPECT_EQ(word(t, 28), 'T'); EXPECT_EQ(word(t, 30), 'a');
  EXPECT_EQ(t.size(), 44u);  // 28 + "Tahoma" with terminator (14), padded
}

TEST_F(DialogTemplates, IconControlTakes28Bytes) {
  auto* icon = newRecord<windef_icon>();
  *icon = {windefKind::icon, wdef(19, {1, 2, 33, 34}, u"ignored"), 5, 107, emptyList};
  Bytes t = build(pointerList({dialog(6, emptyList, u""), icon}));
  ASSERT_EQ(t.size(), 24u + 28u);
  EXPECT_EQ(word(t, 8), 1);
  EXPECT_EQ(dword(t, 24), 0x54000003u);
  EXPECT_EQ(word(t, 32), 1); EXPECT_EQ(word(t, 34), 2); EXPECT_EQ(word(t, 36), 32); EXPECT_EQ(word(t, 38), 32);
  EXPECT_EQ(word(t, 40), 5);
  EXPECT_EQ(word(t, 42), 0xFFFF); EXPECT_EQ(word(t, 44), 0x0082);
  EXPECT_EQ(word(t, 46), 0xFFFF); EXPECT_EQ(word(t, 48), 107);
  EXPECT_EQ(word(t, 50), 0);
}

TEST_F(DialogTemplates, CustomControlNamesItsClassAndHasAnExtendedStyle) {
  auto* custom = newRecord<windef_customctl>();
  *custom = {windefKind::customctl, wdef(20, {0, 0, 5, 5}, u"t"), newString(u"Cls"), 9, intList({wsf::TopMost})};
  Bytes t = build(pointerList({dialog(6, emptyList, u""), custom}));
  EXPECT_EQ(dword(t, 28), 0x08u);
  EXPECT_EQ(word(t, 42), 'C');
  EXPECT_EQ(word(t, 48), 0);  // class terminator
  EXPECT_EQ(word(t, 50), 't');
}

TEST_F(DialogTemplates, PixelsAreConvertedAndDialogUnitsKept) {
  Bytes t = build(pointerList({dialog(6, emptyList, u"", {16, 32, 96, 64}, 0),
                               control(8, 1, emptyList, u"", {16, 32, 96, 64})}));
  // 16 x 4 / 8, 32 x 8 / 16, width 80 x 4 / 8, height 32 x 8 / 16.
  EXPECT_EQ(word(t, 10), 8); EXPECT_EQ(word(t, 12), 16); EXPECT_EQ(word(t, 14), 40); EXPECT_EQ(word(t, 16), 16);
  EXPECT_EQ(word(t, 32), 16); EXPECT_EQ(word(t, 34), 32); EXPECT_EQ(word(t, 36), 80); EXPECT_EQ(word(t, 38), 32);
}

TEST_F(DialogTemplates, Failures) {
  const windef_dlg* good = dialog(5, emptyList);
  auto* custom = newRecord<windef_customctl>();
  *custom = {windefKind::customctl, wdef(20, {0, 0, 5, 5}, u""), newString(u""), 1, emptyList};
  auto* top = newRecord<windef_struct>();
  *top = {windefKind::topwin, wdef(8, {0, 0, 1, 1}, u"")};
  build(emptyList, dialogFailure::badDefinition);
  build(pointerList({control(8, 1, emptyList)}), dialogFailure::badDefinition);
  build(pointerList({good, good}), dialogFailure::badDefinition);
  build(pointerList({good, top}), dialogFailure::badDefinition);
  build(pointerList({good, control(7, 1, emptyList)}), dialogFailure::badControl);
  build(pointerList({good, control(21, 1, emptyList)}), dialogFailure::badControl);
  build(pointerList({good, control(20, 1, emptyList)}), dialogFailure::badControl);
  build(pointerList({good, custom}), dialogFailure::badControl);
  build(pointerList({dialog(6, intList({wsf::ChildDialog}))}), dialogFailure::badControl);
}

TEST_F(DialogTemplates, FailedDialogsLeaveAWellFormedFile) {
  begin_resgen(res.c_str(), nullptr);
  gen_manifestInfo("one");
  gen_dialog(pointerList({dialog(5, emptyList), control(7, 1, emptyList)}), 1, u"BAD");
  gen_dialog(pointerList({control(8, 1, emptyList)}), 2, nullptr);
  gen_dialog(pointerList({dialog(5, emptyList), control(8, 1, emptyList)}), 3, nullptr);
  end_resgen();
  auto entries = entriesOf(readBytes(path("out.res")));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].header.type.ordinal, 5);
  EXPECT_EQ(entries[1].header.name.ordinal, 3);
  EXPECT_EQ(entries[1].header.dataSize % 4, 0u);
}

// A dialog read back gives definitions that write the same template again.
TEST_F(DialogTemplates, ReadBackWritesTheSameTemplate) {
  using namespace wsf;
  auto* font = newRecord<windef_dlgFont>();
  *font = {windefKind::dlgFont, wdef(6, {5, 6, 205, 106}, u"Settings"), newString(u"MS Shell Dlg"), 8,
           intList({TitleBar, Close, Invisible})};
  auto* icon = newRecord<windef_icon>();
  *icon = {windefKind::icon, wdef(19, {1, 1, 21, 21}, u""), 10, 3, emptyList};
  auto* custom = newRecord<windef_customctl>();
  *custom = {windefKind::customctl, wdef(20, {0, 0, 50, 50}, u"c"), newString(u"Grid"), 11,
             intList({Border, Transparent, HScroll})};
  ListCell* list = pointerList({font,
                                control(8, 1, intList({Default, TabStop}), u"OK"),
                                control(9, 2, intList({Auto, LeftText, Group})),
                                control(10, 3, intList({Auto3State, Disabled})),
                                control(10, 4, intList({ThreeState})),
                                control(12, 5, intList({Invisible})),
                                control(13, 6, intList({NoBorder, MultiLine, NoClipSiblings})),
                                control(14, 7, intList({AlignRight, NoPrefix})),
                                control(15, 8, intList({NoNotify, Sort, NoBorder})),
                                control(16, 9, intList({Sort, VScroll})),
                                control(17, 12, intList({OEMConvert})),
                                control(18, 13, intList({Disabled})),
                                control(8, 14, intList({OwnerDraw})),
                                icon,
                                custom});
  Bytes first = build(list);
  begin_resgen(res.c_str(), nullptr);
  gen_dialog(list, 100, nullptr);
  end_resgen();
  ListCell* codes = nullptr;
  ListCell* names = nullptr;
  int status = -1;
  res_get_types(res.c_str(), &codes, &names, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(integersOf(codes), (std::vector<intptr_t>{5, 200}));
  EXPECT_EQ(stringsOf(names), (std::vector<std::u16string>{u"", u""}));
  ListCell* back = res_get_dialog(100);
  EXPECT_EQ(listLength(back), listLength(list));
  EXPECT_EQ(build(back), first);
  EXPECT_EQ(res_get_dialog(101), emptyList);
}

}  // namespace
}  // namespace ZrkResource::testing
