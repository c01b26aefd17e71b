#include "linker/moduleDefinition.h"

#include <algorithm>
#include <array>
#include <optional>

#include "foundation/ustring.h"
#include "linker/coffFormat.h"
#include "linker/inputFiles.h"
#include "linker/optionPasses.h"

namespace zrk::link {
namespace {

enum Token : int {
  endOfFile = 0, name = 1, quoted = 2, at = 3, equals = 4, dot = 5, number = 6, endOfLine = 7,
  kwNAME = 10, kwDESCRIPTION, kwLIBRARY, kwEXETYPE, kwSTUB, kwPROTMODE, kwHEAPSIZE, kwSTACKSIZE, kwCODE, kwFIXED,
  kwMOVEABLE, kwDISCARDABLE, kwPRELOAD, kwLOADONCALL, kwDATA, kwNONE, kwSINGLE, kwMULTIPLE, kwSEGMENTS, kwCLASS,
  kwSHARED, kwNONSHARED, kwEXPORTS, kwRESIDENTNAME, kwUnused34, kwIMPORTS, kwNONDISCARDABLE, kwEXECUTEONLY,
  kwEXECUTEREAD, kwREADONLY, kwREADWRITE, kwINITGLOBAL, kwINITINSTANCE, kwWINDOWSAPI, kwWINDOWCOMPAT,
};

// The keywords by token code, from 10; code 34 is unused.
constexpr std::array<std::string_view, 35> keywords = {
    "NAME", "DESCRIPTION", "LIBRARY", "EXETYPE", "STUB", "PROTMODE", "HEAPSIZE", "STACKSIZE", "CODE", "FIXED",
    "MOVEABLE", "DISCARDABLE", "PRELOAD", "LOADONCALL", "DATA", "NONE", "SINGLE", "MULTIPLE", "SEGMENTS", "CLASS",
    "SHARED", "NONSHARED", "EXPORTS", "RESIDENTNAME", "", "IMPORTS", "NONDISCARDABLE", "EXECUTEONLY",
    "EXECUTEREAD", "READONLY", "READWRITE", "INITGLOBAL", "INITINSTANCE", "WINDOWSAPI", "WINDOWCOMPAT",
};

constexpr size_t longestLine = 200;

bool isKeyword(int token) { return token >= kwNAME; }

class DefinitionReader {
 public:
  DefinitionReader(LinkContext& link, std::string_view text, const std::u16string& fileName)
      : link_(link), s_(link.settings), text_(text.substr(0, text.find('\x1A'))), fileName_(fileName) {}

  void read() {
    link_.model.currentModule = link_.model.names.intern(toUtf8Lossy(fileName_));
    advance();
    while (token_ != endOfFile) {
      if (token_ == endOfLine) {
        advance();
        continue;
      }
      statement();
    }
  }

 private:
  [[noreturn]] void syntaxError() { link_.reporter.linkFatal(2537, fileName_, tokenText_, tokenLine_); }

  // Lexer: one token ahead in token_, its text and line.
  void advance() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r')) ++pos_;
    tokenLine_ = line_;
    if (pos_ >= text_.size()) return set(endOfFile, "");
    char c = text_[pos_];
    if (c == '\n' || pos_ - lineStart_ >= longestLine) {
      if (c == '\n') ++pos_;
      newLine();
      return set(endOfLine, "");
    }
    if (c == ';') {
      while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      return advance();
    }
    if (c == '.' || c == '=' || c == '@') {
      ++pos_;
      return set(c == '.' ? dot : c == '=' ? equals : at, std::string(1, c));
    }
    if (c == '\'') {
      size_t end = pos_ + 1;
      while (end < text_.size() && text_[end] != '\'') {
        if (text_[end] < ' ' || text_[end] > '~') break;
        ++end;
      }
      if (end >= text_.size() || text_[end] != '\'') {
        tokenText_ = std::string(text_.substr(pos_, end - pos_));
        syntaxError();
      }
      std::string body(text_.substr(pos_ + 1, end - pos_ - 1));
      pos_ = end + 1;
      return set(quoted, body);
    }
    auto nameStart = [](char ch) {
      return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '$' || ch == '?' ||
             ch == '@' || ch == '_';
    };
    if (!nameStart(c)) {
      tokenText_ = std::string(1, c);
      syntaxError();
    }
    size_t end = pos_;
    while (end < text_.size() && end - lineStart_ < longestLine &&
           std::string_view(" \t\r\n;=.").find(text_[end]) == std::string_view::npos)
      ++end;
    std::string word(text_.substr(pos_, end - pos_));
    pos_ = end;
    std::u16string wide = fromUtf8Lossy(word);
    if (std::optional<uint64_t> value = wholeNumber(wide); value && *value <= 0x7FFFFFFF) {
      numberValue_ = static_cast<int32_t>(*value);
      return set(number, word);
    }
    for (size_t k = 0; k < keywords.size(); ++k)
      if (!keywords[k].empty() && keywords[k] == word) return set(static_cast<int>(kwNAME + k), word);
    set(name, word);
  }

  void newLine() {
    ++line_;
    lineStart_ = pos_;
  }

  void set(int token, std::string text) {
    token_ = token;
    tokenText_ = std::move(text);
  }

  std::string expect(int token) {
    if (token_ != token) syntaxError();
    std::string text = tokenText_;
    advance();
    return text;
  }

  void endStatement() {
    if (token_ != endOfLine && token_ != endOfFile) syntaxError();
  }

  std::string pe(std::string name, std::string_view extension) {
    return s_.targetKind == TargetKind::pe ? name + std::string(extension) : name;
  }

  void moduleName(std::string value, bool library) {
    if (s_.moduleNamed) link_.reporter.linkWarning(2541);
    s_.moduleNamed = true;
    s_.moduleName = pe(std::move(value), library ? ".dll" : ".exe");
    if (library) s_.library = true;
    if (!s_.outputNamed) s_.outputName = fromUtf8Lossy(s_.moduleName);
  }

  uint64_t clamp(uint64_t value, uint64_t low, uint64_t high) { return value < low ? low : value > high ? high : value; }

  void statement() {
    int keyword = token_;
    constexpr int statements[] = {kwNAME, kwLIBRARY, kwDESCRIPTION, kwEXETYPE, kwSTUB, kwPROTMODE, kwHEAPSIZE,
                                  kwSTACKSIZE, kwCODE, kwDATA, kwSEGMENTS, kwEXPORTS, kwIMPORTS};
    if (std::find(std::begin(statements), std::end(statements), keyword) == std::end(statements)) syntaxError();
    advance();
    switch (keyword) {
      case kwNAME:
        moduleName(expect(name), false);
        if (token_ == kwWINDOWSAPI || token_ == kwWINDOWCOMPAT) {
          if (s_.subsystem == subsystemUnset) s_.subsystem = token_ == kwWINDOWSAPI ? subsystemWindows : subsystemConsole;
          if (token_ == kwWINDOWCOMPAT) s_.moduleFlags &= ~0x300;
          advance();
        }
        return endStatement();
      case kwLIBRARY:
        moduleName(expect(name), true);
        if (token_ == kwINITGLOBAL || token_ == kwINITINSTANCE) advance();
        return endStatement();
      case kwDESCRIPTION:
        if (!s_.moduleDescription.empty()) link_.reporter.linkWarning(2542);
        s_.moduleDescription = expect(quoted);
        return endStatement();
      case kwEXETYPE:
        expect(name);
        return endStatement();
      case kwSTUB:
        expect(quoted);
        return endStatement();
      case kwPROTMODE:
        return endStatement();
      case kwHEAPSIZE:
        expect(number);
        s_.heapSize = clamp(static_cast<uint64_t>(numberValue_), s_.heapMinimum, s_.heapMaximum);
        return endStatement();
      case kwSTACKSIZE:
        expect(number);
        s_.stackSize = clamp(static_cast<uint64_t>(numberValue_), s_.stackMinimum, s_.stackMaximum);
        return endStatement();
      case kwCODE:
      case kwDATA:
        while (token_ != endOfLine && token_ != endOfFile) attribute(keyword == kwCODE);
        return;
      case kwSEGMENTS:
        return list([this] { segmentLine(); });
      case kwEXPORTS:
        return list([this] { exportLine(); });
      case kwIMPORTS:
        return list([this] { importLine(); });
    }
  }

  // A list statement: lines up to the first that begins with a keyword.
  template <typename Line>
  void list(Line line) {
    endStatement();
    while (token_ != endOfFile) {
      if (token_ == endOfLine) {
        advance();
        continue;
      }
      if (isKeyword(token_)) return;
      line();
      endStatement();
    }
  }

  void attribute(bool code) {
    uint16_t& word = code ? s_.codeAttributes : s_.dataAttributes;
    uint32_t& characteristics = code ? s_.codeCharacteristics : s_.dataCharacteristics;
    switch (token_) {
      case kwFIXED: word &= ~0x10; break;
      case kwMOVEABLE: word |= 0x10; break;
      case kwPRELOAD:
        word |= 0x40;
        if (code) characteristics |= sectionFlag::preload;
        break;
      case kwLOADONCALL:
        word &= ~0x40;
        if (code) characteristics &= ~sectionFlag::preload;
        break;
      default:
        if (code) {
          switch (token_) {
            case kwDISCARDABLE: word |= 0x1010; break;
            case kwNONDISCARDABLE: word &= ~0x1000; break;
            case kwEXECUTEONLY: characteristics &= ~sectionFlag::read; break;
            case kwEXECUTEREAD: characteristics |= sectionFlag::read; break;
            default: syntaxError();
          }
        } else {
          switch (token_) {
            case kwNONE: s_.moduleFlags &= ~0x3; break;
            case kwSINGLE: s_.moduleFlags = (s_.moduleFlags | 1) & ~0x2; break;
            case kwMULTIPLE: s_.moduleFlags = (s_.moduleFlags | 2) & ~0x1; break;
            case kwSHARED: word |= 0x20, characteristics |= sectionFlag::shared; break;
            case kwNONSHARED: word &= ~0x20, characteristics &= ~sectionFlag::shared; break;
            case kwREADONLY: word |= 0x80, characteristics &= ~sectionFlag::writable; break;
            case kwREADWRITE: word &= ~0x80, characteristics |= sectionFlag::writable; break;
            default: syntaxError();
          }
        }
    }
    advance();
  }

  void segmentLine() {
    expect(name);
    if (token_ == kwCLASS) {
      advance();
      expect(quoted);
    }
    if (token_ == number) advance();
    constexpr int allowed[] = {kwFIXED, kwMOVEABLE, kwPRELOAD, kwLOADONCALL, kwSHARED, kwNONSHARED,
                               kwEXECUTEONLY, kwEXECUTEREAD, kwREADONLY, kwREADWRITE};
    while (std::find(std::begin(allowed), std::end(allowed), token_) != std::end(allowed)) advance();
  }

  void exportLine() {
    NameTable& names = link_.model.names;
    std::string entry = expect(name);
    std::string internal = entry;
    if (token_ == equals) {
      advance();
      internal = expect(name);
    }
    int32_t ordinal = -1;
    if (token_ == at) {
      advance();
      expect(number);
      ordinal = numberValue_;
    }
    if (token_ == kwRESIDENTNAME) advance();
    if (token_ == number) advance();
    Symbol* symbol = link_.model.findOrCreateSymbol(names.intern(internal));
    link_.importsExports.addExport(names.intern(entry), symbol, ordinal, fileName_, link_.reporter);
  }

  void importLine() {
    NameTable& names = link_.model.names;
    std::string first = expect(name);
    std::string local, module;
    const Name* entry = nullptr;
    int32_t ordinal = -1;
    if (token_ == equals) {
      advance();
      local = first;
      module = expect(name);
      expect(dot);
      if (token_ == number) {
        ordinal = numberValue_;
        advance();
      } else {
        entry = names.intern(expect(name));
      }
    } else {
      module = first;
      expect(dot);
      local = expect(name);
      entry = names.intern(local);
    }
    Symbol* symbol = link_.model.findOrCreateSymbol(names.intern(local));
    if (symbol->kind != SymbolKind::undefined) {
      link_.reporter.linkError(2528, fileName_, symbol->name->text(), symbol->module ? symbol->module->text() : "");
      return;
    }
    symbol->kind = SymbolKind::import;
    symbol->import = link_.importsExports.addImport(names.intern(pe(module, ".dll")), entry, ordinal);
    symbol->module = link_.model.currentModule;
  }

  LinkContext& link_;
  LinkSettings& s_;
  std::string_view text_;
  const std::u16string& fileName_;
  size_t pos_ = 0;
  size_t lineStart_ = 0;
  int line_ = 1;
  int token_ = endOfFile;
  std::string tokenText_;
  int tokenLine_ = 1;
  int32_t numberValue_ = 0;
};

}  // namespace

void readModuleDefinition(LinkContext& link, std::string_view text, const std::u16string& fileName) {
  DefinitionReader(link, text, fileName).read();
}

void readModuleDefinitionFile(LinkContext& link, const std::u16string& fileName) {
  InputFile file = InputFile::open(fileName, link.reporter);
  std::span<const uint8_t> bytes = file.bytes();
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  readModuleDefinition(link, text, fileName);
}

}  // namespace zrk::link
