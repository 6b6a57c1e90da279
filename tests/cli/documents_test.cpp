// The documents that ship with the program (docs/*.txt, the ones the Help menu opens, the
// manual page, the software centre's metainfo and --help) name only options that quillbox
// takes and only places of the program's table of file places, name every option, and
// state the defaults and limits of the program's own tables, so that they cannot fall
// behind the program unnoticed.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/file_places.h"
#include "cli/command_line.h"
#include "program_run.h"
#include "signatures/known_newsreaders.h"
#include "signatures/settings.h"
#include "support/test_app.h"

namespace qbx {
namespace {

struct Document {
    std::string name;
    std::string text;
};

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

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
            documents.push_back({name, fileText(std::string(QUILLBOX_DOCS_DIR) + "/" + name)});
        }
    }
    ::closedir(folder);
    EXPECT_FALSE(documents.empty());
    return documents;
}

// One line of a manual page's source: a request (".TP" is "TP") with its arguments' text,
// or a line of text (request empty) as it reads, fonts and escapes gone.
struct PageLine {
    std::string request;
    std::string text;
};

// A line of roff as it reads: no font changes, the special characters as plain ones.
std::string pageText(const std::string& source) {
    std::string text;
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] != '\\' || i + 1 == source.size()) {
            text += source[i];
            continue;
        }
        const char escape = source[++i];
        if (escape == 'f' && i + 1 < source.size()) {
            ++i;  // a change of font
        } else if (escape == '(' && i + 2 < source.size()) {
            const std::string name = source.substr(i + 1, 2);
            i += 2;
            text += name == "dq" ? "\"" : name == "aq" ? "'" : name == "->" ? "->" : "-";
        } else if (escape == 'e') {
            text += '\\';
        } else if (escape != '&') {
            text += escape;  // "\-", "\ " and the like
        }
    }
    return text;
}

// The arguments of a request, a quoted one with its blanks.
std::vector<std::string> requestArguments(const std::string& line) {
    std::vector<std::string> arguments;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
        } else if (line[i] == '"') {
            const size_t end = std::min(line.find('"', i + 1), line.size());
            arguments.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            const size_t end = std::min(line.find(' ', i), line.size());
            arguments.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return arguments;
}

std::vector<PageLine> manualPage(const std::string& source) {
    std::vector<PageLine> lines;
    std::istringstream input(source);
    for (std::string line; std::getline(input, line);) {
        // A backslash at the end goes on with the next line.
        for (std::string next; !line.empty() && line.back() == '\\' && std::getline(input, next);) {
            line.pop_back();
            line += next;
        }
        if (line.empty() || line[0] != '.') {
            lines.push_back({"", pageText(line)});
            continue;
        }
        if (line.compare(0, 3, ".\\\"") == 0) {
            continue;  // a comment
        }
        const size_t blank = std::min(line.find(' '), line.size());
        const std::string request = line.substr(1, blank - 1);
        std::vector<std::string> arguments = requestArguments(line.substr(blank));
        // The font requests: ".B" joins its words with blanks, ".BR" and its kin join
        // their arguments in alternating fonts without one.
        const bool font = request == "B" || request == "I";
        const bool alternating = request.size() == 2 &&
                                 std::string("BIR").find(request[0]) != std::string::npos &&
                                 std::string("BIR").find(request[1]) != std::string::npos;
        std::string text;
        for (const std::string& argument : arguments) {
            text += (text.empty() || alternating) ? "" : " ";
            text += pageText(argument);
        }
        lines.push_back({font || alternating ? "" : request, text});
    }
    return lines;
}

// The manual page's text, one line of the source a line.
std::string manualPageText(const std::vector<PageLine>& page) {
    std::string text;
    for (const PageLine& line : page) {
        text += line.text + "\n";
    }
    return text;
}

// What the manual page says of a setting: the paragraph that the ".TP" whose tag names
// the key starts, indented parts (.RS to .RE) included, its lines joined by blanks.
std::string settingParagraph(const std::vector<PageLine>& page, const std::string& key) {
    for (size_t i = 0; i + 1 < page.size(); ++i) {
        if (page[i].request != "TP" || page[i + 1].request != "" ||
            page[i + 1].text.compare(0, key.size(), key) != 0) {
            continue;
        }
        std::string paragraph = page[i + 1].text;
        int depth = 0;
        for (size_t j = i + 2; j < page.size(); ++j) {
            const std::string& request = page[j].request;
            depth += request == "RS" ? 1 : request == "RE" ? -1 : 0;
            if (depth == 0 && (request == "TP" || request == "PP" || request == "SH")) {
                break;
            }
            if (request.empty()) {
                paragraph += " " + page[j].text;
            }
        }
        return paragraph;
    }
    ADD_FAILURE() << "the manual page has no paragraph of " << key;
    return {};
}

// Whether the text holds these words ("--next", "-h", "default 30") whole, not as a part
// of a longer name or number.
bool namesWhole(const std::string& text, const std::string& words) {
    const auto partOfName = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
    };
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        const size_t end = at + words.size();
        if ((at == 0 || !partOfName(text[at - 1])) &&
            (end == text.size() || !partOfName(text[end]))) {
            return true;
        }
    }
    return false;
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

// The documents of docs/ and the manual page, as their readers read them.
std::vector<Document> documentsAndManualPage() {
    std::vector<Document> documents = shippedDocuments();
    documents.push_back({"quillbox.1", manualPageText(manualPage(fileText(QUILLBOX_MANUAL_PAGE)))});
    return documents;
}

// Each option as the documents write it, with a value such as N, PATTERN or DIR replaced
// by one that fits, on a data folder with one signature: quillbox takes it, beside --list
// or alone (a wrong option exits with its own status whatever goes with it). An option
// named in passing without its value is taken with one.
TEST(ShippedDocuments, NameOnlyOptionsTheProgramTakes) {
    const std::regex option(R"(--[a-z][a-z-]*(=[^\s|,;()\[\]"]*)?)");
    std::set<std::string> options;
    for (const Document& document : documentsAndManualPage()) {
        for (const std::string& written : matches(document.text, option)) {
            options.insert(written);
        }
    }
    EXPECT_TRUE(options.count("--print")) << "the documents name no option";
    testing::TestApp t;
    t.writeDatabase({testing::Record("First", "one\r\n")});
    const std::map<std::string, std::string> values = {
        {"N", "1"}, {"PATTERN", "*"}, {"DIR", t.folder()}};
    const auto taken = [&t](const std::string& form) {
        testing::ProgramRun run;
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{form, "--list"}, {form}}) {
            run = testing::RunQuillbox(t.folder(), arguments);
            if (run.exitStatus != cli::kExitWrongUsage) {
                break;
            }
        }
        return run;
    };
    for (const std::string& written : options) {
        std::string form = written;
        const size_t equals = form.find('=');
        if (equals != std::string::npos) {
            std::string value = form.substr(equals + 1);
            while (!value.empty() && value.back() == '.') {
                value.pop_back();  // the end of a sentence
            }
            if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            const auto known = values.find(value);
            form = form.substr(0, equals + 1) + (known != values.end() ? known->second : value);
        }
        testing::ProgramRun run = taken(form);
        if (run.exitStatus == cli::kExitWrongUsage && equals == std::string::npos) {
            run = taken(form + "=1");
        }
        EXPECT_NE(run.exitStatus, cli::kExitWrongUsage) << written << ": " << run;
    }
}

// Every option of the program's table, long and short, in each document that lists the
// options, so that an option added to the table cannot go undocumented.
TEST(ShippedDocuments, ListEveryOptionTheProgramTakes) {
    testing::TestApp t;
    const testing::ProgramRun help = testing::RunQuillbox(t.folder(), {"--help"});
    ASSERT_EQ(help.exitStatus, cli::kExitDone) << help;
    const Document listings[] = {
        {"README.txt", fileText(std::string(QUILLBOX_DOCS_DIR) + "/README.txt")},
        {"quillbox.1", manualPageText(manualPage(fileText(QUILLBOX_MANUAL_PAGE)))},
        {"quillbox --help", help.out},
    };
    for (const Document& document : listings) {
        for (const std::string_view name : cli::OptionNames()) {
            EXPECT_TRUE(namesWhole(document.text, std::string(name)))
                << document.name << " does not name the option " << name;
        }
    }
}

// Where the documents say how often a switch comes, they give the delay's limits, and
// the manual page gives the defaults and limits of the settings as the program's tables
// hold them: the delay's, and the title pattern's with every newsreader whose pattern
// Quillbox knows.
TEST(ShippedDocuments, StateTheProgramsDefaultsAndLimits) {
    using namespace signatures;
    const std::string limits = std::to_string(MinimumDelay) + " to " + std::to_string(MaximumDelay);
    testing::TestApp t;
    std::vector<Document> documents = documentsAndManualPage();
    documents.push_back({"quillbox --help", testing::RunQuillbox(t.folder(), {"--help"}).out});
    documents.push_back({"metainfo", fileText(QUILLBOX_METAINFO)});
    const std::regex seconds(R"(\b[0-9]+\s+to\s+[0-9]+\s+seconds)");
    for (const Document& document : documents) {
        for (std::string stated : matches(document.text, seconds)) {
            std::replace(stated.begin(), stated.end(), '\n', ' ');
            EXPECT_EQ(stated, limits + " seconds") << document.name;
        }
    }

    std::vector<std::string> titlePhrases = {std::string("\"") + DefaultNewsreaderWindowTitle +
                                             "\""};
    for (const KnownNewsreader& known : KnownNewsreaders()) {
        titlePhrases.push_back(std::string(known.program) + " \"" + std::string(known.pattern) +
                               "\"");
    }
    for (const std::string_view terminal : KnownTerminals()) {
        titlePhrases.push_back(std::string(terminal) + " -e");
    }
    const struct {
        std::string key;
        std::vector<std::string> phrases;
    } settings[] = {
        {"RandomizerDelay=", {limits, "default " + std::to_string(DefaultDelay)}},
        {"NewsreaderWindowTitle=", titlePhrases},
    };
    const std::vector<PageLine> page = manualPage(fileText(QUILLBOX_MANUAL_PAGE));
    for (const auto& setting : settings) {
        const std::string paragraph = settingParagraph(page, setting.key);
        for (const std::string& phrase : setting.phrases) {
            EXPECT_TRUE(namesWhole(paragraph, phrase))
                << "the manual page does not say '" << phrase << "' of " << setting.key << ": "
                << paragraph;
        }
    }
}

}  // namespace
}  // namespace qbx
