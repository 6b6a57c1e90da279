// The documents that ship with the program (docs/*.txt, the ones the Help menu opens)
// name only options that quillbox takes and only places of the program's table of file
// places, so that they cannot fall behind the program unnoticed.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "base/file_places.h"
#include "cli/command_line.h"
#include "program_run.h"
#include "support/test_app.h"

namespace qbx {
namespace {

struct Document {
    std::string name;
    std::string text;
};

// Every .txt file of the documentation folder but its build file; the upper-case names
// are links to the same files. The licence's words are its authors' and stay as they are.
std::vector<Document> shippedDocuments() {
    std::vector<Document> documents;
    DIR* folder = ::opendir(QUILLBOX_DOCS_DIR);
    if (!folder) {
        ADD_FAILURE() << "cannot read " << QUILLBOX_DOCS_DIR;
        return documents;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0 &&
            name != "CMakeLists.txt" && name != "License.txt") {
            std::ifstream file(std::string(QUILLBOX_DOCS_DIR) + "/" + name);
            std::ostringstream text;
            text << file.rdbuf();
            documents.push_back({name, text.str()});
        }
    }
    ::closedir(folder);
    EXPECT_FALSE(documents.empty());
    return documents;
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        found.insert(it->str());
    }
    return found;
}

// How the documents write a place of the table.
bool namesPlace(const std::string& written, const FilePlace& place) {
    const std::string name(place.name);
    switch (place.root) {
        case Root::DataFolder:
            return written == name;
        case Root::XdgDataHome:
            return written == "$XDG_DATA_HOME/" + name;
        case Root::XdgStateHome:
            return written == "$XDG_STATE_HOME/" + name;
        case Root::Home:
            return written == "~/" + name;
        case Root::Prefix:
            return written == name || (written.size() > name.size() &&
                                       written.compare(written.size() - name.size() - 1,
                                                       std::string::npos, "/" + name) == 0);
    }
    return false;
}

bool isShippedDocument(const std::string& name) {
    struct stat status {};
    return name.find('/') == std::string::npos &&
           ::stat((std::string(QUILLBOX_DOCS_DIR) + "/" + name).c_str(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

TEST(ShippedDocuments, NameOnlyPlacesOfTheProgramsTable) {
    const std::vector<Document> documents = shippedDocuments();
    // A path (a word with a slash) or a file name of the kinds the program keeps.
    const std::regex place(R"([~$A-Za-z0-9_.-]*/[~$A-Za-z0-9_./-]*|[A-Za-z0-9_-]+\.(INI|dat|txt))");
    for (const Document& document : documents) {
        for (std::string written : matches(document.text, place)) {
            while (!written.empty() && (written.back() == '/' || written.back() == '.')) {
                written.pop_back();
            }
            const bool known =
                isShippedDocument(written) ||
                std::any_of(std::begin(kFilePlaces), std::end(kFilePlaces),
                            [&](const FilePlace& entry) { return namesPlace(written, entry); });
            EXPECT_TRUE(known) << document.name << " names '" << written
                               << "', which is no place of base/file_places.h";
        }
    }
}

// Each option as the documents write it, with 1 for a number and the data folder for DIR,
// on a data folder with one signature: quillbox takes it, alone or beside another option
// for one that only changes how another works (a wrong option exits with its own status
// whatever goes with it). A folder goes with --next=1, as alone it opens the window.
TEST(ShippedDocuments, NameOnlyOptionsTheProgramTakes) {
    const std::regex option(R"(--[a-z][a-z-]*(=N|=DIR)?)");
    std::set<std::string> options;
    for (const Document& document : shippedDocuments()) {
        for (const std::string& written : matches(document.text, option)) {
            options.insert(written);
        }
    }
    EXPECT_TRUE(options.count("--print")) << "the documents name no option";
    testing::TestApp t;
    t.writeDatabase({testing::Record("First", "one\r\n")});
    for (std::string written : options) {
        if (written.size() > 2 && written.compare(written.size() - 2, 2, "=N") == 0) {
            written.back() = '1';
        }
        const size_t folder = written.rfind("=DIR");
        std::vector<std::vector<std::string>> tries = {
            {written}, {written, "--next=1"}, {"--next=1", written}};
        if (folder != std::string::npos) {
            written = written.substr(0, folder + 1) + t.folder();
            tries = {{written, "--next=1"}};
        }
        testing::ProgramRun run;
        for (const std::vector<std::string>& arguments : tries) {
            run = testing::RunQuillbox(t.folder(), arguments);
            if (run.exitStatus != cli::kExitWrongUsage) {
                break;
            }
        }
        EXPECT_NE(run.exitStatus, cli::kExitWrongUsage) << written << ": " << run;
    }
}

}  // namespace
}  // namespace qbx
