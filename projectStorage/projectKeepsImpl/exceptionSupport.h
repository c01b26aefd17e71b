// The view of one exception rule: a map with "code" (a number, a general
// kind's name or "unknown"), "response" (the run time's term text of the
// response), "comment" and "enable".
#pragma once

#include "projectStorage/projectKeepsImpl/environment.h"
#include "projectStorage/projectKeepsImpl/environmentTerms.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

class exceptionSupport final : public zrk::exception {
 public:
  exceptionSupport(::storage::mapStoragePtr map, std::shared_ptr<const environmentTerms> terms)
      : storage_(std::move(map)), terms_(std::move(terms)) {}
  // A view of the node, which must be a map (else 306).
  static std::shared_ptr<exceptionSupport> _load(const ::storage::storagePtr& node,
                                                 std::shared_ptr<const environmentTerms> terms);
  // A new map with the four properties written in order.
  static std::shared_ptr<exceptionSupport> _create(const exceptionType& type, const exceptionResponse& response,
                                                   std::u16string comment, bool enable,
                                                   std::shared_ptr<const environmentTerms> terms);

  // Read: an unsigned number gives etCode, a general kind's name etGeneral,
  // anything else etUnknown.
  void exType(const exceptionType& type) override;
  exceptionType exType() const override;
  // Read: break when the text is no response.
  void exResponse(const exceptionResponse& response) override;
  exceptionResponse exResponse() const override;
  void exComment(std::u16string comment) override;
  std::u16string exComment() const override { return storage_->getValue(u"comment"); }
  void exEnable(bool enable) override;
  bool exEnable() const override { return storage_->getValue_boolean(u"enable"); }

  void storage(::storage::mapStoragePtr map) { storage_ = std::move(map); }
  const ::storage::mapStoragePtr& storage() const { return storage_; }

 private:
  ::storage::mapStoragePtr storage_;
  std::shared_ptr<const environmentTerms> terms_;
};

}  // namespace ide::storage
