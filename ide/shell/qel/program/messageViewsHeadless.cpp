#include <memory>

#include "ide/shell/qel/program/messageViews.h"

namespace zrk::ide::shell::qel {

namespace {

class blindView : public messageView {
 public:
  void write(std::u16string_view) override {}
  void setLines(unsigned) override {}
  int zoomLevel() const override { return 0; }
  void setZoomLevel(int) override {}
  observable::event1<int>& zoomEvent() override { return zoomEvent_; }
  void setFont(const ZRK_JUI::Font&) override {}

 private:
  observable::event1<int> zoomEvent_;  // never told: the level stays 0
};

}  // namespace

messageViewFactory messageViews() {
  return [](gui::window&, gui::Rect) -> std::unique_ptr<messageView> { return std::make_unique<blindView>(); };
}

}  // namespace zrk::ide::shell::qel
