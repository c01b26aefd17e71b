#include "projectStorage/projectKeepsImpl/exceptionSupport.h"

#include "projectStorage/storage/termText.h"
#include "projectStorage/storage/valueStorage.h"

namespace ide::storage {

using ::storage::valueStorage;
using namespace zrk::exceptionDomains;

std::shared_ptr<exceptionSupport> exceptionSupport::_load(const ::storage::storagePtr& node,
                                                         std::shared_ptr<const environmentTerms> terms) {
  return std::make_shared<exceptionSupport>(node->getMapStorage(), std::move(terms));
}

std::shared_ptr<exceptionSupport> exceptionSupport::_create(const exceptionType& type,
                                                           const exceptionResponse& response, std::u16string comment,
                                                           bool enable, std::shared_ptr<const environmentTerms> terms) {
  auto record = std::make_shared<exceptionSupport>(::storage::mapStorage::_new(), std::move(terms));
  record->exType(type);
  record->exResponse(response);
  record->exComment(std::move(comment));
  record->exEnable(enable);
  return record;
}

void exceptionSupport::exType(const exceptionType& type) {
  ::storage::valueStoragePtr value;
  if (auto* code = std::get_if<etCode>(&type))
    value = valueStorage::create_unsigned(code->code);
  else if (auto* general = std::get_if<etGeneral>(&type))
    value = valueStorage::create(terms_->generalKindText(general->kind));
  else
    value = valueStorage::create(u"unknown");
  storage_->set(u"code", std::move(value));
}

zrk::exception::exceptionType exceptionSupport::exType() const {
  std::u16string text = storage_->getValue(u"code");
  if (auto code = ::storage::termText::tryUnsigned(text)) return etCode{*code};
  if (auto kind = terms_->tryGeneralKind(text)) return etGeneral{*kind};
  return etUnknown{};
}

void exceptionSupport::exResponse(const exceptionResponse& response) {
  storage_->set(u"response", valueStorage::create(terms_->responseText(response)));
}

zrk::exception::exceptionResponse exceptionSupport::exResponse() const {
  return terms_->tryResponse(storage_->getValue(u"response")).value_or(break_{});
}

void exceptionSupport::exComment(std::u16string comment) {
  storage_->set(u"comment", valueStorage::create(std::move(comment)));
}

void exceptionSupport::exEnable(bool enable) { storage_->set(u"enable", valueStorage::create_boolean(enable)); }

}  // namespace ide::storage
