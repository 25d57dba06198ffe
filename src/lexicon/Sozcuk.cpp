#include "Sozcuk.h"

namespace vorn {

int TSozcukList::Add(std::unique_ptr<TSozcuk> record) {
    items_.push_back(std::move(record));
    ++NextID;
    return int(items_.size()) - 1;
}

void TSozcukList::Insert(int index, std::unique_ptr<TSozcuk> record) {
    items_.insert(items_.begin() + index, std::move(record));
    ++NextID;
}

void TSozcukList::Delete(int index) { items_.erase(items_.begin() + index); }

void TSozcukList::Clear() { items_.clear(); }

}  // namespace vorn
