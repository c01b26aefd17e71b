// The desktop shell's services a program asks of it: opening a file with
// its associated program, and the question box with Yes and No.
#pragma once

#include <cstdint>
#include <string_view>

namespace zrk::platform {

// How the started program is asked to show its window: the show-window
// values SW_HIDE and SW_SHOW.
enum class windowShow : int { hidden = 0, shown = 5 };

// ShellExecuteW with the verb "open", no parameters, no working folder, no
// owner window and the show value; the shell's result (above 32 when the
// program was started; the caller does not wait for it). Linux: no file
// has an associated program there; the answer is 31 (no association).
intptr_t shellOpen(std::u16string_view fileName, windowShow show = windowShow::shown);

// A task-modal question box with the question icon, Yes and No buttons,
// No the default; true on Yes. Linux: the caption and the text on
// standard error; the answer is No.
bool askYesNo(std::u16string_view caption, std::u16string_view text);

}  // namespace zrk::platform
