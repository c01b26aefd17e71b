// The view of one history: a list of value nodes, the most recent text
// first, with an element limit of 30 from the moment the view is made (the
// limit lives on the list; every new view sets it again). Entries are
// compared by the view's comparator, at first exactly, with case.
#pragma once

#include "projectStorage/projectKeepsImpl/environment.h"
#include "projectStorage/storage/listStorage.h"

namespace ide::storage {

class historySupport final : public zrk::history {
 public:
  static constexpr uint32_t defaultLimit = 30;

  // Views the list and sets its element limit to 30.
  explicit historySupport(::storage::listStoragePtr list);
  // A view of the node, which must be a list (else 306).
  static std::shared_ptr<historySupport> _load(const ::storage::storagePtr& node);

  std::vector<std::u16string> _getHistoryList() override;
  std::u16string _getLastValue() override;
  void addValue(std::u16string value) override;
  void removeValue(std::u16string_view value) override;
  std::optional<uint32_t> _tryGetIndex(std::u16string_view value) override;
  void clearHistory() override { storage_->clear(); }
  void elementLimit(uint32_t limit) override { storage_->elementLimit(limit); }
  void comparator(comparatorFunction compare) override { comparator_ = std::move(compare); }

  void storage(::storage::listStoragePtr list) { storage_ = std::move(list); }
  const ::storage::listStoragePtr& storage() const { return storage_; }

 private:
  ::storage::listStoragePtr storage_;
  comparatorFunction comparator_;
};

}  // namespace ide::storage
