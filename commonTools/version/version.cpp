#include "commonTools/version/version.h"

#include <array>
#include <cstring>

#include "foundation/format.h"
#include "platform/imageBase.h"
#include "platform/process.h"

namespace zrk::support {
namespace {

constexpr std::array<std::u16string_view, 3> textNames = {u"CompanyName", u"LegalCopyright", u"FileDescription"};
constexpr std::u16string_view timeOfTheBuild = u"Time of the build";

uint16_t read16(const uint8_t* at) {
  uint16_t v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
uint32_t read32(const uint8_t* at) {
  uint32_t v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

}  // namespace

versionTexts makeVersionTexts(const std::optional<platform::VersionResource>& resource,
                              std::u16string_view programFile, uint32_t stepNumber) {
  versionTexts t;
  bool complete = resource && resource->strings.size() == textNames.size();
  if (complete) {
    t.major = uint16_t(resource->fileVersionMS >> 16);
    t.minor = uint16_t(resource->fileVersionMS);
    t.build = uint16_t(resource->fileVersionLS >> 16);
    t.kwbString = resource->strings.find(u"CompanyName")->second;
    t.copyRight = resource->strings.find(u"LegalCopyright")->second;
    t.fileDescription = resource->strings.find(u"FileDescription")->second;
  } else {
    t.copyRight = fixedCopyRight;
    t.fileDescription = programFile;
  }
  t.buildText = stepNumber == 0 ? format(u"Build %u", unsigned(t.build))
                                : format(u"Build %u Step %u", unsigned(t.build), stepNumber);
  t.versionText = format(u"%d.%d", int(t.major), int(t.minor));
  t.display = t.fileDescription + u" " + t.versionText;
  return t;
}

version::version(fixedBuildTime fixed, std::u16string programFile, const void* image)
    : fixed_(fixed), programFile_(std::move(programFile)), image_(image) {}

version::version(fixedBuildTime fixed)
    : version(fixed, platform::executableFileName(), platform::programImageBase()) {}

void version::getProductVerInfo() const { texts(); }

void version::clearVersionInfo() { cache_.store(nullptr); }

std::shared_ptr<const versionTexts> version::texts() const {
  if (std::shared_ptr<const versionTexts> filled = cache_.load()) return filled;
  auto made = std::make_shared<const versionTexts>(makeVersionTexts(
      platform::readVersionResource(programFile_, textNames), programFile_, _getInternalStepNumber(programFile_)));
  // The first record published stays: concurrent first queries agree.
  std::shared_ptr<const versionTexts> expected;
  if (cache_.compare_exchange_strong(expected, made)) return made;
  return expected;
}

uint32_t version::_getInternalStepNumber(std::u16string_view fileName) {
  auto resource = platform::readVersionResource(fileName, {});
  return resource ? resource->productVersionLS & 0xFFFF : 0;
}

std::optional<const uint8_t*> _isImageDosHeader(const uint8_t* imageBase) {
  uint16_t signature = read16(imageBase);
  if (signature != 0x5A4D && signature != 0x4D5A) return std::nullopt;
  uint32_t offset = read32(imageBase + 0x3C);
  if (offset == 0) return std::nullopt;
  return imageBase + offset;
}

std::optional<const uint8_t*> _isPESignature(const uint8_t* ntHeader) {
  uint32_t signature = read32(ntHeader);
  if (signature != 0x00004550 && (signature & 0xFFFF) != 0x454E) return std::nullopt;
  return ntHeader + 4;
}

std::optional<uint32_t> _tryGetTimeDateStampFromImage(const uint8_t* imageBase) {
  if (!imageBase) return std::nullopt;
  auto nt = _isImageDosHeader(imageBase);
  if (!nt) return std::nullopt;
  auto fileHeader = _isPESignature(*nt);
  if (!fileHeader) return std::nullopt;
  uint32_t stamp = read32(*fileHeader + 4);
  if (stamp == 0) return std::nullopt;
  return stamp;
}

platform::Moment momentOfTimeStamp(uint32_t stamp) {
  constexpr platform::Moment unixEpoch = 116444736000000000;
  return unixEpoch + platform::Moment(stamp) * 10'000'000;
}

std::u16string buildMomentText(const platform::CalendarTime& f) {
  return format(u"%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

std::optional<std::u16string> version::_tryGetBuildDateAndTimeStampFromImage() const {
  auto stamp = _tryGetTimeDateStampFromImage(static_cast<const uint8_t*>(image_));
  if (!stamp) return std::nullopt;
  return buildMomentText(platform::localCalendarTime(momentOfTimeStamp(*stamp)));
}

std::u16string version::_getBuildDateAndTimeStamp() const {
  if (auto fromImage = _tryGetBuildDateAndTimeStampFromImage()) return *fromImage;
  constexpr std::array<std::u16string_view, 1> names = {timeOfTheBuild};
  if (auto resource = platform::readVersionResource(programFile_, names)) {
    auto found = resource->strings.find(timeOfTheBuild);
    if (found != resource->strings.end()) return found->second;
  }
  return format(u"%s %s", fixed_.date, fixed_.time);
}

std::u16string version::_getBuildTime() const { return u"Build Time: " + _getBuildDateAndTimeStamp(); }

}  // namespace zrk::support
