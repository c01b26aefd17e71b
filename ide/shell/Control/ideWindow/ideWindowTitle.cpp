#include "ide/shell/Control/ideWindow/ideWindowTitle.h"

#include <cmath>

#include "ide/shell/Control/Studio/studio.h"

namespace zrk::ide {

std::u16string ideWindowTitle(std::u16string_view windowTitle, double zoomFactor, bool readOnly) {
  std::u16string title(windowTitle);
  if (std::fabs(zoomFactor - 1.0) > 0.000001) title += u" - zoom: " + zoomPercentText(zoomFactor) + u" %";
  if (readOnly) title += u" [ReadOnly]";
  return title;
}

}  // namespace zrk::ide
