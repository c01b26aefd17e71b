// A value node: one text. Typed views convert the text on every read and
// write (storage/termText.h holds the conversions): a text that does not
// read as the type gives 0 or false, never an error.
#pragma once

#include "projectStorage/storage/storage.h"

namespace storage {

class valueStorage final : public storage {
 public:
  explicit valueStorage(std::u16string text = {});

  static valueStoragePtr create(std::u16string text);
  static valueStoragePtr create_unsigned(uint32_t value);
  static valueStoragePtr create_integer(int32_t value);
  static valueStoragePtr create_boolean(bool value);
  static valueStoragePtr create_address(uint64_t value);

  ::storage::storageType storageType() const override { return storageType::storageValue; }
  bool hasContent() const override { return true; }
  valueStoragePtr tryGetValueStorage() override;
  bool isEmpty_remove() override;
  bool tryMatchStorage(const storage& other, textComparator comparator) const override;

  // Each property: the write first, then the read.
  void value(std::u16string text);
  const std::u16string& value() const { return text_; }
  void value_unsigned(uint32_t value);
  uint32_t value_unsigned() const;
  void value_integer(int32_t value);
  int32_t value_integer() const;
  void value_boolean(bool value);
  bool value_boolean() const;
  void value_address(uint64_t value);
  uint64_t value_address() const;

  // The text is "", "0" or "false".
  bool isDefaultValue() const;
  // The last write was a typed one (a number or a boolean), not a text:
  // only such values lose "0" and "false" to pruning.
  bool writtenAsNumberOrBoolean() const { return typed_; }

 private:
  void typedText(std::u16string text);

  std::u16string text_;
  bool typed_ = false;
};

}  // namespace storage
