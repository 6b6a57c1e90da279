#include "signatures/program_files.h"

#include "base/data_folder.h"
#include "base/file_places.h"
#include "base/text.h"

namespace qbx::signatures {

ProgramFiles LocateProgramFiles(platform::Environment& environment) {
    ProgramFiles files;
    files.dataFolder = ResolveDataFolder(environment);
    // One name whichever program reads it (the command line, the window program started
    // directly or through it) and whatever name it was started under.
    files.ConfigFile = PathInFolder(files.dataFolder, kConfigFileName);
    files.HeaderFile = PathInFolder(files.dataFolder, PlaceName(Place::Header));
    files.FooterFile = PathInFolder(files.dataFolder, PlaceName(Place::Footer));
    return files;
}

}  // namespace qbx::signatures
