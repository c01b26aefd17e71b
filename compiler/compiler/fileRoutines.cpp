#include "compiler/compiler/fileRoutines.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "compiler/Support/compilerLog.h"
#include "compiler/Support/compilerState.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/fileRoutinesSupport.h"
#include "runtime/kernel/symbolTable.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/fileTime.h"
#include "platform/process.h"

namespace zrk::compiler::fileRoutines {
namespace {

struct FileRoutinesState {
  fileRoutinesSupport::fileNameExpansionCache expansionCache;
  fileRoutinesSupport::timeStampWithShortName2FullNameCache fingerprintCache;
  std::u16string currentDirectory;
  std::optional<fileRoutinesSupport::dirTree> dirprefix;
};

FileRoutinesState& state() {
  static FileRoutinesState s;
  return s;
}

std::u16string processCurrentDirectory() {
  std::error_code error;
  return path::fromHostPath(std::filesystem::current_path(error).string());
}

// The include directories to try for name, built into the index at the
// first request of the run.
void forEachCandidateDirectory(std::u16string_view name, const std::function<void(const std::u16string&)>& produce) {
  auto& tree = state().dirprefix;
  if (!tree) {
    tree.emplace();
    const auto& directories = compilerState::options().getIncludeDirectories();
    for (auto it = directories.rbegin(); it != directories.rend(); ++it) tree->insert(*it, *it);
  }
  tree->_get_nd(name, produce);
}

// name relative to directory when it lies below it; else nullopt.
std::optional<std::u16string> relativeTo(std::u16string_view name, std::u16string_view directory) {
  std::u16string dir = path::normalize(directory);
  while (!dir.empty() && path::isSeparator(dir.back())) dir.pop_back();
  std::u16string full = path::normalize(name);
  if (full.size() <= dir.size() + 1 || !path::isSeparator(full[dir.size()])) return std::nullopt;
  if (!path::equalNames(std::u16string_view(full).substr(0, dir.size()), dir)) return std::nullopt;
  return full.substr(dir.size() + 1);
}

}  // namespace

void init() {
  state().currentDirectory = processCurrentDirectory();
  reset();
}

void reset() {
  state().expansionCache = {};
  state().fingerprintCache = {};
}

const std::u16string& currentDirectory() { return state().currentDirectory; }

inclusionFileExistCheckResult _checkExistInclusionFile(std::u16string_view name, const syntax::shortCursor& cursor) {
  using Kind = inclusionFileExistCheckResult::Kind;
  if (auto cached = state().expansionCache._tryGet(name))
    return {Kind::alreadyProcessed, _normalizeFileName(*cached)};
  std::u16string found = _tryGetExistedFullFileName(name);
  if (found.empty()) {
    messageMgr().errorAndContinue(cursor, message(MessageKind::fileNotFound, {std::u16string(name)}));
    return {Kind::notExist, {}};
  }
  std::u16string full = _normalizeFileName(found);
  uint64_t fingerprint = _getFileFingerprint(full);
  if (auto same = state().fingerprintCache._tryGetSame(fingerprint, full)) return {Kind::alreadyProcessed, *same};
  state().fingerprintCache.add(fingerprint, full);
  state().expansionCache.add(name, full);
  return {Kind::fullName, full};
}

std::u16string _tryGetExistedFullFileName(std::u16string_view name) {
  if (path::isAbsolute(name) && existExactFile(name)) return std::u16string(name);
  if (compilerState::options().getIncludeDirectories().empty()) {
    std::u16string full = _getFullName(name);
    return existExactFile(full) ? full : std::u16string();
  }
  std::u16string found;
  forEachCandidateDirectory(name, [&](const std::u16string& directory) {
    if (!found.empty()) return;
    std::u16string full = _getFullName(path::combine(directory, name));
    if (existExactFile(full)) found = full;
  });
  return found;
}

bool existExactFile(std::u16string_view name) {
  auto attributes = platform::getFileAttributes(name);
  return attributes && !(attributes->attributes & platform::fileAttribute::directory);
}

std::u16string _getFullName(std::u16string_view name) {
  if (path::isAbsolute(name)) return std::u16string(name);
  return path::combine(state().currentDirectory, name);
}

uint64_t fingerprintOf(uint64_t creationTime, uint64_t lastWriteTime, uint64_t size, std::u16string_view name) {
  auto lo = [](uint64_t v) { return uint32_t(v); };
  auto hi = [](uint64_t v) { return uint32_t(v >> 32); };
  uint32_t h = ZRK::RunTime::hashUnits(path::lowerName(path::fileName(name)));
  uint32_t low = lo(creationTime) ^ hi(lastWriteTime) ^ lo(size) ^ h;
  uint32_t high = hi(creationTime) ^ lo(lastWriteTime) ^ hi(size);
  return (uint64_t(high) << 32) | low;
}

uint64_t _getFileFingerprint(std::u16string_view name) {
  auto attributes = platform::getFileAttributes(name);
  if (!attributes)
    throw Exception(u"fileRoutines::getFileProperties", u"The file cannot be examined")
        .with(extraName::fileName, name);
  return fingerprintOf(attributes->creationTime, attributes->lastWriteTime, attributes->size, name);
}

std::u16string _getMaybeMangledShortFileName(const CompilerOptions& options, std::u16string_view extension,
                                             std::u16string_view name) {
  std::u16string base(path::replaceExtension(path::fileName(name), u""));
  if (!options.isHxwlisting()) return base + u"." + std::u16string(extension);
  std::u16string full = _tryGetExistedFullFileName(name);
  if (full.empty()) full = _getFullName(name);
  std::u16string lower = path::lowerName(full);
  std::u16string reduced = relativeTo(lower, state().currentDirectory).value_or(lower);
  return zrk::format(u"%s.%08x.%s", base, ZRK::RunTime::hashUnits(reduced), extension);
}

std::u16string _getObjectFileName() {
  const CompilerOptions& options = compilerState::options();
  return path::combine(options.objectDirectory(),
                       _getMaybeMangledShortFileName(options, u"obj", compilerState::mainSourceName()));
}

std::u16string _getDebFileName() {
  const CompilerOptions& options = compilerState::options();
  std::u16string name = _getMaybeMangledShortFileName(options, u"deb", compilerState::mainSourceName());
  if (!options.isGoodDebugDirectory()) return name;
  ensureDirectory(options.getDebugDirectory());
  return path::combine(options.getDebugDirectory(), name);
}

void ensureDirectory(std::u16string_view directory) {
  std::u16string full = path::combine(state().currentDirectory, directory);
  std::error_code error;
  std::filesystem::create_directories(path::hostPath(full), error);
  if (error || !std::filesystem::is_directory(path::hostPath(full), error))
    throw Exception(u"fileRoutines::ensureDirectory", u"!!! ensureDirectory")
        .with(u"currentDirectory", state().currentDirectory)
        .with(u"Path", directory);
}

std::u16string _getReducedFileNameEx(std::u16string_view name, std::u16string_view directory) {
  return relativeTo(name, directory).value_or(std::u16string(name));
}

std::u16string _getReducedFileName(std::u16string_view name) {
  return _getReducedFileNameEx(name, state().currentDirectory);
}

std::u16string _getFileNameForSymbolAtlas(std::u16string_view name) {
  return _getReducedFileNameEx(name, processCurrentDirectory());
}

std::u16string _normalizeFileName(std::u16string_view name) {
  size_t first = name.find_first_not_of(u" \t\r\n");
  size_t last = name.find_last_not_of(u" \t\r\n");
  std::u16string text = first == std::u16string_view::npos ? std::u16string()
                                                            : std::u16string(name.substr(first, last - first + 1));
  for (char16_t& c : text)
    if (c == u'/') c = u'\\';
  for (size_t at = text.rfind(u"\\\\"); at != std::u16string::npos && at > 0; at = text.rfind(u"\\\\"))
    text.erase(at, 1);
  return text;
}

void setFileTimes2compilerStartTime(std::u16string_view file) {
  platform::FileTime start = compilerState::startTime();
  if (!platform::setFileTimes(file, start, start) && compilerLog::isOn())
    compilerLog::write(zrk::format(u"\n\n!!! Cannot set times for file '%s'\n\n", file));
}

}  // namespace zrk::compiler::fileRoutines

namespace zrk::compiler::driver {
namespace {
std::map<std::u16string, uint64_t>& fileFingerprintMap() {
  static std::map<std::u16string, uint64_t> map;
  return map;
}
}  // namespace

void browse_setFingerprint(std::u16string_view name) {
  std::u16string redirected = compilerState::options().redirect(name);
  fileFingerprintMap()[std::u16string(name)] = fileRoutines::_getFileFingerprint(redirected);
}

uint64_t _browse_getFileFingerprint(std::u16string_view name) {
  auto it = fileFingerprintMap().find(std::u16string(name));
  return it == fileFingerprintMap().end() ? 0 : it->second;
}

uint32_t _compactFingerprint() {
  static const uint32_t compact =
      uint32_t(fileRoutines::_getFileFingerprint(platform::executableFileName()) / 1000000u);
  return compact;
}

}  // namespace zrk::compiler::driver
