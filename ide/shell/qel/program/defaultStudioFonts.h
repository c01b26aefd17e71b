// The studio's unscaled fonts as an empty settings store gives them: the
// main font Verdana 8, the monospace font Consolas 9. The IDE program uses
// them until the stored font settings are read.
#pragma once

#include <memory>

#include "ide/shell/Control/Studio/studio.h"

namespace zrk::ide::shell::qel {

class defaultStudioFonts : public studioFonts {
 public:
  Font mainFont() override { return {u"Verdana", 8, 0}; }
  std::shared_ptr<observable::varM<Font>> monotypeFontVar() override { return monotype_; }

 private:
  std::shared_ptr<observable::varM<Font>> monotype_ =
      std::make_shared<observable::varM<Font>>(Font{u"Consolas", 9, 0});
};

}  // namespace zrk::ide::shell::qel
