#include "compiler/compiler/fileRoutines.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "compiler/compiler/compilation.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/fileTime.h"
#include "platform/process.h"
#include "runtime/kernel/symbolTable.h"

namespace zrk::compiler {
namespace {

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

fileRoutines::fileRoutines(Compilation& compilation, std::u16string currentDirectory)
    : c_(compilation), currentDirectory_(std::move(currentDirectory)) {}

std::u16string fileRoutines::processCurrentDirectory() {
  std::error_code error;
  return path::fromHostPath(std::filesystem::current_path(error).string());
}

void fileRoutines::forEachCandidateDirectory(std::u16string_view name,
                                             const std::function<void(const std::u16string&)>& produce) {
  if (!dirprefix_) {
    dirprefix_.emplace();
    const auto& directories = c_.state.options().getIncludeDirectories();
    for (auto it = directories.rbegin(); it != directories.rend(); ++it) dirprefix_->insert(*it, *it);
  }
  dirprefix_->_get_nd(name, produce);
}

void fileRoutines::reset() {
  expansionCache_ = {};
  fingerprintCache_ = {};
}

fileRoutines::inclusionFileExistCheckResult fileRoutines::_checkExistInclusionFile(std::u16string_view name,
                                                                                   const syntax::shortCursor& cursor) {
  using Kind = inclusionFileExistCheckResult::Kind;
  if (auto cached = expansionCache_._tryGet(name))
    return {Kind::alreadyProcessed, _normalizeFileName(*cached)};
  std::u16string found = _tryGetExistedFullFileName(name);
  if (found.empty()) {
    c_.messages.errorAndContinue(cursor, message(MessageKind::fileNotFound, {std::u16string(name)}));
    return {Kind::notExist, {}};
  }
  std::u16string full = _normalizeFileName(found);
  uint64_t fingerprint = _getFileFingerprint(full);
  if (auto same = fingerprintCache_._tryGetSame(fingerprint, full)) return {Kind::alreadyProcessed, *same};
  fingerprintCache_.add(fingerprint, full);
  expansionCache_.add(name, full);
  return {Kind::fullName, full};
}

std::u16string fileRoutines::_tryGetExistedFullFileName(std::u16string_view name) {
  if (path::isAbsolute(name) && existExactFile(name)) return std::u16string(name);
  if (c_.state.options().getIncludeDirectories().empty()) {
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

bool fileRoutines::existExactFile(std::u16string_view name) {
  auto attributes = platform::getFileAttributes(name);
  return attributes && !(attributes->attributes & platform::fileAttribute::directory);
}

std::u16string fileRoutines::_getFullName(std::u16string_view name) const {
  if (path::isAbsolute(name)) return std::u16string(name);
  return path::combine(currentDirectory_, name);
}

uint64_t fileRoutines::fingerprintOf(uint64_t creationTime, uint64_t lastWriteTime, uint64_t size,
                                     std::u16string_view name) {
  auto lo = [](uint64_t v) { return uint32_t(v); };
  auto hi = [](uint64_t v) { return uint32_t(v >> 32); };
  uint32_t h = ZRK::RunTime::hashUnits(path::lowerName(path::fileName(name)));
  uint32_t low = lo(creationTime) ^ hi(lastWriteTime) ^ lo(size) ^ h;
  uint32_t high = hi(creationTime) ^ lo(lastWriteTime) ^ hi(size);
  return (uint64_t(high) << 32) | low;
}

uint64_t fileRoutines::_getFileFingerprint(std::u16string_view name) {
  auto attributes = platform::getFileAttributes(name);
  if (!attributes)
    throw Exception(u"fileRoutines::getFileProperties", u"The file cannot be examined")
        .with(extraName::fileName, name);
  return fingerprintOf(attributes->creationTime, attributes->lastWriteTime, attributes->size, name);
}

std::u16string fileRoutines::_getMaybeMangledShortFileName(const CompilerOptions& options,
                                                           std::u16string_view extension, std::u16string_view name) {
  std::u16string base(path::replaceExtension(path::fileName(name), u""));
  if (!options.isHxwlisting()) return base + u"." + std::u16string(extension);
  std::u16string full = _tryGetExistedFullFileName(name);
  if (full.empty()) full = _getFullName(name);
  std::u16string lower = path::lowerName(full);
  std::u16string reduced = relativeTo(lower, currentDirectory_).value_or(lower);
  return zrk::format(u"%s.%08x.%s", base, ZRK::RunTime::hashUnits(reduced), extension);
}

std::u16string fileRoutines::_getObjectFileName() {
  const CompilerOptions& options = c_.state.options();
  return path::combine(options.objectDirectory(),
                       _getMaybeMangledShortFileName(options, u"obj", c_.state.mainSourceName()));
}

std::u16string fileRoutines::_getDebFileName() {
  const CompilerOptions& options = c_.state.options();
  std::u16string name = _getMaybeMangledShortFileName(options, u"deb", c_.state.mainSourceName());
  if (!options.isGoodDebugDirectory()) return name;
  ensureDirectory(options.getDebugDirectory());
  return path::combine(options.getDebugDirectory(), name);
}

void fileRoutines::ensureDirectory(std::u16string_view directory) const {
  std::u16string full = path::combine(currentDirectory_, directory);
  std::error_code error;
  std::filesystem::create_directories(path::hostPath(full), error);
  if (error || !std::filesystem::is_directory(path::hostPath(full), error))
    throw Exception(u"fileRoutines::ensureDirectory", u"!!! ensureDirectory")
        .with(u"currentDirectory", currentDirectory_)
        .with(u"Path", directory);
}

std::u16string fileRoutines::_getReducedFileNameEx(std::u16string_view name, std::u16string_view directory) {
  return relativeTo(name, directory).value_or(std::u16string(name));
}

std::u16string fileRoutines::_getReducedFileName(std::u16string_view name) const {
  return _getReducedFileNameEx(name, currentDirectory_);
}

std::u16string fileRoutines::_getFileNameForSymbolAtlas(std::u16string_view name) {
  return _getReducedFileNameEx(name, processCurrentDirectory());
}

std::u16string fileRoutines::_normalizeFileName(std::u16string_view name) {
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

void fileRoutines::setFileTimes2compilerStartTime(std::u16string_view file) {
  platform::FileTime start = c_.state.startTime();
  if (!platform::setFileTimes(file, start, start) && c_.log.isOn())
    c_.log.write(zrk::format(u"\n\n!!! Cannot set times for file '%s'\n\n", file));
}

}  // namespace zrk::compiler

namespace zrk::compiler::driver {

void browse_setFingerprint(Compilation& c, std::u16string_view name) {
  std::u16string redirected = c.state.options().redirect(name);
  c.driver.fileFingerprintMap[std::u16string(name)] = fileRoutines::_getFileFingerprint(redirected);
}

uint64_t _browse_getFileFingerprint(const Compilation& c, std::u16string_view name) {
  auto it = c.driver.fileFingerprintMap.find(std::u16string(name));
  return it == c.driver.fileFingerprintMap.end() ? 0 : it->second;
}

uint32_t _compactFingerprint(Compilation& c) {
  std::optional<uint32_t>& compact = c.driver.compactFingerprint_fact;
  if (!compact) compact = uint32_t(fileRoutines::_getFileFingerprint(platform::executableFileName()) / 1000000u);
  return *compact;
}

}  // namespace zrk::compiler::driver
