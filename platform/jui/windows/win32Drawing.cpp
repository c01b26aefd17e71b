// Drawing and fonts of the Windows form: each operation takes the window's
// device context (the paint context while e_Update is handled), selects
// the window's pen, brush, draw mode and font, and puts them back.
#include "platform/jui/windows/win32Jui.h"

namespace ZRK_JUI {

namespace {

// The device context of a window and the window's drawing settings
// selected into it, for one operation.
class DrawingContext {
 public:
  DrawingContext(HWND window, const Win32Jui::Extra& extra, const char16_t* function)
      : window_(window), dc_(extra.paintDC ? extra.paintDC : GetDC(window)), owned_(extra.paintDC == nullptr) {
    if (dc_ == nullptr) raiseNativeCallError(function, GetLastError());
    pen_ = CreatePen(PS_SOLID, extra.pen.width, extra.pen.color);
    brush_ = extra.brush.hollow ? static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)) : CreateSolidBrush(extra.brush.color);
    oldPen_ = SelectObject(dc_, pen_);
    oldBrush_ = SelectObject(dc_, brush_);
    oldFont_ = extra.font ? SelectObject(dc_, extra.font) : nullptr;
    oldMode_ = SetROP2(dc_, extra.mode == drawMode::invert ? R2_NOT : R2_COPYPEN);
    SetTextColor(dc_, extra.pen.color);
    SetBkMode(dc_, TRANSPARENT);
  }
  ~DrawingContext() {
    SetROP2(dc_, oldMode_);
    if (oldFont_) SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldBrush_);
    SelectObject(dc_, oldPen_);
    DeleteObject(pen_);
    DeleteObject(brush_);
    if (owned_) ReleaseDC(window_, dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  bool owned_;
  HPEN pen_;
  HBRUSH brush_;
  HGDIOBJ oldPen_, oldBrush_, oldFont_;
  int oldMode_;
};

HWND hwndOf(WinHandle window) { return reinterpret_cast<HWND>(window); }

}  // namespace

HFONT systemFontOf(const Font& font) {
  HDC screen = GetDC(nullptr);
  int height = -MulDiv(font.size, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontW(height, 0, 0, 0, font.styles & fontStyle::bold ? FW_BOLD : FW_NORMAL,
                     (font.styles & fontStyle::italic) != 0, (font.styles & fontStyle::underline) != 0, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                     reinterpret_cast<const wchar_t*>(font.face.c_str()));
}

void Win32Jui::draw_SetPen(WinHandle window, Pen pen) { extra(window, u"draw_SetPen").pen = pen; }
void Win32Jui::draw_SetBrush(WinHandle window, Brush brush) { extra(window, u"draw_SetBrush").brush = brush; }

void Win32Jui::draw_SetDrawMode(WinHandle window, int mode) {
  Extra& target = extra(window, u"draw_SetDrawMode");
  if (mode == drawMode::invert || mode == drawMode::copy) target.mode = mode;
}

void Win32Jui::draw_Rect(WinHandle window, Rect rect) {
  DrawingContext context(hwndOf(window), extra(window, u"draw_Rect"), u"draw_Rect");
  Rectangle(context.dc(), static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
            static_cast<int>(rect.bottom));
}

void Win32Jui::draw_Line(WinHandle window, Point from, Point to) {
  DrawingContext context(hwndOf(window), extra(window, u"draw_Line"), u"draw_Line");
  MoveToEx(context.dc(), static_cast<int>(from.x), static_cast<int>(from.y), nullptr);
  LineTo(context.dc(), static_cast<int>(to.x), static_cast<int>(to.y));
}

void Win32Jui::draw_Text(WinHandle window, intptr_t x, intptr_t y, std::u16string_view text) {
  DrawingContext context(hwndOf(window), extra(window, u"draw_Text"), u"draw_Text");
  UINT oldAlign = SetTextAlign(context.dc(), TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  TextOutW(context.dc(), static_cast<int>(x), static_cast<int>(y), reinterpret_cast<const wchar_t*>(text.data()),
           static_cast<int>(text.size()));
  SetTextAlign(context.dc(), oldAlign);
}

Point Win32Jui::win_GetTextExtent(WinHandle window, std::u16string_view text) {
  DrawingContext context(hwndOf(window), extra(window, u"win_GetTextExtent"), u"win_GetTextExtent");
  SIZE size{};
  if (!GetTextExtentPoint32W(context.dc(), reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
                             &size))
    raiseNativeCallError(u"win_GetTextExtent", GetLastError());
  return {size.cx, size.cy};
}

void Win32Jui::win_SetFont(WinHandle window, const Font& font) {
  Extra& target = extra(window, u"win_SetFont");
  HFONT created = systemFontOf(font);
  if (created == nullptr) raiseNativeCallError(u"win_SetFont", GetLastError());
  if (target.font) DeleteObject(target.font);
  target.font = created;
  knownRecord(window, u"win_SetFont").font = font;
}

Font Win32Jui::win_GetFont(WinHandle window) { return knownRecord(window, u"win_GetFont").font; }

void Win32Jui::win_Clear(WinHandle window, Rect rect, Color color) {
  Extra& target = extra(window, u"win_Clear");
  HDC dc = target.paintDC ? target.paintDC : GetDC(hwndOf(window));
  if (dc == nullptr) raiseNativeCallError(u"win_Clear", GetLastError());
  HBRUSH brush = CreateSolidBrush(color);
  RECT r{static_cast<LONG>(rect.left), static_cast<LONG>(rect.top), static_cast<LONG>(rect.right),
         static_cast<LONG>(rect.bottom)};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  if (!target.paintDC) ReleaseDC(hwndOf(window), dc);
}

}  // namespace ZRK_JUI
