#include "ide/shell/qel/startupOptions.h"

#include "foundation/format.h"
#include "foundation/path.h"
#include "platform/charClass.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/text/string2Term.h"

namespace zrk::ide::shell::qel {

std::optional<std::u16string> singleValue(const optionFinder& find, std::u16string_view name) {
  std::optional<std::vector<std::u16string>> values = find(name);
  if (!values || values->size() != 1) return std::nullopt;
  return values->front();
}

std::optional<uint32_t> toUnsigned(std::u16string_view text) {
  ZRK::RunTime::builder::DescriptorBuilder types;
  std::optional<ZRK::RunTime::descriptors::Term> value =
      ZRK::RunTime::tryTermFromString(types.unsignedLibrary(4), text);
  if (!value) return std::nullopt;
  return static_cast<uint32_t>(*value);
}

void applyScriptOptions(const optionFinder& find, scriptOptions& options) {
  if (std::optional<std::u16string> file = singleValue(find, u"script")) options.scriptFile = *file;
  if (std::optional<std::u16string> platform = singleValue(find, u"platform")) options.scriptPlatform = *platform;
}

void applyLocale(const optionFinder& find, const std::function<bool(uint32_t locale)>& setThreadLocale,
                 program::outputStream& messages) {
  std::optional<std::u16string> text = singleValue(find, u"locale");
  if (!text) return;
  std::optional<uint32_t> locale = toUnsigned(*text);
  if (locale && !setThreadLocale(*locale)) messages.write(format(u"Args: invalid /locale:%s\n", *text));
}

startupDocument chooseStartupDocument(const std::vector<std::u16string>& positional, const optionFinder& find,
                                      const std::function<bool(std::u16string_view)>& fileExists) {
  using kind = startupDocument::kind;
  if (!positional.empty() && fileExists(positional.front())) {
    std::u16string extension = platform::toLower(path::extension(positional.front()));
    if (!extension.empty() && extension.front() == u'.') extension.erase(0, 1);
    bool project = extension == u"prj6" || extension == u"zrkprj";
    return {project ? kind::project : kind::file, positional.front()};
  }
  if (std::optional<std::u16string> pid = singleValue(find, u"attachpid"))
    if (std::optional<uint32_t> id = toUnsigned(*pid)) return {kind::attach, {}, *id};
  return {};
}

bool needsExamplesSetUp(bool noArguments, std::u16string_view demoInstallPath, uint32_t demoInstall) {
  return noArguments && demoInstallPath.empty() && demoInstall == 0;
}

std::u16string _get_BaseDirectory(std::u16string_view baseDir, std::optional<std::u16string> personal,
                                  std::u16string_view currentDirectory) {
  if (!baseDir.empty()) return std::u16string(baseDir);
  if (personal) return path::combine(*personal, u"Zarnik Projects\\");
  return std::u16string(currentDirectory);
}

}  // namespace zrk::ide::shell::qel
