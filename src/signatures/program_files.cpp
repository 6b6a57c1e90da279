#include "signatures/program_files.h"

#include "base/data_folder.h"
#include "base/text.h"

namespace qbx::signatures {

ProgramFiles LocateProgramFiles(platform::Environment& environment) {
    ProgramFiles files;
    files.AppPath = ResolveDataFolder(environment);
    files.ConfigFile = PathInFolder(files.AppPath, environment.executableName() + ".INI");
    files.HeaderFile = PathInFolder(files.AppPath, "header.dat");
    files.FooterFile = PathInFolder(files.AppPath, "footer.dat");
    return files;
}

}  // namespace qbx::signatures
