/*
 * Keeps a sequence as a window, first_ and size_, on a reference-counted vector of strings, so
 * copies and tails duplicate no text. push_back and erase look at the holder count and at where
 * the window ends, then change the vector, move only the window's end, or build a vector of their
 * own. A default-made sequence has no storage until its first push_back.
 */
#include "base/shared_texts.h"

#include <algorithm>
#include <utility>

namespace qbx {

SharedTexts::SharedTexts(std::vector<std::string> texts)
    : storage_(std::make_shared<Storage>(std::move(texts))), size_(storage_->size()) {}

SharedTexts::SharedTexts(std::initializer_list<std::string> texts)
    : SharedTexts(std::vector<std::string>(texts)) {}

SharedTexts::SharedTexts(std::shared_ptr<Storage> storage, std::size_t first, std::size_t size)
    : storage_(std::move(storage)), first_(first), size_(size) {}

SharedTexts::const_iterator SharedTexts::begin() const {
    // Without storage both ends are value-initialised iterators, which compare equal, so a loop
    // runs zero times.
    return storage_ ? storage_->cbegin() + static_cast<std::ptrdiff_t>(first_) : const_iterator();
}

SharedTexts::const_iterator SharedTexts::end() const {
    return storage_ ? begin() + static_cast<std::ptrdiff_t>(size_) : const_iterator();
}

SharedTexts SharedTexts::from(std::size_t first) const {
    // With first_ 2 and size_ 5, from(3) gives first_ 5 and size_ 2; from(9) is cut to 5 and gives
    // an empty sequence.
    first = std::min(first, size_);
    return {storage_, first_ + first, size_ - first};
}

void SharedTexts::push_back(const std::string& text) {
    const std::size_t end = first_ + size_;
    if (!storage_) {
        storage_ = std::make_shared<Storage>();
    } else if (ownsStorageAlone()) {
        // What lies past the end was seen only by holders that are gone.
        storage_->resize(end);
    }
    if (end == storage_->size()) {
        storage_->push_back(text);
    } else if ((*storage_)[end] != text) {
        // Another holder's text stands where this one would go. With storage a b c and a window on
        // a b, pushing c only raises size_, while pushing d copies.
        Storage copy;
        copy.reserve(size_ + 1);
        copy.assign(begin(), this->end());
        copy.push_back(text);
        *this = SharedTexts(std::move(copy));
        return;
    }
    ++size_;
}

void SharedTexts::erase(std::size_t index) {
    if (index >= size_) {
        return;
    }
    if (ownsStorageAlone()) {
        storage_->erase(storage_->begin() + static_cast<std::ptrdiff_t>(first_ + index));
    } else if (index + 1 < size_) {
        // Shared storage must not shift under its other holders. Dropping the last entry needs no
        // copy: of three, index 2 only lowers size_, while index 1 comes here.
        Storage copy;
        copy.reserve(size_ - 1);
        copy.assign(begin(), begin() + static_cast<std::ptrdiff_t>(index));
        copy.insert(copy.end(), begin() + static_cast<std::ptrdiff_t>(index + 1), end());
        *this = SharedTexts(std::move(copy));
        return;
    }
    --size_;
}

bool SharedTexts::isSameAs(const SharedTexts& other) const {
    return size_ == other.size_ &&
           (size_ == 0 || (storage_ == other.storage_ && first_ == other.first_));
}

bool SharedTexts::sharesStorageWith(const SharedTexts& other) const {
    return storage_ && storage_ == other.storage_;
}

bool operator==(const SharedTexts& a, const SharedTexts& b) {
    return a.isSameAs(b) || (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin()));
}

bool operator!=(const SharedTexts& a, const SharedTexts& b) {
    return !(a == b);
}

}  // namespace qbx
