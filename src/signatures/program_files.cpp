#include "signatures/program_files.h"

#include "base/data_folder.h"
#include "base/file_places.h"
#include "base/text.h"

namespace qbx::signatures {

ProgramFiles LocateProgramFiles(platform::Environment& environment) {
    ProgramFiles files;
    files.AppPath = ResolveDataFolder(environment);
    files.ConfigFile = PathInFolder(
        files.AppPath, environment.executableName() + std::string(ConfigurationExtension()));
    files.HeaderFile = PathInFolder(files.AppPath, PlaceName(Place::Header));
    files.FooterFile = PathInFolder(files.AppPath, PlaceName(Place::Footer));
    return files;
}

}  // namespace qbx::signatures
