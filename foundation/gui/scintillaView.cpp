#include "foundation/gui/scintillaView.h"

// Lexilla's header needs the lexer interface declared first.
#include <Scintilla.h>
#include <ILexer.h>
#include <Lexilla.h>

#include <mutex>
#include <vector>

#include "foundation/exceptions/nativeCallException.h"
#include "foundation/ustring.h"
#include "platform/imageBase.h"

namespace zrk::gui {
namespace {

// The static library's window classes are the process's: registered once,
// by the first view.
void registerScintillaClasses() {
  static std::once_flag registered;
  std::call_once(registered,
                 [] { Scintilla_RegisterClasses(const_cast<void*>(platform::programImageBase())); });
}

}  // namespace

scintillaView::scintillaView(const window& parent, int id, Rect rect) {
  registerScintillaClasses();
  control_ = platform::NativeControl::create(u"Scintilla", parent.handle(), id, 0, static_cast<int>(rect.left),
                                             static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left),
                                             static_cast<int>(rect.bottom - rect.top));
  if (!control_) throw nativeCallException(u"CreateWindowEx", 0, u"", {{u"Class", u"Scintilla"}});
  send(SCI_SETCODEPAGE, SC_CP_UTF8);
}

void scintillaView::move(Rect rect) const {
  control_->move(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left),
                 static_cast<int>(rect.bottom - rect.top));
}

void scintillaView::setText(std::u16string_view text) const {
  std::string bytes = toUtf8Lossy(text);
  send(SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(bytes.c_str()));
}

std::u16string scintillaView::text() const {
  auto length = static_cast<size_t>(send(SCI_GETLENGTH));
  std::vector<char> bytes(length + 1);
  send(SCI_GETTEXT, length + 1, reinterpret_cast<intptr_t>(bytes.data()));
  return fromUtf8Lossy(std::string_view(bytes.data(), length));
}

bool scintillaView::setLexer(const char* name) const {
  Scintilla::ILexer5* lexer = CreateLexer(name);
  if (!lexer) return false;
  send(SCI_SETILEXER, 0, reinterpret_cast<intptr_t>(lexer));
  return true;
}

void scintillaView::setKeywords(int set, const char* words) const {
  send(SCI_SETKEYWORDS, static_cast<uintptr_t>(set), reinterpret_cast<intptr_t>(words));
}

int scintillaView::styleAt(intptr_t position) const {
  send(SCI_COLOURISE, 0, -1);
  return static_cast<int>(send(SCI_GETSTYLEAT, static_cast<uintptr_t>(position)));
}

}  // namespace zrk::gui
