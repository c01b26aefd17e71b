// The version data document's interface: what a project puts into the
// version resource of the program it builds.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zrk {

class versionData {
 public:
  // The four parts of a version number, in written order.
  using versionType = std::array<int32_t, 4>;

  virtual ~versionData() = default;

  virtual void company(std::u16string text) = 0;
  virtual std::u16string company() const = 0;
  virtual void author(std::u16string text) = 0;
  virtual std::u16string author() const = 0;
  virtual void copyright(std::u16string text) = 0;
  virtual std::u16string copyright() const = 0;
  virtual void trademarks(std::u16string text) = 0;
  virtual std::u16string trademarks() const = 0;
  // A stored text of other than four parts reads 0.0.0.0; a part that is no
  // integer reads 0.
  virtual void fileVersion(versionType version) = 0;
  virtual versionType fileVersion() const = 0;
  virtual void productVersion(versionType version) = 0;
  virtual versionType productVersion() const = 0;
  // The file flags; absent or unreadable ones read false.
  virtual void ffDebug(bool on) = 0;
  virtual bool ffDebug() const = 0;
  virtual void ffPrerelease(bool on) = 0;
  virtual bool ffPrerelease() const = 0;
  virtual void ffPatched(bool on) = 0;
  virtual bool ffPatched() const = 0;
  virtual void ffSpecialBuild(bool on) = 0;
  virtual bool ffSpecialBuild() const = 0;
  virtual void ffPrivateBuild(bool on) = 0;
  virtual bool ffPrivateBuild() const = 0;
  // Writes the file (root version 2); does nothing for the empty name.
  virtual void saveData() = 0;
};

}  // namespace zrk
