#include "projectStorage/storage/xmlOut.h"

#include <algorithm>
#include <fstream>

#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/fileTime.h"
#include "platform/localTime.h"
#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/mapStorage.h"
#include "projectStorage/storage/registrySupport.h"
#include "projectStorage/storage/setStorage.h"
#include "projectStorage/storage/valueStorage.h"
#include "projectStorage/storage/xmlForm.h"

namespace storage {
namespace {

// XML 1.0 names without the colon (the writer is namespace-aware).
bool isNameStart(char32_t c) {
  return (c >= u'A' && c <= u'Z') || c == u'_' || (c >= u'a' && c <= u'z') || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
  return isNameStart(c) || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point at text[i], stepping i past it; 0xFFFF (no character)
// for a lone surrogate.
char32_t codePointAt(std::u16string_view text, size_t& i) {
  char16_t c = text[i++];
  if (isHighSurrogate(c) && i < text.size() && isLowSurrogate(text[i]))
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  return isHighSurrogate(c) || isLowSurrogate(c) ? 0xFFFF : c;
}

bool isXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         c >= 0x10000;
}

zrk::Exception invalidInput(std::u16string_view description) {
  return zrk::Exception(u"xmlWriter::invalidInput", description);
}

// Appends text in UTF-8: ASCII as it is, anything else converted.
void appendUtf8(std::string& out, std::u16string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; }))
    out.append(text.begin(), text.end());
  else
    out += zrk::toUtf8(text);
}

void appendName(std::string& out, std::u16string_view name) {
  bool valid = !name.empty();
  for (size_t i = 0; valid && i < name.size();) {
    bool first = i == 0;
    char32_t c = codePointAt(name, i);
    valid = first ? isNameStart(c) : isNameChar(c);
  }
  if (!valid) throw invalidInput(u"Invalid name").with(u"Name", name);
  appendUtf8(out, name);
}

// The escape of a character, or null when it stands for itself.
const char* escapeOf(char32_t c, bool attribute) {
  switch (c) {
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'\r': return "&#13;";
    case u'"': return attribute ? "&quot;" : nullptr;
    case u'\t': return attribute ? "&#9;" : nullptr;
    case u'\n': return attribute ? "&#10;" : nullptr;
    default: return nullptr;
  }
}

// Runs of characters that stand for themselves are converted in one piece.
void appendEscaped(std::string& out, std::u16string_view text, bool attribute) {
  size_t run = 0;
  for (size_t i = 0; i < text.size();) {
    size_t at = i;
    char32_t c = codePointAt(text, i);
    if (!isXmlChar(c)) throw invalidInput(u"Invalid character").with(u"Position", zrk::format(u"%u", at));
    if (const char* escape = escapeOf(c, attribute)) {
      appendUtf8(out, text.substr(run, at - run));
      out += escape;
      run = i;
    }
  }
  appendUtf8(out, text.substr(run));
}

std::u16string logHeader() {
  zrk::platform::CalendarTime now =
      zrk::platform::localCalendarTime(static_cast<zrk::platform::Moment>(zrk::platform::currentFileTime()));
  return zrk::format(u"\r\n\r\n--- %02d:%02d:%02d %04d-%02d-%02d ---\r\n", now.hour, now.minute, now.second, now.year,
                     now.month, now.day);
}

}  // namespace

xmlOut::xmlOut(uint32_t codePage) : codePage_(codePage) {
  if (codePage_ == utf8) out_ = "\xEF\xBB\xBF";
}

void xmlOut::line(int depth) {
  out_ += "\r\n";
  out_.append(2 * depth, ' ');
}

void xmlOut::serialize(std::u16string_view rootKey, storage& tree, bool removeEmpty) {
  out_ += codePage_ == utf16 ? "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>"
                             : "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
  if (removeEmpty) tree.isEmpty_remove();
  writeNode(rootKey, tree, 0);
}

void xmlOut::writeNode(std::u16string_view key, storage& node, int depth) {
  line(depth);
  out_ += '<';
  size_t nameStart = out_.size();
  // A valid key followed by a kind suffix is a valid name.
  appendName(out_, key);
  out_ += xmlForm::kindSuffix(node.storageType());
  std::string name = out_.substr(nameStart);
  auto attribute = [&](std::u16string_view attributeName, std::u16string_view value) {
    out_ += ' ';
    appendName(out_, attributeName);
    out_ += "=\"";
    appendEscaped(out_, value, true);
    out_ += '"';
  };
  auto endTag = [&] { (out_ += "</") += name += '>'; };
  bool children = false;
  auto child = [&](std::u16string_view childKey, storage& childNode) {
    if (!children) out_ += '>';
    children = true;
    writeNode(childKey, childNode, depth + 1);
  };
  if (valueStoragePtr value = node.tryGetValueStorage()) {
    out_ += '>';
    appendEscaped(out_, value->value(), false);
    endTag();
    return;
  } else if (mapStoragePtr map = node.tryGetMapStorage()) {
    for (const auto& [childKey, childNode] : map->getAll_nd())
      if (valueStoragePtr v = childNode->tryGetValueStorage(); v && !v->value().empty())
        attribute(childKey, v->value());
    for (const auto& [childKey, childNode] : map->getAll_nd())
      if (childNode->storageType() != storageType::storageValue && childNode->hasContent())
        child(childKey, *childNode);
  } else if (listStoragePtr list = node.tryGetListStorage()) {
    for (const storagePtr& element : list->getAll_nd())
      if (element->hasContent()) child(key, *element);
  } else if (setStoragePtr set = node.tryGetSetStorage()) {
    attribute(u"key", set->keyName());
    for (const auto& member : set->getAll_nd()) child(key, *member.second);
  }
  if (!children) {
    out_ += " />";
    return;
  }
  line(depth);
  endTag();
}

std::u16string xmlOut::text() const {
  return zrk::fromUtf8(std::string_view(out_).substr(codePage_ == utf8 ? 3 : 0));
}

void xmlOut::save(documentFile& file, std::u16string_view rootKey, storage& tree, bool removeEmpty,
                  const zrk::platform::SettingsStore& settings) {
  xmlOut writer;
  writer.serialize(rootKey, tree, removeEmpty);
  file.write(writer.fileBytes());
  saveIntoLog(settings, file.name() + u".log", rootKey, tree, removeEmpty);
}

std::u16string xmlOut::_saveIntoString(std::u16string_view rootKey, storage& tree, bool removeEmpty) {
  xmlOut writer(utf16);
  writer.serialize(rootKey, tree, removeEmpty);
  return writer.text();
}

void xmlOut::saveIntoRegistry(zrk::platform::SettingsStore& settings, std::u16string_view keyPath,
                              std::u16string_view valueName, std::u16string_view rootKey, storage& tree,
                              bool removeEmpty) {
  registrySupport::setRegistryMulti(settings, keyPath, valueName, _saveIntoString(rootKey, tree, removeEmpty));
}

void xmlOut::saveIntoLog(const zrk::platform::SettingsStore& settings, std::u16string_view logFileName,
                         std::u16string_view rootKey, storage& tree, bool removeEmpty) {
  if (!registrySupport::debugSwitchOn(settings)) return;
  xmlOut writer;
  writer.serialize(rootKey, tree, removeEmpty);
  std::string entry = zrk::toUtf8(logHeader()) + writer.fileBytes();
  std::ofstream log(zrk::path::hostPath(logFileName), std::ios::binary | std::ios::app);
  log.write(entry.data(), static_cast<std::streamsize>(entry.size()));
  log.close();
  if (!log) throw fileError(u"fileSystem::cannotWrite", logFileName);
}

}  // namespace storage
