#pragma once

// A file's bytes mapped into memory, read-only, for as long as the object lives: a file
// read whole on every run (the title cache) is so read without being copied.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/file_owner.h"

namespace qbx {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False when the file cannot be opened as file_reading.h opens files of its owner, or
    // cannot be mapped; an empty file maps to no bytes.
    bool map(const std::string& path, FileOwner owner);
    std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

private:
    void* address_ = nullptr;
    size_t size_ = 0;
};

}  // namespace qbx
