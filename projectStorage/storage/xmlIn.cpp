#include "projectStorage/storage/xmlIn.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>

#include "foundation/format.h"
#include "foundation/ustring.h"
#include "projectStorage/storage/documentFile.h"
#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/mapStorage.h"
#include "projectStorage/storage/registrySupport.h"
#include "projectStorage/storage/setStorage.h"
#include "projectStorage/storage/storageErrors.h"
#include "projectStorage/storage/valueStorage.h"
#include "projectStorage/storage/xmlExtent.h"
#include "projectStorage/storage/xmlForm.h"

namespace storage {
namespace {

// The node kinds by the names the messages give them.
std::u16string_view kindName(int type) {
  switch (type) {
    case XML_READER_TYPE_ELEMENT: return u"element";
    case XML_READER_TYPE_ATTRIBUTE: return u"attribute";
    case XML_READER_TYPE_TEXT: return u"text";
    case XML_READER_TYPE_CDATA: return u"cdata";
    case XML_READER_TYPE_PROCESSING_INSTRUCTION: return u"processingInstruction";
    case XML_READER_TYPE_COMMENT: return u"comment";
    case XML_READER_TYPE_DOCUMENT_TYPE: return u"documentType";
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: return u"whitespace";
    case XML_READER_TYPE_END_ELEMENT: return u"endElement";
    case XML_READER_TYPE_XML_DECLARATION: return u"xmlDeclaration";
    default: return u"xmlNodeType_none";
  }
}

[[noreturn]] void raiseExpecting(std::u16string_view expected, std::u16string_view found) {
  throw internalException(zrk::format(u"Expecting a '%s', got a '%s'", expected, found));
}

std::u16string text(const xmlChar* utf8) {
  return utf8 ? zrk::fromUtf8(reinterpret_cast<const char*>(utf8)) : std::u16string();
}

// One libxml2 text reader over a document's bytes: no network access, no
// external DTD, no entity substitution. The first error the parser reports
// ends the reading.
class nodeReader {
 public:
  nodeReader(std::string_view bytes, bool ignoreEncodingDeclaration) {
    static const bool initialised = (xmlInitParser(), true);
    (void)initialised;
    if (bytes.size() > INT_MAX) throw internalException(u"Document too large");
    int options = XML_PARSE_NONET | XML_PARSE_COMPACT | (ignoreEncodingDeclaration ? XML_PARSE_IGNORE_ENC : 0);
    reader_ = xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                 ignoreEncodingDeclaration ? "UTF-8" : nullptr, options);
    if (!reader_) throw internalException(u"xmlReaderForMemory failed");
    xmlTextReaderSetStructuredErrorHandler(reader_, onError, this);
  }
  ~nodeReader() { xmlFreeTextReader(reader_); }
  nodeReader(const nodeReader&) = delete;
  nodeReader& operator=(const nodeReader&) = delete;

  // The next node that is not white space; false at the end of the input.
  bool next() {
    for (;;) {
      int result = xmlTextReaderRead(reader_);
      if (result < 0 || error_) raiseError();
      if (result == 0) return false;
      if (type() != XML_READER_TYPE_WHITESPACE && type() != XML_READER_TYPE_SIGNIFICANT_WHITESPACE) return true;
    }
  }
  // As next, where the input must go on.
  void nextInside() {
    if (!next()) throw internalException(u"Unexpected end of input");
  }

  int type() { return xmlTextReaderNodeType(reader_); }
  bool isEmptyElement() { return xmlTextReaderIsEmptyElement(reader_) == 1; }
  size_t attributeCount() { return static_cast<size_t>(std::max(0, xmlTextReaderAttributeCount(reader_))); }
  std::u16string localName() { return text(xmlTextReaderConstLocalName(reader_)); }
  std::u16string value() { return text(xmlTextReaderConstValue(reader_)); }

  // Calls visit (name, value) for each attribute of the element, in
  // document order, and comes back to the element.
  template <typename Visit>
  void attributes(Visit visit) {
    for (int more = xmlTextReaderMoveToFirstAttribute(reader_); more == 1;
         more = xmlTextReaderMoveToNextAttribute(reader_))
      if (!visit(localName(), value())) break;
    xmlTextReaderMoveToElement(reader_);
  }

 private:
  static void onError(void* self, xmlErrorPtr error) {
    auto* reader = static_cast<nodeReader*>(self);
    if (error && error->level >= XML_ERR_ERROR && !reader->error_)
      reader->error_ = parseError{error->code, error->line, error->int2, error->message ? error->message : ""};
  }

  [[noreturn]] void raiseError() {
    if (!error_) throw internalException(u"xmlTextReaderRead failed");
    std::u16string message = zrk::fromUtf8Lossy(error_->message);
    while (!message.empty() && message.back() == u'\n') message.pop_back();
    throw zrk::Exception(u"xmlReader::readFailed", message)
        .with(u"Operation", u"xmlTextReaderRead")
        .with(u"ErrorCode", zrk::format(u"%d", error_->code))
        .with(u"Line", zrk::format(u"%d", error_->line))
        .with(u"Column", zrk::format(u"%d", error_->column));
  }

  struct parseError {
    int code;
    int line;
    int column;
    std::string message;
  };

  xmlTextReaderPtr reader_ = nullptr;
  std::optional<parseError> error_;
};

xmlIn::document readElement(nodeReader& reader);

// Reads the element's children up to its end tag.
template <typename Child>
void readChildren(nodeReader& reader, Child child) {
  for (;;) {
    reader.nextInside();
    int type = reader.type();
    if (type == XML_READER_TYPE_END_ELEMENT) return;
    if (type != XML_READER_TYPE_ELEMENT) raiseExpecting(u"element", kindName(type));
    auto [key, node] = readElement(reader);
    child(std::move(key), std::move(node));
  }
}

storagePtr readMap(nodeReader& reader, bool empty) {
  auto map = mapStorage::_new();
  map->reserve(reader.attributeCount());
  reader.attributes([&](std::u16string name, std::u16string value) {
    map->set(std::move(name), valueStorage::create(std::move(value)));
    return true;
  });
  if (!empty)
    readChildren(reader, [&](std::u16string key, storagePtr node) { map->set(std::move(key), std::move(node)); });
  return map;
}

// A list, or a set when the first attribute is a non-empty "key".
storagePtr readListOrSet(nodeReader& reader, const std::u16string& key, bool empty) {
  std::u16string keyName;
  reader.attributes([&](std::u16string name, std::u16string value) {
    if (name == u"key") keyName = std::move(value);
    return false;
  });
  auto checked = [&](const std::u16string& childKey) {
    if (childKey != key) raiseExpecting(key, childKey);
  };
  if (!keyName.empty()) {
    auto set = setStorage::_new(keyName);
    if (!empty)
      readChildren(reader, [&](std::u16string childKey, storagePtr node) {
        checked(childKey);
        set->insertStorage(node);
      });
    return set;
  }
  auto list = listStorage::_new();
  if (!empty)
    readChildren(reader, [&](std::u16string childKey, storagePtr node) {
      checked(childKey);
      list->insert(std::move(node));
    });
  return list;
}

storagePtr readValue(nodeReader& reader, bool empty) {
  if (empty) return valueStorage::create({});
  reader.nextInside();
  if (reader.type() == XML_READER_TYPE_END_ELEMENT) return valueStorage::create({});
  if (reader.type() != XML_READER_TYPE_TEXT) raiseExpecting(u"text", kindName(reader.type()));
  auto value = valueStorage::create(reader.value());
  reader.nextInside();
  if (reader.type() != XML_READER_TYPE_END_ELEMENT) raiseExpecting(u"endElement", kindName(reader.type()));
  return value;
}

xmlIn::document readElement(nodeReader& reader) {
  std::u16string name = reader.localName();
  bool empty = reader.isEmptyElement();
  xmlForm::elementKey element = xmlForm::splitElementName(name);
  switch (element.kind) {
    case storageType::storageMap: return {element.key, readMap(reader, empty)};
    case storageType::storageList: return {element.key, readListOrSet(reader, element.key, empty)};
    default: return {name, readValue(reader, empty)};
  }
}

bool isUtf16(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
         bytes.starts_with(std::string_view("<\0?\0", 4)) || bytes.starts_with(std::string_view("\0<\0?", 4));
}

std::u16string fromUtf16(std::string_view bytes) {
  bool little = bytes[0] != '\0' && bytes[0] != '\xFE';
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto low = static_cast<unsigned char>(bytes[little ? i : i + 1]);
    auto high = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
    units += static_cast<char16_t>(low | high << 8);
  }
  return units;
}

std::optional<xmlIn::document> deserialize(std::string_view bytes, bool ignoreEncodingDeclaration) {
  xmlExtent::extent extent = xmlExtent::scan(bytes);
  if (extent.empty) return std::nullopt;
  nodeReader reader(bytes.substr(0, extent.end), ignoreEncodingDeclaration);
  if (!extent.declaration) {
    if (!reader.next()) return std::nullopt;
    raiseExpecting(u"xmlDeclaration", kindName(reader.type()));
  }
  if (!reader.next()) return std::nullopt;
  if (reader.type() != XML_READER_TYPE_ELEMENT) raiseExpecting(u"element", kindName(reader.type()));
  return readElement(reader);
}

}  // namespace

std::optional<xmlIn::document> xmlIn::_tryLoad(std::u16string_view fileName) {
  return _tryDeserialize(readFileBytes(fileName));
}

std::optional<xmlIn::document> xmlIn::_tryLoadFromString(std::u16string_view text) {
  if (text.starts_with(u'\uFEFF')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  return deserialize(zrk::toUtf8(text), true);
}

std::optional<xmlIn::document> xmlIn::_tryLoadFromRegistry(const zrk::platform::SettingsStore& settings,
                                                           std::u16string_view keyPath,
                                                           std::u16string_view valueName) {
  return _tryLoadFromString(registrySupport::_getRegistryValue(settings, keyPath, valueName));
}

std::optional<xmlIn::document> xmlIn::_tryDeserialize(std::string_view bytes) {
  if (isUtf16(bytes)) return _tryLoadFromString(fromUtf16(bytes));
  return deserialize(bytes, false);
}

}  // namespace storage
