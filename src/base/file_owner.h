#pragma once

// Whose a file is, which decides how the program reaches it.

namespace qbx {

enum class FileOwner {
    // The user's files (the database, the configuration, the header and footer, the
    // target signature file): a symbolic link at their name is followed, and a replacement
    // replaces the link's target and keeps the link, as the user set it up. A replacement
    // waits until the new file and its name are on the disk.
    User,
    // The program's own files in the data folder (the lock, the rotation's cycles, the
    // title cache): never reached through a symbolic link, since nothing gains from
    // following one there and writing through it would overwrite whatever it points to;
    // a link in their place is replaced by a file of the program's own, and what it points
    // to stays as it was. Losing one costs only the work of making it again, so a
    // replacement does not wait for the disk: after a crash it may be lost, short or the
    // old one, never half of each, and its reader checks it.
    Program,
};

}  // namespace qbx
