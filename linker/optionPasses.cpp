#include "linker/optionPasses.h"

#include <cerrno>
#include <cstdio>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "linker/responseFile.h"

namespace zrk::link {
namespace {

// ASCII-only case-insensitive prefix and equality tests: option words are
// ASCII, and a non-ASCII letter never matches one.
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool equalsWord(std::u16string_view text, std::u16string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (upper(text[i]) != upper(word[i])) return false;
  return true;
}

bool startsWithWord(std::u16string_view text, std::u16string_view word) {
  return text.size() >= word.size() && equalsWord(text.substr(0, word.size()), word);
}

struct SubsystemName {
  std::u16string_view name;
  int subsystem;
};
constexpr SubsystemName subsystemNames[] = {
    {u"PM", subsystemWindows},  {u"GUI", subsystemWindows},   {u"CUI", subsystemConsole},
    {u"CHAR", subsystemConsole}, {u"CON", subsystemConsole},  {u"VIO", subsystemConsole},
    {u"NOVIO", subsystemNoWindowApi}, {u"FS", subsystemNoWindowApi},
};

class OptionPasses {
 public:
  OptionPasses(const std::vector<std::u16string>& arguments, LinkSettings& settings, Reporter& reporter,
               OutputWriters& writers)
      : arguments_(arguments), s_(settings), reporter_(reporter), writers_(writers) {}

  void run() {
    for (const auto& a : arguments_)
      if (isOptionArgument(a)) pass1(a);
    if (reportFileToDelete_) std::remove(path::hostPath(*reportFileToDelete_).c_str());
    for (const auto& a : arguments_) {
      if (isOptionArgument(a))
        pass2(a);
      else
        s_.inputs.push_back({a, false});
    }
    for (const auto& a : arguments_)
      if (isOptionArgument(a)) pass3(a);
    if (s_.targetKind == TargetKind::unset) s_.targetKind = TargetKind::pe;
    for (const auto& a : arguments_)
      if (isOptionArgument(a)) pass4(a);
  }

 private:
  [[noreturn]] void invalid(const std::u16string& a) { reporter_.linkFatal(2512, a); }
  [[noreturn]] void invalidTarget(const std::u16string& a) { reporter_.linkFatal(2510, a); }

  std::string narrow(std::u16string_view text) { return toUtf8Lossy(text); }

  void pass1(const std::u16string& a) {
    std::u16string_view rest = std::u16string_view(a).substr(1);
    if (rest == u"e") {
      reporter_.setMessageWriter(Writer::standardError);
    } else if (startsWithWord(rest, u"errorreport:")) {
      std::u16string file(rest.substr(12));
      if (file.empty()) invalid(a);
      useReportFile(file);
    } else if (!rest.empty() && rest[0] == u'e') {
      // -e<file>: the report file named directly after the letter.
      useReportFile(std::u16string(rest.substr(1)));
    } else if (!rest.empty() && (rest[0] == u'N' || rest[0] == u'n') && equalsWord(rest.substr(1), u"ologo")) {
      reporter_.setBanner(false);
    } else if (rest == u"q") {
      reporter_.setBanner(false);
    }
  }

  void useReportFile(const std::u16string& file) {
    writers_.setReportFileName(file);
    reporter_.setMessageWriter(Writer::reportFile);
    reportFileToDelete_ = file;
  }

  // The main options. Arguments owned by other passes are skipped.
  void pass2(const std::u16string& a) {
    std::u16string_view opt = std::u16string_view(a).substr(1);
    if (opt.empty()) invalid(a);
    char16_t letter = opt[0];
    std::u16string_view rest = opt.substr(1);
    switch (letter) {
      case u'i':
        if (!startsWithWord(rest, u"mplib:") || rest.size() == 6) invalid(a);
        s_.importLibraryName = rest.substr(6);
        s_.importLibraryKind = ImportLibraryKind::coff;
        return;
      case u'5':
        if (!rest.empty()) invalid(a);
        s_.mixedData = true;
        return;
      case u'6':
        if (rest != u"4") invalid(a);
        s_.is64 = true;
        return;
      case u'B':
        if (!rest.empty()) invalid(a);
        ++s_.noLibrarySearch;
        return;
      case u'C':
        if (!rest.empty()) invalid(a);
        ++s_.caseInsensitive;
        return;
      case u'c':
        if (!rest.empty()) invalid(a);
        ++s_.checksum;
        return;
      case u'D':
      case u'd':
        if (rest.empty() || equalsWord(rest, u"ebug")) {
          ++s_.debug;
        } else if (startsWithWord(rest, u"ebug")) {
          invalid(a);
        } else if (startsWithWord(rest, u"efToImportLib:")) {
          if (rest.size() == 14) invalid(a);
          s_.defToImportLib = std::u16string(rest.substr(14));
        }
        return;  // any other -d<text> (such as -dll) is ignored here
      case u'E':
        if (rest.empty()) {
          s_.entryGiven = false;
          s_.entryName.clear();
        } else if (startsWithWord(rest, u"ntry:")) {
          if (rest.size() == 5) invalid(a);
          s_.entryGiven = true;
          s_.entryName = narrow(rest.substr(5));
        } else {
          s_.entryGiven = true;
          s_.entryName = narrow(rest);
        }
        return;
      case u'I':
        if (rest.empty()) invalid(a);
        s_.inputs.push_back({std::u16string(rest), true});
        return;
      case u'L':
      case u'l':
        s_.importLibraryKind = letter == u'L' ? ImportLibraryKind::omf : ImportLibraryKind::coff;
        s_.importLibraryName = rest.empty() ? u"out.lib" : std::u16string(rest);
        return;
      case u'M':
      case u'm':
        if (startsWithWord(rest, u"achine:")) {
          std::u16string_view word = rest.substr(7);
          if (equalsWord(word, u"x86"))
            s_.is64 = false;
          else if (equalsWord(word, u"x64"))
            s_.is64 = true;
          else
            invalid(a);
          return;
        }
        ++s_.mapRequests;
        if (startsWithWord(rest, u"ap")) {
          std::u16string_view after = rest.substr(2);
          if (after.empty()) return;
          if (after[0] != u':' || after.size() == 1) invalid(a);
          s_.mapName = after.substr(1);
        } else if (!rest.empty()) {
          s_.mapName = rest;
        }
        return;
      case u'O':
      case u'o':
        if (rest.empty()) {
          s_.outputName = u"out.exe";
          s_.outputNamed = false;
        } else if (startsWithWord(rest, u"ut:")) {
          if (rest.size() == 3) invalid(a);
          s_.outputName = rest.substr(3);
          s_.outputNamed = true;
        } else {
          s_.outputName = rest;
          s_.outputNamed = true;
        }
        return;
      case u's': {
        if (startsWithWord(rest, u"ubsystem:")) {
          std::u16string_view word = rest.substr(9);
          if (!equalsWord(word, u"console") && !equalsWord(word, u"windows")) invalid(a);
          return;  // set in pass 4
        }
        std::u16string_view number = startsWithWord(rest, u"tack:") ? rest.substr(5) : rest;
        std::optional<uint64_t> size = wholeNumber(number);
        if (!size || *size == 0) invalid(a);
        s_.stackRequest = *size;
        return;
      }
      case u't':
        ++s_.tCount;
        return;
      case u'u':
        s_.defaultSymbolName = narrow(rest);
        return;
      case u'V':
        writers_.enableRawOutput(rest);
        return;
      case u'W':
        for (char16_t flag : rest) {
          if (flag == u'I')
            s_.reportFlags |= reportFlag::unreferencedUndefined;
          else if (flag == u'M')
            s_.reportFlags |= reportFlag::modulesProcessed;
          else if (flag == u'U')
            s_.reportFlags |= reportFlag::resolvedToDefault;
          else
            invalid(a);
        }
        return;
      case u'S':
      case u'T':
      case u'U':
      case u'b':
      case u'e':
        return;  // owned by another pass
      case u'N':
      case u'n':
        if (equalsWord(rest, u"ologo")) return;
        invalid(a);
      case u'q':
        if (rest.empty()) return;
        invalid(a);
      default:
        invalid(a);
    }
  }

  // The target kind.
  void pass3(const std::u16string& a) {
    std::u16string_view opt = std::u16string_view(a).substr(1);
    if (equalsWord(opt, u"dll")) {
      if (s_.targetKind == TargetKind::mz) invalidTarget(a);
      s_.library = true;
      return;
    }
    if (opt.empty() || opt[0] != u'T') return;
    if (opt.size() < 2) invalidTarget(a);
    TargetKind kind;
    switch (upper(opt[1])) {
      case u'D':
      case u'M': kind = TargetKind::mz; break;
      case u'N':
      case u'W': kind = TargetKind::ne; break;
      case u'P': kind = TargetKind::pe; break;
      case u'L': kind = TargetKind::lx; break;
      case u'E': kind = TargetKind::le; break;
      default: invalidTarget(a);
    }
    if (kind != TargetKind::pe && s_.is64) invalidTarget(a);
    s_.targetKind = kind;
    std::u16string_view form = opt.substr(2);
    if (form.empty() || equalsWord(form, u"E")) return;
    if (equalsWord(form, u"D")) {
      if (kind == TargetKind::mz) invalidTarget(a);
      s_.library = true;
      return;
    }
    if (equalsWord(form, u"C")) {
      if (kind == TargetKind::mz) reporter_.linkFatal(2511, a);
      invalidTarget(a);
    }
    invalidTarget(a);
  }

  // "<major>[.<minor>]" into the two parts; 2512 for anything else.
  void readVersion(const std::u16string& a, std::u16string_view text, int& major, int& minor) {
    size_t pos = 0;
    std::optional<uint64_t> value = readNumber(text, pos);
    if (!value || *value > 0x7FFFFFFF) invalid(a);
    major = static_cast<int>(*value);
    if (pos == text.size()) return;
    if (text[pos] != u'.') invalid(a);
    ++pos;
    value = readNumber(text, pos);
    if (!value || *value > 0x7FFFFFFF || pos != text.size()) invalid(a);
    minor = static_cast<int>(*value);
  }

  // Subsystem, image version and base.
  void pass4(const std::u16string& a) {
    std::u16string_view opt = std::u16string_view(a).substr(1);
    if (opt.empty()) return;
    std::u16string_view rest = opt.substr(1);
    switch (opt[0]) {
      case u's':
        if (startsWithWord(rest, u"ubsystem:"))
          s_.subsystem = equalsWord(rest.substr(9), u"console") ? subsystemConsole : subsystemWindows;
        return;
      case u'S': {
        if (!rest.empty() && (rest[0] == u'.' || (rest[0] >= u'0' && rest[0] <= u'9'))) {
          readVersion(a, rest, s_.subsystemMajor, s_.subsystemMinor);
          return;
        }
        size_t colon = rest.find(u':');
        std::u16string_view name = rest.substr(0, colon);
        const SubsystemName* found = nullptr;
        for (const SubsystemName& entry : subsystemNames)
          if (equalsWord(name, entry.name)) found = &entry;
        if (!found) invalid(a);
        s_.subsystem = found->subsystem;
        if (colon != std::u16string_view::npos) readVersion(a, rest.substr(colon + 1), s_.subsystemMajor, s_.subsystemMinor);
        return;
      }
      case u'U':
        s_.imageMajor = s_.imageMinor = -1;
        if (!rest.empty()) readVersion(a, rest, s_.imageMajor, s_.imageMinor);
        return;
      case u'b': {
        if (rest.empty()) {
          s_.imageBase = 0x100000;
          return;
        }
        std::u16string_view hex = startsWithWord(rest, u"ase:") ? rest.substr(4) : rest;
        std::optional<uint64_t> base = hexNumber(hex);
        if (!base || *base == 0 || *base == ~uint64_t{0} || (!s_.is64 && *base >= 0xFFFFFFFF)) invalid(a);
        s_.imageBase = *base;
        return;
      }
      default:
        return;
    }
  }

  static std::optional<uint64_t> hexNumber(std::u16string_view text) {
    if (text.empty() || text.size() > 16) return std::nullopt;
    uint64_t value = 0;
    for (char16_t c : text) {
      int digit = c >= u'0' && c <= u'9' ? c - u'0' : upper(c) >= u'A' && upper(c) <= u'F' ? upper(c) - u'A' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value << 4 | static_cast<uint64_t>(digit);
    }
    return value;
  }

  const std::vector<std::u16string>& arguments_;
  LinkSettings& s_;
  Reporter& reporter_;
  OutputWriters& writers_;
  std::optional<std::u16string> reportFileToDelete_;
};

}  // namespace

std::optional<uint64_t> readNumber(std::u16string_view text, size_t& pos) {
  unsigned base = 10;
  size_t i = pos;
  if (i < text.size() && text[i] == u'0') {
    if (i + 1 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
      base = 16;
      i += 2;
    } else {
      base = 8;
    }
  }
  size_t digitsStart = i;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    char16_t c = upper(text[i]);
    unsigned digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : 99;
    if (digit >= base) break;
    if (value > (~uint64_t{0} - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  if (i == digitsStart && base != 8) return std::nullopt;  // "0x" alone; a lone "0" is octal zero
  pos = i;
  return value;
}

std::optional<uint64_t> wholeNumber(std::u16string_view text) {
  size_t pos = 0;
  std::optional<uint64_t> value = readNumber(text, pos);
  if (!value || pos != text.size()) return std::nullopt;
  return value;
}

void parseOptions(const std::vector<std::u16string>& arguments, LinkSettings& settings, Reporter& reporter,
                  OutputWriters& writers) {
  OptionPasses(arguments, settings, reporter, writers).run();
}

}  // namespace zrk::link
