/* A program that reads its own resources through the Windows API and
   prints what it finds: strings, an icon, a menu named by text, a named
   resource under a numbered type, a dialog template and the version block,
   with whether the last two lie at 4-byte aligned addresses (the loader
   hands out the data where the image's resource directory puts it). */
#include "console.h"

typedef unsigned short wchar;
typedef void* HMODULE;
#define NUMBERED(n) ((const wchar*)(unsigned long long)(n))

SAMPLE_IMPORT HMODULE __stdcall GetModuleHandleW(const wchar* name);
SAMPLE_IMPORT void* __stdcall FindResourceW(HMODULE module, const wchar* name, const wchar* type);
SAMPLE_IMPORT void* __stdcall LoadResource(HMODULE module, void* found);
SAMPLE_IMPORT void* __stdcall LockResource(void* loaded);
SAMPLE_IMPORT unsigned __stdcall SizeofResource(HMODULE module, void* found);
SAMPLE_IMPORT int __stdcall LoadStringW(HMODULE module, unsigned id, wchar* buffer, int size);
SAMPLE_IMPORT void* __stdcall LoadIconW(HMODULE module, const wchar* name);
SAMPLE_IMPORT void* __stdcall LoadMenuW(HMODULE module, const wchar* name);
SAMPLE_IMPORT int __stdcall GetMenuItemCount(void* menu);

static HMODULE module;

static void writeWide(const wchar* text, int length) {
  char narrow[128];
  int i = 0;
  for (; i < length && i < 127; ++i) narrow[i] = text[i] < 128 ? (char)text[i] : '?';
  narrow[i] = 0;
  writeText(narrow);
}

static void string(unsigned id) {
  wchar buffer[64];
  int length = LoadStringW(module, id, buffer, 64);
  writeText("string ");
  writeNumber(id);
  writeText(": ");
  if (length > 0) writeWide(buffer, length); else writeText("none");
  writeText("\n");
}

/* The resource's bytes, or 0; its size in *size. */
static const unsigned char* resource(const wchar* name, const wchar* type, unsigned* size) {
  void* found = FindResourceW(module, name, type);
  if (!found) return 0;
  *size = SizeofResource(module, found);
  return LockResource(LoadResource(module, found));
}

static void alignment(const void* data) { writeText(((unsigned long long)data & 3) ? " unaligned\n" : " aligned\n"); }

static void hex(unsigned value) {
  char text[9];
  for (int i = 7; i >= 0; --i, value >>= 4) text[i] = "0123456789abcdef"[value & 15];
  text[8] = 0;
  writeText(text);
}

void start(void) {
  unsigned size = 0;
  module = GetModuleHandleW(0);
  string(1);
  string(2);
  string(17);
  writeText(LoadIconW(module, NUMBERED(1)) ? "icon 1: loaded\n" : "icon 1: none\n");
  void* menu = LoadMenuW(module, (const wchar*)L"MAINMENU");
  writeText("menu MAINMENU: ");
  writeNumber(menu ? GetMenuItemCount(menu) : -1);
  writeText(" items\n");
  const unsigned char* named = resource((const wchar*)L"NAMED", NUMBERED(10), &size);
  writeText("named NAMED: ");
  if (named) {
    writeNumber(size);
    writeText(" bytes ");
    for (unsigned i = 0; i < size; ++i) writeNumber(named[i]), writeText(" ");
    writeText("\n");
  } else {
    writeText("none\n");
  }
  const unsigned char* dialog = resource(NUMBERED(100), NUMBERED(5), &size);
  writeText("dialog 100: ");
  if (dialog) {
    hex(*(const unsigned*)dialog);
    alignment(dialog);
  } else {
    writeText("none\n");
  }
  /* VS_VERSIONINFO: 3 words, "VS_VERSION_INFO" and its NUL, padding to 40,
     then the fixed part: signature, structure version, file version. */
  const unsigned char* version = resource(NUMBERED(1), NUMBERED(16), &size);
  writeText("version: ");
  if (version && ((const unsigned*)(version + 40))[0] == 0xFEEF04BD) {
    const unsigned* fixed = (const unsigned*)(version + 40);
    writeNumber(fixed[2] >> 16), writeText("."), writeNumber(fixed[2] & 0xFFFF), writeText(".");
    writeNumber(fixed[3] >> 16), writeText("."), writeNumber(fixed[3] & 0xFFFF);
    alignment(version);
  } else {
    writeText("none\n");
  }
  ExitProcess(0);
}
