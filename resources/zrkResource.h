// zrkRes: the exported functions of the resource library.
//
// Writing: one .res file per session (begin_resgen ... end_resgen), entries
// appended by the gen_ functions in the caller's order. Reading:
// res_get_types lists a .res file or a 32-bit executable and makes it the
// file that the other res_get_ functions read. Image editing: the edicon_
// pixel operations on image buffers and palettes, and the single-image icon,
// cursor and bitmap files.
//
// Texts are terminated UTF-16 strings (the manifest text is 8-bit); ids are
// 32-bit integers of which the low 16 bits are written. Lists are the GUI
// library's. Everything returned lives on the collected heap, booked under
// the memory-profile context 17 "JUIRes". Errors raise the GUI library's
// run-time error with code 6005 and a message that starts with the
// operation's name.
//
// The session and the reader's file are one per process: callers serialise
// their use, as these exports have no place for a context.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/jui/juiStructures.h"
#include "platform/jui/juiWindow.h"
#include "resources/versionInfo.h"

namespace ZrkResource {

using ZRK_JUI::ListCell;

// Session.
int begin_resgen(const char16_t* resFile, const char16_t* other);
int end_resgen();
void add_ResFile(const char16_t* resFile);

// Entries.
void gen_menu(const ZRK_JUI::menu_struct* menu, int32_t id, const char16_t* name);
void gen_accel(int32_t id, const ListCell* modifiers, const ListCell* keys, const ListCell* commands);
void gen_strings(const ListCell* strings, const ListCell* ids);
void gen_dialog(const ListCell* windefs, int32_t id, const char16_t* name);
void gen_icon(const char16_t* icoFile, int32_t id, const char16_t* name);
void gen_cursor(const char16_t* curFile, int32_t id, const char16_t* name);
void gen_bitmap(const char16_t* bmpFile, int32_t id, const char16_t* name);
void gen_versioninfo(const HEAD_VERSIONINFO* head, const ListCell* blocks);
void gen_manifestInfo(const char* text);
void gen_typelibinfo(const char16_t* tlbFile);
int update_timeinfo(const char16_t* resFile, const char16_t* key, const char16_t* value);

// Reading.
void res_get_types(const char16_t* file, ListCell** codes, ListCell** names, int* status);
void res_get_versioninfo(int32_t id, HEAD_VERSIONINFO* head, ListCell** blocks);
void res_get_str(int32_t block, ListCell** strings, ListCell** ids);
ListCell* res_get_dialog(int32_t id);
ZRK_JUI::menu_struct* res_get_menu(int32_t id);
uint8_t* res_get_icon(uint32_t* size, int32_t id);
uint8_t* res_get_cursor(uint32_t* size, int32_t id);
uint8_t* res_get_bitmap(uint32_t* size, int32_t id);
int res_get_write_bitmap(const char16_t* outFile, int32_t id);

// Image buffers (pointers to the first pixel byte; see imageBuffer.h).
uint8_t* edicon_NewImage(int32_t colours, int32_t mode, int32_t width, int32_t height, uint8_t** palette);
uint8_t* edicon_BackCopy(const uint8_t* image, int32_t mode, int32_t width, int32_t height);
uint8_t edicon_GetNumColor(const uint8_t* image, int32_t mode, int32_t x, int32_t y, int32_t width, int32_t height,
                           int32_t* mask);
void edicon_SetNumColor(uint8_t* image, int32_t mode, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t mask, uint8_t colour);
void edicon_FloodFill(uint8_t* image, int32_t mode, int32_t x, int32_t y, int32_t width, int32_t height,
                      uint8_t colour, int32_t mask);
void edicon_InverseImage(uint8_t* image, int32_t width, int32_t height, int32_t n);
uint32_t edicon_ByteColor(uint8_t index, const uint8_t* palette);
std::optional<uint8_t> edicon_ColorByte(const uint8_t* palette, uint32_t colour);
void edicon_TestCursor(ZRK_JUI::WINDOW window, const uint8_t* image, int32_t hotSpotX, int32_t hotSpotY,
                       int32_t width, int32_t height);

// Icon, cursor and bitmap files. The readers answer null when they cannot
// read the file.
int edicon_SetIconToFile(const char16_t* file, const uint8_t* image, int32_t colours, const uint8_t* palette,
                         int32_t width, int32_t height);
uint8_t* edicon_GetIconFromFile(const char16_t* file, int32_t* colours, uint8_t** palette, int32_t* width,
                                int32_t* height);
int edicon_SetCursorToFile(const char16_t* file, const uint8_t* image, int32_t colours, const uint8_t* palette,
                           int32_t width, int32_t height, int32_t hotSpotX, int32_t hotSpotY);
uint8_t* edicon_GetCursorFromFile(const char16_t* file, int32_t* colours, uint8_t** palette, int32_t* width,
                                  int32_t* height, int32_t* hotSpotX, int32_t* hotSpotY);
int edicon_SetBitMapToFile(const char16_t* file, const uint8_t* image, int32_t colours, const uint8_t* palette,
                           int32_t width, int32_t height);
uint8_t* edicon_GetBitMapFromFile(const char16_t* file, int32_t* colours, uint8_t** palette, int32_t* width,
                                  int32_t* height);

}  // namespace ZrkResource
