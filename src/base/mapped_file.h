#pragma once

// A file's bytes mapped into memory, read-only, for as long as the object lives: a file
// read whole on every run (the title cache) is so read without being copied.

#include <cstddef>
#include <string>
#include <string_view>

namespace qbx {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False when the file cannot be opened or mapped; an empty file maps to no bytes.
    bool map(const std::string& path);
    std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

private:
    void* address_ = nullptr;
    size_t size_ = 0;
};

}  // namespace qbx
