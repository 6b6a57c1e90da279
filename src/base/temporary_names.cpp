/*
 * Builds, fills in and recognises temporary names, and deletes old files that bear one. All of
 * these rest on the same mark, length and character set, so changing one of them leaves earlier
 * leftovers unrecognised. The clean-up takes the recogniser's word for the name and checks the
 * file's type and age itself.
 */
#include "base/temporary_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/hashing.h"
#include "base/text.h"

namespace qbx {

namespace {

// What every temporary file's name holds between the target's name and its own six
// characters.
constexpr std::string_view kTemporaryMark = ".quillbox-tmp-";
constexpr size_t kTemporaryUniqueLength = 6;
constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

std::string TemporaryNameFor(const std::string& path) {
    // a/b.txt gives a/.b.txt.quillbox-tmp-XXXXXX, and a bare b.txt gives
    // ./.b.txt.quillbox-tmp-XXXXXX.
    const size_t slash = path.rfind(PathSeparator.front());
    return PathInFolder(FolderOfPath(path),
                        "." + path.substr(slash == std::string::npos ? 0 : slash + 1) +
                            std::string(kTemporaryMark) + std::string(kTemporaryUniqueLength, 'X'));
}

void FillUniqueCharacters(std::string& nameTemplate, std::uint64_t seed) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The clock is read without a system call; the caller's seed holds an address, which
    // differs from process to process. Mixed, every bit of them reaches the characters.
    std::uint64_t value = MixBits(seed ^ static_cast<std::uint64_t>(now.tv_nsec) ^
                                  (static_cast<std::uint64_t>(now.tv_sec) << 20));
    // The template must have at least six characters, or the subtraction wraps. Each step takes
    // one base-62 digit, lowest first: a value of 64 gives C, then B, then four times A.
    for (size_t i = nameTemplate.size() - kTemporaryUniqueLength; i < nameTemplate.size(); ++i) {
        nameTemplate[i] = kNameCharacters[value % kNameCharacters.size()];
        value /= kNameCharacters.size();
    }
}

bool IsTemporaryName(std::string_view name) {
    // The last mark counts, since the target's own name may contain one too.
    const size_t mark = name.rfind(kTemporaryMark);
    // mark > 1 asks for a character between the leading dot and the mark: .a.quillbox-tmp-Ab12Cd
    // passes, ..quillbox-tmp-Ab12Cd does not.
    return name.size() > 1 && name.front() == '.' && mark != std::string_view::npos && mark > 1 &&
           name.size() - mark - kTemporaryMark.size() == kTemporaryUniqueLength &&
           name.find_first_not_of(kNameCharacters, mark + kTemporaryMark.size()) ==
               std::string_view::npos;
}

int RemoveLeftoverTemporaries(const std::string& folder, std::time_t changedBefore) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsTemporaryName(entry->d_name)) {
            continue;
        }
        // The entry itself is looked at, not what a link leads to, so a symbolic link is no
        // regular file here and stays.
        struct stat info {};
        if (::fstatat(::dirfd(entries), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_mtime < changedBefore &&
            ::unlinkat(::dirfd(entries), entry->d_name, 0) == 0) {
            ++removed;
        }
    }
    ::closedir(entries);
    return removed;
}

}  // namespace qbx
