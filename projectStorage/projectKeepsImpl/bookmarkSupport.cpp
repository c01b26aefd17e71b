#include "projectStorage/projectKeepsImpl/bookmarkSupport.h"

#include "foundation/format.h"
#include "projectStorage/storage/valueStorage.h"

namespace ide::storage {

using ::storage::valueStorage;
using namespace zrk::bookmarkDomains;

std::shared_ptr<bookmarkSupport> bookmarkSupport::_load(const ::storage::storagePtr& node,
                                                       std::shared_ptr<const environmentTerms> terms) {
  return std::make_shared<bookmarkSupport>(node->getMapStorage(), std::move(terms));
}

std::shared_ptr<bookmarkSupport> bookmarkSupport::_create(const bookmarkAddress& address, const bookmarkKind& kind,
                                                         std::u16string comment, std::u16string action,
                                                         std::shared_ptr<const environmentTerms> terms) {
  auto record = std::make_shared<bookmarkSupport>(::storage::mapStorage::_new(), std::move(terms));
  record->bmAddress(address);
  record->bmKind(kind);
  record->bmComment(std::move(comment));
  record->bpAction(std::move(action));
  return record;
}

std::optional<std::u16string> bookmarkSupport::_isInvalid() {
  bookmarkAddress address = bmAddress();
  auto* source = std::get_if<src>(&address);
  auto* normal = source ? std::get_if<cursNormal>(&source->cursor) : nullptr;
  if (!normal) return std::nullopt;
  const zrk::sourceCursor& cursor = normal->cursor;
  if (!cursor.fileName.empty() && cursor.line != 0 && cursor.line <= lineLimit) return std::nullopt;
  return zrk::format(u"STORAGE: Invalid bookmark. BmKind = %s, BmAddress = %s", terms_->kindText(bmKind()),
                     terms_->addressText(address));
}

void bookmarkSupport::bmAddress(const bookmarkAddress& address) {
  // The keys of the address written before go first: a file name left
  // behind would be read again in place of a code or data address.
  for (std::u16string_view key : {u"module", u"filename", u"line", u"pos", u"symbol", u"offset", u"codeaddress",
                                  u"context", u"dataaddress", u"type", u"size", u"factname"})
    storage_->removeKey(key);
  if (auto* source = std::get_if<src>(&address)) {
    storage_->set(u"module", valueStorage::create(source->module));
    if (auto* normal = std::get_if<cursNormal>(&source->cursor)) {
      storage_->set(u"filename", valueStorage::create(normal->cursor.fileName));
      storage_->set(u"line", valueStorage::create_unsigned(normal->cursor.line));
      storage_->set(u"pos", valueStorage::create_unsigned(normal->cursor.position));
    } else {
      auto& symbol = std::get<cursSymbol>(source->cursor);
      storage_->set(u"symbol", valueStorage::create(terms_->stringListText(symbol.symbol)));
      storage_->set(u"offset", valueStorage::create_integer(symbol.offset));
    }
  } else if (auto* code = std::get_if<asm_>(&address)) {
    storage_->set(u"codeaddress", valueStorage::create_address(code->codeAddress));
    storage_->set(u"context", valueStorage::create(code->context));
  } else {
    auto& data = std::get<mem>(address);
    storage_->set(u"dataaddress", valueStorage::create_address(data.dataAddress));
    storage_->set(u"type", valueStorage::create_unsigned(data.type));
    if (auto* plain = std::get_if<pure>(&data.memClass))
      storage_->set(u"size", valueStorage::create_unsigned(plain->size));
    else
      storage_->set(u"factname", valueStorage::create(std::get<fact>(data.memClass).factName));
  }
  address_ = address;
}

zrk::bookmark::bookmarkAddress bookmarkSupport::bmAddress() {
  if (!address_) address_ = readAddress();
  return *address_;
}

zrk::bookmark::bookmarkAddress bookmarkSupport::readAddress() const {
  if (std::u16string fileName = storage_->getValue(u"filename"); !fileName.empty())
    return src{storage_->getValue(u"module"),
               cursNormal{{std::move(fileName), storage_->getValue_unsigned(u"line"),
                           storage_->getValue_unsigned(u"pos")}}};
  if (std::u16string symbol = storage_->getValue(u"symbol"); !symbol.empty())
    return src{storage_->getValue(u"module"),
               cursSymbol{terms_->stringList(symbol), storage_->getValue_integer(u"offset")}};
  if (uint64_t code = storage_->getValue_address(u"codeaddress"); code != 0)
    return asm_{code, storage_->getValue(u"context")};
  if (uint64_t data = storage_->getValue_address(u"dataaddress"); data != 0) {
    uint32_t size = storage_->getValue_unsigned(u"size");
    memoryClass memClass = size == 0 ? memoryClass(fact{storage_->getValue(u"factname")}) : memoryClass(pure{size});
    return mem{data, storage_->getValue_unsigned(u"type"), std::move(memClass)};
  }
  return asm_{0, u""};
}

void bookmarkSupport::bmKind(const bookmarkKind& kind) {
  std::u16string text = std::holds_alternative<bm>(kind)      ? u"bm"
                        : std::get<bp>(kind).hard == false ? u"bpsoft"
                                                           : u"bphard";
  storage_->set(u"kind", valueStorage::create(std::move(text)));
}

zrk::bookmark::bookmarkKind bookmarkSupport::bmKind() const {
  std::u16string text = storage_->getValue(u"kind");
  if (text == u"bm" || text == u"bm()") return bm{};
  if (text == u"bpsoft" || text == u"bpsoft()") return bp{false};
  return bp{true};
}

void bookmarkSupport::bmComment(std::u16string comment) {
  storage_->set(u"comment", valueStorage::create(std::move(comment)));
}

void bookmarkSupport::bpAction(std::u16string action) {
  storage_->set(u"action", valueStorage::create(std::move(action)));
}

}  // namespace ide::storage
