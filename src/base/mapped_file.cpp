/*
 * Maps a whole file read-only and owns the mapping: map sets the address and the size, bytes shows
 * them as a view, and the destructor unmaps them. A move hands the mapping over, so one object at
 * a time unmaps it.
 */
#include "base/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <utility>

#include "base/descriptor.h"
#include "base/file_reading.h"

namespace qbx {

MappedFile::~MappedFile() {
    if (address_) {
        ::munmap(address_, size_);
    }
}

MappedFile::MappedFile(MappedFile&& other) noexcept : address_(other.address_), size_(other.size_) {
    other.address_ = nullptr;
    other.size_ = 0;
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // The other one unmaps what this held when it goes.
    std::swap(address_, other.address_);
    std::swap(size_, other.size_);
    return *this;
}

bool MappedFile::map(const std::string& path, FileOwner owner) {
    struct stat status {};
    // A mapping outlives the descriptor it was made from, so fd need last only for this call.
    const Descriptor fd(OpenForReading(path, owner, nullptr, &status));
    if (!fd.valid()) {
        return false;
    }
    // mmap refuses a length of zero, so an empty file succeeds without one.
    if (status.st_size == 0) {
        return true;
    }
    void* address =
        ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (address == MAP_FAILED) {
        return false;
    }
    address_ = address;
    size_ = static_cast<size_t>(status.st_size);
    return true;
}

}  // namespace qbx
