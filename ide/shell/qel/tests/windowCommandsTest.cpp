#include "ide/shell/qel/windowCommands.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/jui/headlessJui.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace zrk::ide::shell::qel {
namespace {

using namespace ZRK_JUI;

bool visible(Jui& jui, WinHandle w) {
  for (int flag : jui.win_GetState(w))
    if (flag == winState::visible) return true;
  return false;
}

// Two editors and two other documents (project window, Messages window) in
// the task window's MDI client; each arrangement moves only the editors
// and leaves the others where they were, visible.
TEST(WindowCommands, OnlyTextEditorsAreArrangedAndTheOthersStayVisible) {
  for (arrangement how : {arrangement::verticalTile, arrangement::horizontalTile, arrangement::cascade}) {
    HeadlessJui jui;
    jui.jui_SetAttrVal(attribute::mdiMode, 1);
    jui.setIdle([&] {
      auto document = [&](Rect r) {
        const intptr_t flags[] = {wsf::TitleBar};
        return jui.win_Create(winType::topLevel, r, u"doc", nullptr, jui.jui_GetTaskWin(), flags,
                              [](WinHandle, const Event&) { return std::nullopt; }, 0);
      };
      WinHandle editor1 = document({10, 10, 50, 50}), editor2 = document({20, 20, 60, 60});
      WinHandle project = document({0, 0, 30, 30}), messages = document({5, 100, 200, 150});
      Rect projectBefore = jui.win_GetOuterRect(project), messagesBefore = jui.win_GetOuterRect(messages);
      Rect editorBefore = jui.win_GetOuterRect(editor1);
      const WinHandle others[] = {project, messages};
      arrangeTextEditors(jui, others, how);
      EXPECT_EQ(jui.win_GetOuterRect(project), projectBefore);
      EXPECT_EQ(jui.win_GetOuterRect(messages), messagesBefore);
      EXPECT_TRUE(visible(jui, project));
      EXPECT_TRUE(visible(jui, messages));
      EXPECT_NE(jui.win_GetOuterRect(editor1), editorBefore);
      EXPECT_NE(jui.win_GetOuterRect(editor1), jui.win_GetOuterRect(editor2));
      jui.win_Destroy(jui.jui_GetTaskWin());
      return true;
    });
    const intptr_t flags[] = {wsf::TitleBar};
    jui.init(flags, [](WinHandle, const Event&) { return std::nullopt; }, nullptr, u"t", u"t");
  }
}

TEST(WindowCommands, WithoutEditorsNothingMovesAndAHandleThatIsNoWindowRaises) {
  HeadlessJui jui;
  jui.jui_SetAttrVal(attribute::mdiMode, 1);
  jui.setIdle([&] {
    const intptr_t flags[] = {wsf::TitleBar};
    WinHandle messages = jui.win_Create(winType::topLevel, {5, 100, 200, 150}, u"Messages", nullptr,
                                        jui.jui_GetTaskWin(), flags,
                                        [](WinHandle, const Event&) { return std::nullopt; }, 0);
    Rect before = jui.win_GetOuterRect(messages);
    const WinHandle others[] = {messages};
    arrangeTextEditors(jui, others, arrangement::verticalTile);
    EXPECT_EQ(jui.win_GetOuterRect(messages), before);
    EXPECT_TRUE(visible(jui, messages));
    const WinHandle gone[] = {987654};
    auto raised = ZRK::Kernel::testing::raisedBy([&] { set_window_state(jui, gone, winState::invisible); });
    EXPECT_TRUE(raised);
    if (raised) EXPECT_EQ(raised->code(), juiErrorCode::nativeCall);
    jui.win_Destroy(jui.jui_GetTaskWin());
    return true;
  });
  const intptr_t flags[] = {wsf::TitleBar};
  jui.init(flags, [](WinHandle, const Event&) { return std::nullopt; }, nullptr, u"t", u"t");
}

}  // namespace
}  // namespace zrk::ide::shell::qel
