// What the tests of document windows share: the headless frame with a
// studio and the list of document windows, a file store of made-up file
// objects, and a project environment document held in memory.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ide/shell/Control/Studio/tests/studioTesting.h"
#include "ide/shell/Control/ideWindow/ideWindow.h"

namespace zrk::ide::testing {

// File objects known by identity only, as the store hands them out.
struct fakeFiles : documentFiles {
  struct state {
    bool readOnly = false;
    std::u16string extension;
    std::optional<gui::WinHandle> editor;
  };
  std::map<const fileObject*, state> states;
  observable::event1<fileStateChange> changes;

  std::shared_ptr<fileObject> make(std::u16string extension, bool isReadOnly = false) {
    // The object's identity is all a window uses of it.
    auto owner = std::make_shared<int>(0);
    std::shared_ptr<fileObject> file(owner, reinterpret_cast<fileObject*>(owner.get()));
    states[file.get()] = {isReadOnly, std::move(extension), std::nullopt};
    return file;
  }
  bool readOnly(const fileObject& file) override { return states.at(&file).readOnly; }
  std::u16string lowExtension(const fileObject& file) override { return states.at(&file).extension; }
  observable::event1<fileStateChange>& stateChangeEvent() override { return changes; }
  std::optional<gui::WinHandle> editorWindowOf(const fileObject& file) override { return states.at(&file).editor; }
};

struct recordValues : windowRecord {
  std::u16string kind;
  ZRK_JUI::Rect outer;
  windowCursor cursor;
  bool opened = false;
  bool minimized = false;
  void winRect(const ZRK_JUI::Rect& r) override { outer = r; }
  ZRK_JUI::Rect winRect() const override { return outer; }
  void winMinimized(bool m) override { minimized = m; }
  bool winMinimized() const override { return minimized; }
};

// The document's window list, and the main project's state.
struct fakeRecords : windowRecords {
  std::optional<projectState> state;
  std::vector<std::shared_ptr<windowRecord>> list;

  static recordValues& values(const std::shared_ptr<windowRecord>& r) { return static_cast<recordValues&>(*r); }
  std::optional<projectState> mainProjectState() override { return state; }
  std::shared_ptr<windowRecord> _createWindow(const std::u16string& kind, const ZRK_JUI::Rect& outer,
                                              const windowCursor& cursor, bool opened, bool minimized) override {
    auto r = std::make_shared<recordValues>();
    r->kind = kind;
    r->outer = outer;
    r->cursor = cursor;
    r->opened = opened;
    r->minimized = minimized;
    return r;
  }
  std::shared_ptr<windowRecord> _updateWindow(const std::shared_ptr<windowRecord>& record) override {
    for (const std::shared_ptr<windowRecord>& stored : list)
      if (values(stored).kind == values(record).kind) {
        values(stored).outer = values(record).outer;
        values(stored).cursor = values(record).cursor;
        values(stored).opened = values(record).opened;
        values(stored).minimized = values(record).minimized;
        return stored;
      }
    list.push_back(record);
    return record;
  }
  void addWindow(const std::shared_ptr<windowRecord>& record) override { list.push_back(record); }
  void removeWindow(const std::shared_ptr<windowRecord>& record) override { std::erase(list, record); }
};

struct DocumentWindows : ::testing::Test, studioWorld {
  std::unique_ptr<studio> made = makeStudio();
  studio& s = *made;
  gui::applicationWindow frame{jui};
  fakeFiles files;
  fakeRecords records;
  ideWindowList list{s, frame, history, signals, &files, &records};

  DocumentWindows() { create(frame, 0, u"frame"); }

  gui::WinHandle create(gui::window& w, gui::WinHandle parent, std::u16string_view title) {
    int type = parent ? ZRK_JUI::winType::child : ZRK_JUI::winType::topLevel;
    return jui.win_Create(type, {0, 0, 300, 200}, title, nullptr, parent, {}, w.eventHandler(), 0);
  }
  std::u16string text(const ideWindow& w) { return jui.win_GetText(w.handle()); }
};

// A document window with a window of its own.
struct document {
  gui::window win;
  std::unique_ptr<ideWindow> ide;
  document(DocumentWindows& t, std::u16string_view title, std::u16string kind = u"editor") : win(t.jui) {
    t.create(win, 0, title);
    ide = ideWindow::_newIdeWindow(t.list, std::move(kind), win);
  }
};

}  // namespace zrk::ide::testing
