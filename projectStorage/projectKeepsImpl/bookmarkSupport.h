// The view of one bookmark or breakpoint: a map with "kind" ("bm",
// "bpsoft" or "bphard"), "comment", "action", and the keys of its address:
// "module" with "filename", "line", "pos" or "symbol" (the run time's term
// text of a string list), "offset" for a source position; "codeaddress",
// "context" for a code address; "dataaddress", "type" with "size" or
// "factname" for a memory breakpoint.
//
// The address is read once per view and kept (written addresses too): two
// views of one map each keep the address they saw first.
#pragma once

#include "projectStorage/projectKeepsImpl/environment.h"
#include "projectStorage/projectKeepsImpl/environmentTerms.h"
#include "projectStorage/storage/mapStorage.h"

namespace ide::storage {

class bookmarkSupport final : public zrk::bookmark {
 public:
  // Source lines above this are invalid.
  static constexpr uint32_t lineLimit = 1000000;

  bookmarkSupport(::storage::mapStoragePtr map, std::shared_ptr<const environmentTerms> terms)
      : storage_(std::move(map)), terms_(std::move(terms)) {}
  // A view of the node, which must be a map (else 306).
  static std::shared_ptr<bookmarkSupport> _load(const ::storage::storagePtr& node,
                                                std::shared_ptr<const environmentTerms> terms);
  // A new map with the four properties written in order.
  static std::shared_ptr<bookmarkSupport> _create(const bookmarkAddress& address, const bookmarkKind& kind,
                                                  std::u16string comment, std::u16string action,
                                                  std::shared_ptr<const environmentTerms> terms);

  // A source position whose file name is empty or whose line is 0 or above
  // the limit: "STORAGE: Invalid bookmark. BmKind = %, BmAddress = %" with
  // the term texts of kind and address. Every other record is valid.
  std::optional<std::u16string> _isInvalid() override;
  // Replaces every address key the map holds by those of the address.
  void bmAddress(const bookmarkAddress& address) override;
  // The first that applies: a file name gives a source position, a symbol a
  // symbol position (a symbol text that is no string list raises the
  // reader's error), a code address asm, a data address mem (size 0 giving
  // fact); else asm(0, "").
  bookmarkAddress bmAddress() override;
  void bmKind(const bookmarkKind& kind) override;
  // "bm" and "bm()" give bm, "bpsoft" and "bpsoft()" bp(false), any other
  // text bp(true); compared with case.
  bookmarkKind bmKind() const override;
  void bmComment(std::u16string comment) override;
  std::u16string bmComment() const override { return storage_->getValue(u"comment"); }
  void bpAction(std::u16string action) override;
  std::u16string bpAction() const override { return storage_->getValue(u"action"); }

  void storage(::storage::mapStoragePtr map) { storage_ = std::move(map); }
  const ::storage::mapStoragePtr& storage() const { return storage_; }

 private:
  bookmarkAddress readAddress() const;

  ::storage::mapStoragePtr storage_;
  std::shared_ptr<const environmentTerms> terms_;
  std::optional<bookmarkAddress> address_;
};

}  // namespace ide::storage
