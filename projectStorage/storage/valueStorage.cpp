#include "projectStorage/storage/valueStorage.h"

#include "projectStorage/storage/termText.h"

namespace storage {

valueStorage::valueStorage(std::u16string text) : text_(std::move(text)) {}

valueStoragePtr valueStorage::create(std::u16string text) { return std::make_shared<valueStorage>(std::move(text)); }

namespace {
template <typename Write>
valueStoragePtr made(Write write) {
  auto node = valueStorage::create({});
  write(*node);
  return node;
}
}  // namespace

valueStoragePtr valueStorage::create_unsigned(uint32_t value) {
  return made([&](valueStorage& node) { node.value_unsigned(value); });
}
valueStoragePtr valueStorage::create_integer(int32_t value) {
  return made([&](valueStorage& node) { node.value_integer(value); });
}
valueStoragePtr valueStorage::create_boolean(bool value) {
  return made([&](valueStorage& node) { node.value_boolean(value); });
}
valueStoragePtr valueStorage::create_address(uint64_t value) {
  return made([&](valueStorage& node) { node.value_address(value); });
}

valueStoragePtr valueStorage::tryGetValueStorage() {
  return std::static_pointer_cast<valueStorage>(shared_from_this());
}

bool valueStorage::isEmpty_remove() { return text_.empty() || (typed_ && isDefaultValue()); }

bool valueStorage::tryMatchStorage(const storage& other, textComparator comparator) const {
  auto* value = dynamic_cast<const valueStorage*>(&other);
  return value && comparator(text_, value->text_) == 0;
}

void valueStorage::value(std::u16string text) {
  text_ = std::move(text);
  typed_ = false;
}

void valueStorage::typedText(std::u16string text) {
  text_ = std::move(text);
  typed_ = true;
}

void valueStorage::value_unsigned(uint32_t value) { typedText(termText::unsignedText(value)); }
uint32_t valueStorage::value_unsigned() const { return termText::tryUnsigned(text_).value_or(0); }
void valueStorage::value_integer(int32_t value) { typedText(termText::integerText(value)); }
int32_t valueStorage::value_integer() const { return termText::tryInteger(text_).value_or(0); }
void valueStorage::value_boolean(bool value) { typedText(termText::booleanText(value)); }
bool valueStorage::value_boolean() const { return termText::tryBoolean(text_).value_or(false); }
void valueStorage::value_address(uint64_t value) { typedText(termText::addressText(value)); }
uint64_t valueStorage::value_address() const { return termText::tryAddress(text_).value_or(0); }

bool valueStorage::isDefaultValue() const { return text_.empty() || text_ == u"0" || text_ == u"false"; }

}  // namespace storage
