#pragma once

// Every file and folder that the program keeps, reads or looks in under a name of its
// own, in one table: the code builds its paths from it, and the documents that ship with
// the program name no other place (a test holds them to it).

#include <string_view>

namespace qbx {

enum class Place {
    Configuration,  // named after the program: "quillbox" reads quillbox.INI
    Database,
    Header,
    Footer,
    Target,
    OldFormatDatabase,  // what a configuration of the older format is converted to
    OldFormatTarget,
    UserDataFolder,
    UserDataFolderInHome,  // without XDG_DATA_HOME
    StateFolder,           // an edit that could not be saved
    StateFolderInHome,     // without XDG_STATE_HOME
    Documentation,         // under the prefix the program is installed to
};

// What a place's name is relative to.
enum class Root { DataFolder, XdgDataHome, XdgStateHome, Home, Prefix };

struct FilePlace {
    Place place;
    Root root;
    std::string_view name;
};

inline constexpr FilePlace kFilePlaces[] = {
    {Place::Configuration, Root::DataFolder, "quillbox.INI"},
    {Place::Database, Root::DataFolder, "qbx.dat"},
    {Place::Header, Root::DataFolder, "header.dat"},
    {Place::Footer, Root::DataFolder, "footer.dat"},
    {Place::Target, Root::DataFolder, "sigfile.txt"},
    {Place::OldFormatDatabase, Root::DataFolder, "sig.dat"},
    {Place::OldFormatTarget, Root::DataFolder, "default.txt"},
    {Place::UserDataFolder, Root::XdgDataHome, "quillbox"},
    {Place::UserDataFolderInHome, Root::Home, ".local/share/quillbox"},
    {Place::StateFolder, Root::XdgStateHome, "quillbox"},
    {Place::StateFolderInHome, Root::Home, ".local/state/quillbox"},
    {Place::Documentation, Root::Prefix, "share/doc/quillbox"},
};

constexpr std::string_view PlaceName(Place place) {
    for (const FilePlace& entry : kFilePlaces) {
        if (entry.place == place) {
            return entry.name;
        }
    }
    return {};
}

// The configuration's name for a program of another name: its name and the extension.
constexpr std::string_view ConfigurationExtension() {
    const std::string_view name = PlaceName(Place::Configuration);
    return name.substr(name.rfind('.'));
}

}  // namespace qbx
