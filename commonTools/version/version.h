// The version texts of a program of the system: its version numbers and the
// texts made from them, read from the program's own version resource, and
// its build time, read from the time stamp in the PE header of its image in
// memory. The compiler prints its banner with them; the environment shows
// them in titles, the About box and error reports.
//
// One object per program run (the program's context holds it). Queries may
// come from any thread: the cache is an immutable record published whole,
// so no reader sees it half filled; two first queries at once compute the
// same record. Nothing here fails or raises.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/localTime.h"
#include "platform/versionResource.h"

namespace zrk::support {

// The program's own fallback for its build time, when neither its image nor
// its version resource tells it.
struct fixedBuildTime {
  std::u16string_view date;
  std::u16string_view time;
};
inline constexpr fixedBuildTime compilerBuildTime{u"2014-07-15", u"15:32:45"};
inline constexpr fixedBuildTime ideBuildTime{u"2014-07-16", u"12:56:58"};

// The cache's content.
struct versionTexts {
  uint16_t major = 0;
  uint16_t minor = 0;
  uint16_t build = 0;
  std::u16string display;          // description, blank, version text
  std::u16string buildText;        // "Build %u" or "Build %u Step %u"
  std::u16string versionText;      // "%d.%d"
  std::u16string fileDescription;  // the resource's, or the program file's name
  std::u16string kwbString;        // the company text
  std::u16string copyRight;
};

// The copyright line of a program whose resource cannot be read.
inline constexpr std::u16string_view fixedCopyRight = u"Copyright (C) Tolvern Systems";

// The texts from a program file's version resource (none: the fallback
// values) and its step number.
versionTexts makeVersionTexts(const std::optional<platform::VersionResource>& resource,
                              std::u16string_view programFile, uint32_t stepNumber);

class version {
 public:
  // programFile: the running program's file; image: its image in memory.
  version(fixedBuildTime fixed, std::u16string programFile, const void* image);
  // The running program's own file and image.
  explicit version(fixedBuildTime fixed);

  // Fills the cache when it is empty.
  void getProductVerInfo() const;
  // Empties the cache: the next query reads the resource again.
  void clearVersionInfo();

  std::u16string _getDisplayZrkVersion() const { return texts()->display; }
  std::u16string _getBuildZrkVersion() const { return texts()->buildText; }
  std::u16string versionText() const { return texts()->versionText; }  // `version`
  std::u16string fileDecription() const { return texts()->fileDescription; }
  std::u16string _getKWBString() const { return texts()->kwbString; }
  std::u16string copyRight() const { return texts()->copyRight; }
  uint16_t majorNumber() const { return texts()->major; }  // `major`
  uint16_t minorNumber() const { return texts()->minor; }  // `minor`
  uint16_t build() const { return texts()->build; }
  static int32_t _getBuildZrkVersionInt() { return 7000; }

  // "Build Time: " and the build date and time.
  std::u16string _getBuildTime() const;
  // The image's time stamp as local "yyyy-MM-dd HH:mm:ss", else the
  // resource's "Time of the build", else the program's fixed date and time.
  // Computed at every call.
  std::u16string _getBuildDateAndTimeStamp() const;

  // The fourth number of the file's product version; 0 when it cannot be
  // read.
  static uint32_t _getInternalStepNumber(std::u16string_view fileName);

 private:
  std::shared_ptr<const versionTexts> texts() const;
  std::optional<std::u16string> _tryGetBuildDateAndTimeStampFromImage() const;

  fixedBuildTime fixed_;
  std::u16string programFile_;
  const void* image_;
  mutable std::atomic<std::shared_ptr<const versionTexts>> cache_;
};

// The header checks of an image in memory. The NT header's address when
// the image starts with "MZ" or "ZM" and names a non-zero NT header offset.
std::optional<const uint8_t*> _isImageDosHeader(const uint8_t* imageBase);
// The file header's address when the NT header starts with "PE\0\0" or its
// low 16 bits are "NE".
std::optional<const uint8_t*> _isPESignature(const uint8_t* ntHeader);
// The file header's TimeDateStamp; fails for a failed check or a stamp of 0.
std::optional<uint32_t> _tryGetTimeDateStampFromImage(const uint8_t* imageBase);
// The moment of a time stamp (seconds since 1970-01-01 00:00:00 UTC).
platform::Moment momentOfTimeStamp(uint32_t stamp);
// "yyyy-MM-dd HH:mm:ss".
std::u16string buildMomentText(const platform::CalendarTime& fields);

}  // namespace zrk::support
