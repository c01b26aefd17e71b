#include "symbolAtlas/browseScopesInfoFile.h"

#include <exception>

#include "symbolAtlas/atlasErrors.h"
#include "symbolAtlas/runTimeErrors.h"

namespace zrk {
namespace {

constexpr std::u16string_view infoName = u"Zarnik Info for All Scopes";
constexpr uint32_t infoMajor = 17;
constexpr uint32_t infoMinor = 1;

}  // namespace

std::unique_ptr<browseScopesInfoFile> browseScopesInfoFileImpl::_new(std::u16string_view fileName) {
  auto made = std::make_unique<browseScopesInfoFileImpl>();
  try {
    made->outStream_.emplace(fileName);
  } catch (...) {
    atlasError::continueTrace(std::current_exception(),
                              Exception(u"browseScopesInfoFileImpl::new", u"Filename = " + std::u16string(fileName)));
  }
  fileOutputStream& out = *made->outStream_;
  out.writeString(infoName);
  out.writeUnsigned(infoMajor);
  out.writeUnsigned(infoMinor);
  out.writeUnsigned(0);
  return made;
}

std::unique_ptr<browseScopesInfoFile> browseScopesInfoFileImpl::_read(std::u16string_view fileName) {
  fileInputStream in(fileName);
  return readFrom(in);
}

std::unique_ptr<browseScopesInfoFile> browseScopesInfoFileImpl::readFrom(binaryInputStream& stream) {
  auto made = std::make_unique<browseScopesInfoFileImpl>();
  made->readData(stream);
  return made;
}

// Reads the header and, when its name and version are this format's, every
// entry to the end of the stream; the first entry is read before the end is
// tested.
void browseScopesInfoFileImpl::readData(binaryInputStream& stream) {
  browseCommonTypes::version version;
  version.name = stream.readString();
  version.major = stream.readUnsigned();
  version.minor = stream.readUnsigned();
  version.stringTableOffset = stream.readUnsigned();
  if (version.name != infoName || version.major != infoMajor || version.minor != infoMinor) return;
  do {
    std::u16string name = stream.readString();
    browseCommonTypes::scopeKind kind = stream.readByte();
    entry e;
    e.fingerprint = static_cast<uint64_t>(stream.readInteger64());
    e.compilerFingerprint = stream.readUnsigned();
    scopeInfo_.emplace(keyOf(name, kind), e);
  } while (!stream.atEnd());
}

std::u16string browseScopesInfoFileImpl::keyOf(std::u16string_view scopeName, browseCommonTypes::scopeKind kind) {
  std::u16string key(1, static_cast<char16_t>(kind));
  key += scopeName;
  return key;
}

fileOutputStream& browseScopesInfoFileImpl::outStream() {
  if (!outStream_) runTimeErrors::raiseSingleFactHasNoValue(u"outStream", u"zrk::browseScopesInfoFileImpl");
  return *outStream_;
}

void browseScopesInfoFileImpl::close() {
  outStream().close();
  outStream_.reset();
}

void browseScopesInfoFileImpl::writeScopeInfo(std::u16string_view scopeName, browseCommonTypes::scopeKind kind,
                                              browseCommonTypes::fingerprint fingerprint,
                                              uint32_t compilerFingerprint) {
  fileOutputStream& out = outStream();
  out.writeString(scopeName);
  out.writeByte(kind);
  out.writeInteger64(static_cast<int64_t>(fingerprint));
  out.writeUnsigned(compilerFingerprint);
}

browseScopesInfoFile::result browseScopesInfoFileImpl::checkScopeInfo(std::u16string_view scopeName,
                                                                      browseCommonTypes::scopeKind kind,
                                                                      browseCommonTypes::fingerprint fingerprint,
                                                                      uint32_t compilerFingerprint) const {
  auto found = scopeInfo_.find(keyOf(scopeName, kind));
  if (found == scopeInfo_.end()) return result::noInfo;
  const entry& e = found->second;
  return e.fingerprint == fingerprint && e.compilerFingerprint == compilerFingerprint ? result::sameInfo
                                                                                      : result::changedInfo;
}

}  // namespace zrk
