// The title of a document window: its base title, then " - zoom: 110.0 %"
// when the zoom factor is not 1.0, then " [ReadOnly]" for a window whose
// file is read-only.
#pragma once

#include <string>
#include <string_view>

namespace zrk::ide {

std::u16string ideWindowTitle(std::u16string_view windowTitle, double zoomFactor, bool readOnly);

}  // namespace zrk::ide
