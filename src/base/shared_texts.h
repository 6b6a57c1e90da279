#pragma once

// A sequence of texts that copies share, so that the signature table's titles and the
// lists that show them take one block of memory however many hold them. An entry, once
// written, never changes. A sequence that ends where its storage ends grows the storage
// in place, since no other sequence sees past its own end; one that ends before it and
// takes on the very text that follows there keeps sharing. Any other change copies the
// sequence first, unless it is the storage's only holder. A reference to an entry holds
// until a sequence sharing its storage grows.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace qbx {

class SharedTexts {
public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    SharedTexts() = default;
    // Implicit: a vector of texts is such a sequence, only not yet shared.
    SharedTexts(std::vector<std::string> texts);
    SharedTexts(std::initializer_list<std::string> texts);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::string& operator[](std::size_t index) const { return (*storage_)[first_ + index]; }
    const std::string& back() const { return (*this)[size_ - 1]; }
    const_iterator begin() const;
    const_iterator end() const;

    // The entries from position `first` on, sharing this one's storage.
    SharedTexts from(std::size_t first) const;

    void push_back(const std::string& text);
    void erase(std::size_t index);  // nothing for a position beyond the end

    // The same entries of the same storage: equal without a look at a single text.
    bool isSameAs(const SharedTexts& other) const;
    bool sharesStorageWith(const SharedTexts& other) const;

private:
    using Storage = std::vector<std::string>;
    SharedTexts(std::shared_ptr<Storage> storage, std::size_t first, std::size_t size);
    bool ownsStorageAlone() const { return storage_.use_count() == 1; }

    std::shared_ptr<Storage> storage_;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
};

bool operator==(const SharedTexts& a, const SharedTexts& b);
bool operator!=(const SharedTexts& a, const SharedTexts& b);

}  // namespace qbx
