#include "projectStorage/storage/documentFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/fileTime.h"

namespace storage {
namespace {

namespace fs = std::filesystem;

// Writes bytes as a new file named hostName; false when that fails.
bool writeWhole(const std::string& hostName, std::string_view bytes) {
  std::ofstream out(hostName, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

zrk::Exception fileError(std::u16string_view kind, std::u16string_view fileName) {
  int error = errno != 0 ? errno : EIO;
  return zrk::Exception(std::u16string(kind), zrk::fromUtf8Lossy(std::strerror(error)))
      .with(zrk::extraName::fileName, fileName);
}

std::string readFileBytes(std::u16string_view fileName) {
  std::string host = zrk::path::hostPath(fileName);
  std::error_code ignored;
  errno = 0;
  if (fs::is_directory(host, ignored)) {
    errno = EISDIR;
    throw fileError(u"fileSystem::cannotOpen", fileName);
  }
  std::ifstream in(host, std::ios::binary | std::ios::ate);
  if (!in) throw fileError(u"fileSystem::cannotOpen", fileName);
  std::string bytes(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!in) throw fileError(u"fileSystem::cannotOpen", fileName);
  return bytes;
}

std::u16string documentFile::keptName(std::u16string_view name) {
  std::u16string base = std::u16string(name) + u".unreadable";
  std::u16string candidate = base;
  for (unsigned n = 2; zrk::platform::getFileAttributes(candidate); ++n) candidate = base + zrk::format(u"-%u", n);
  return candidate;
}

bool documentFile::write(std::string_view bytes) {
  std::string host = zrk::path::hostPath(name_);
  auto attributes = zrk::platform::getFileAttributes(name_);
  if (attributes) {
    std::string old = readFileBytes(name_);
    if (old == bytes) return false;
    if (attributes->attributes & zrk::platform::fileAttribute::readOnly) {
      errno = EACCES;
      throw fileError(u"fileSystem::cannotWrite", name_);
    }
    if (keep_) {
      std::u16string kept = keptName(name_);
      errno = 0;
      if (!writeWhole(zrk::path::hostPath(kept), old)) throw fileError(u"fileSystem::cannotWrite", kept);
    }
  }
  std::u16string temporary = name_ + u".tmp";
  std::string temporaryHost = zrk::path::hostPath(temporary);
  errno = 0;
  if (!writeWhole(temporaryHost, bytes)) {
    int error = errno;
    std::error_code ignored;
    fs::remove(temporaryHost, ignored);
    errno = error;
    throw fileError(u"fileSystem::cannotWrite", name_);
  }
  std::error_code failure;
  if (attributes) fs::permissions(temporaryHost, fs::status(host, failure).permissions(), failure);
  fs::rename(temporaryHost, host, failure);
  if (failure) {
    std::error_code ignored;
    fs::remove(temporaryHost, ignored);
    errno = failure.value();
    throw fileError(u"fileSystem::cannotWrite", name_);
  }
  keep_ = false;
  return true;
}

}  // namespace storage
