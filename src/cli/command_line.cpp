/*
 * Turns the argument words into one checked request and carries it out. Reading is driven by a
 * single option table, which also supplies the help text and the list of names. Each word is
 * checked as it comes and the combination at the end, so a request that gets through needs no
 * further syntax checks. The data folder is settled next, and then either the window is opened or
 * a short-lived object reads settings and database and answers. Results go to the output stream,
 * reasons and warnings to the error stream, and every path ends in an exit status.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/data_folder.h"
#include "base/file_reading.h"
#include "base/text.h"
#include "base/version.h"
#include "formats/database_file.h"
#include "signatures/blocks.h"
#include "signatures/configuration.h"
#include "signatures/draw.h"
#include "signatures/program_files.h"
#include "signatures/records.h"
#include "signatures/rotation_cycle.h"
#include "signatures/settings.h"
#include "signatures/signature_size.h"
#include "signatures/switch.h"
#include "signatures/title_cache.h"

namespace qbx::cli {

namespace {

// Each value stands for one row of kOptions, so parseArguments can tell a repeated option by its
// kind, even when "-h" and "--help" are mixed. Five of them also serve as the action of a Request.
enum class Kind { Next, Print, List, Match, Fit, Quiet, DataFolder, Help, Version };

// Says whether an equals sign may, must or must not follow the name. An equals sign with nothing
// after it still counts as a value: "--next=" is refused as a number, while "--match=" gives an
// empty pattern.
enum class Takes {
    Nothing,
    OptionalNumber,  // "--next" or "--next=3"
    Text,            // "--match=PATTERN", never without its value
};

// One row of the table. The views point at string literals, so a row, a pointer to it and its
// names stay valid for the whole run.
struct Option {
    std::string_view name;
    std::string_view shortName;
    Kind kind;
    Takes takes;
    std::string_view valueName;
    std::string_view help;  // lines after the first are indented as the first
};

// The one table of options: reading the arguments, --help and the documents' check.
constexpr Option kOptions[] = {
    {"--next", "", Kind::Next, Takes::OptionalNumber, "N",
     "write a signature drawn at random (or number N)\n"
     "into the signature file, and say which"},
    {"--print", "", Kind::Print, Takes::OptionalNumber, "N",
     "write the same to standard output instead, and\n"
     "nothing else"},
    {"--list", "", Kind::List, Takes::Nothing, "",
     "list the number, size and title of every signature;\n"
     "the size is that of what would be written, as\n"
     "lines x widest columns (many newsreaders accept at\n"
     "most 4x80)"},
    {"--match", "", Kind::Match, Takes::Text, "PATTERN",
     "with --next, --print or --list: only the signatures\n"
     "whose whole title matches PATTERN (* any run of\n"
     "characters, ? one character, letter case ignored)"},
    {"--fit", "", Kind::Fit, Takes::Nothing, "",
     "with --next, --print or --list: only the signatures\n"
     "that fit in 4 lines of 80 columns, header and\n"
     "footer included"},
    {"--quiet", "", Kind::Quiet, Takes::Nothing, "", "--next says nothing on standard output"},
    {"--data-folder", "", Kind::DataFolder, Takes::Text, "DIR",
     "use the files in DIR, as QUILLBOX_HOME does; given\n"
     "alone, open the window on that folder. In both, a\n"
     "leading ~ is the home folder, and a relative folder\n"
     "lies in the current one"},
    {"--help", "-h", Kind::Help, Takes::Nothing, "", "show this text"},
    {"--version", "-V", Kind::Version, Takes::Nothing, "", "show the version"},
};

// The first number that can no longer be a record; switchTo refuses from here up. It must not
// exceed kLargestNumber, or a number cut down to that value would pass for a real record.
constexpr int kBeyondTable = formats::kMaxRecords + 1;
// Any longer number is kept as this one, with its digits for the message.
constexpr int kLargestNumber = 99'999'999;

// Filled option by option by takeOption and then left unchanged. Without an action it asks for the
// window.
struct Request {
    std::optional<Kind> action;  // Next, Print, List, Help or Version
    // The record asked for; 0 draws one.
    int record = 0;
    // The number without its leading zeros, "007" as "7". Messages use it because record no longer
    // holds the true value once a long number was cut down.
    std::string recordDigits;
    std::optional<std::string> titlePattern;
    bool fit = false;
    bool quiet = false;
    std::optional<std::string> dataFolder;
};

// Holds either a request or a problem: when request is empty, problem says why, and otherwise
// problem is empty.
struct ParsedArguments {
    std::optional<Request> request;
    std::string problem;  // why the arguments were refused
};

ParsedArguments refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

// A record number as the user writes it: decimal digits only, at least 1.
bool readRecordNumber(std::string_view digits, Request& request) {
    // A sign, a blank or a letter anywhere refuses the whole word, so "+3" and "3x" are no
    // numbers.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    // A word of zeros alone is refused, because record 0 already means a draw at random.
    const size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == std::string_view::npos) {
        return false;
    }
    request.recordDigits = std::string(digits.substr(firstSignificant));
    request.record = 0;
    // Stop counting once the number cannot be a record, so that nothing overflows.
    for (const char digit : request.recordDigits) {
        // The value before this step is at most 9,999,999, so the result is at most 99,999,999 and
        // fits an int. Any number of eight digits or more ends as kLargestNumber: "12345678"
        // passes 9,999,999 at its last digit and becomes 99,999,999.
        request.record = request.record * 10 + (digit - '0');
        if (request.record > kLargestNumber / 10) {
            request.record = kLargestNumber;
            break;
        }
    }
    return true;
}

// Finds the row for an argument, or null. A long name is compared with the part before the first
// equals sign, a short one with the whole argument, so "--help=x" is found and refused later for
// its value, while "-h=x" is unknown.
const Option* findOption(std::string_view argument) {
    const std::string_view name = argument.substr(0, argument.find('='));
    for (const Option& option : kOptions) {
        // Without the test for an empty short name, an empty argument would match the first row
        // that has none.
        if (name == option.name || (!option.shortName.empty() && argument == option.shortName)) {
            return &option;
        }
    }
    return nullptr;
}

// Whether a word could be the value of an option that was given without one.
bool fitsAsValue(const Option& option, const std::string& word) {
    // readRecordNumber writes what it reads into a request, so this trial gets one that is thrown
    // away.
    Request scratch;
    return (option.takes == Takes::OptionalNumber && readRecordNumber(word, scratch)) ||
           (option.takes == Takes::Text && !word.empty() && word.front() != '-');
}

// Takes one option into the request; a problem when it cannot be.
std::string takeOption(const Option& option, const std::string& argument, Request& request) {
    // The first equals sign ends the name, so a value may hold more of them: "--match=a=b" gives
    // the pattern "a=b".
    const size_t equals = argument.find('=');
    const bool hasValue = equals != std::string::npos;
    const std::string value = hasValue ? argument.substr(equals + 1) : std::string();
    const std::string name(option.name);
    // Both checks on the presence of a value come before the switch, so the cases below can rely
    // on the value fitting what the row takes.
    if (hasValue && option.takes == Takes::Nothing) {
        return "The option '" + name + "' takes no value.";
    }
    if (!hasValue && option.takes == Takes::Text) {
        return "The option '" + name + "' needs a value, as in " + name + "=" +
               std::string(option.valueName) + ".";
    }
    switch (option.kind) {
        case Kind::Next:
        case Kind::Print:
        case Kind::List:
        case Kind::Help:
        case Kind::Version:
            // With --help or --version this may replace an earlier action; parseArguments settles
            // at the end which one counts.
            request.action = option.kind;
            // A value can reach this point with --next and --print alone, since the other three
            // take none and were refused above. Without a value the record stays 0, a draw.
            if (hasValue && !readRecordNumber(value, request)) {
                return "'" + value + "' is not a signature number; give a whole number from 1 up.";
            }
            return {};
        case Kind::Match:
            // Even an empty pattern counts as given, because later code asks whether the optional
            // is set and not what it holds.
            request.titlePattern = value;
            return {};
        case Kind::Fit:
            request.fit = true;
            return {};
        case Kind::Quiet:
            request.quiet = true;
            return {};
        case Kind::DataFolder:
            // An empty folder has to be stopped here, since to the window opener an empty string
            // means the default folder.
            if (value.empty()) {
                return "The option '--data-folder' needs a folder, as in --data-folder=DIR.";
            }
            request.dataFolder = value;
            return {};
    }
    return {};
}

// What the options together ask for, once each was taken.
std::string combinationProblem(const Request& request) {
    // These test that the options were given; the text of the pattern plays no part.
    const bool selects = request.titlePattern || request.fit;
    // "--data-folder=DIR" alone passes and opens the window, but "--data-folder=DIR --fit" has
    // nothing for --fit to act on and is refused.
    if (!request.action && (selects || request.quiet)) {
        return "The options --match, --fit and --quiet go with --next, --print or --list.";
    }
    // "--print=5 --fit" is refused, while "--print --fit" leaves the record at 0 and passes.
    if (request.record != 0 && selects) {
        return "A signature given by its number is not drawn; it takes no --match or --fit.";
    }
    return {};
}

// The three actions that exclude one another and that --match, --fit and --quiet may go with.
// --list belongs to them although it draws nothing.
bool draws(Kind kind) {
    return kind == Kind::Next || kind == Kind::Print || kind == Kind::List;
}

// Reads the words from left to right and stops at the first problem. Since each word is checked
// before --help or --version is considered, "--help --bogus" is still refused.
ParsedArguments parseArguments(const std::vector<std::string>& arguments) {
    Request request;
    std::vector<Kind> given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const Option* option = findOption(argument);
        if (!option) {
            return refused("Unknown option '" + argument + "'.");
        }
        // A value given as a word of its own.
        const bool bare = argument.find('=') == std::string::npos;
        // Looks one word ahead to catch "--next 3" and suggest "--next=3". It has to come before
        // takeOption, which would otherwise report "--match foo" as lacking a value, and before
        // the next turn, which would call "3" an unknown option.
        if (bare && option->takes != Takes::Nothing && i + 1 < arguments.size() &&
            !findOption(arguments[i + 1]) && fitsAsValue(*option, arguments[i + 1])) {
            return refused("Give the value after an equals sign, with no blank: '" +
                           std::string(option->name) + "=" + arguments[i + 1] + "'.");
        }
        if (std::find(given.begin(), given.end(), option->kind) != given.end()) {
            return refused("The option '" + std::string(option->name) + "' is given twice.");
        }
        // The option at hand is not yet in the list, so a match here is an earlier, different one:
        // the same one twice was refused just above.
        if (draws(option->kind) && std::any_of(given.begin(), given.end(), draws)) {
            return refused("Give only one of --next, --print and --list.");
        }
        given.push_back(option->kind);
        if (std::string problem = takeOption(*option, argument, request); !problem.empty()) {
            return refused(problem);
        }
    }
    // --help and --version answer whatever else is given.
    for (const Kind alone : {Kind::Help, Kind::Version}) {
        // --help is looked for first and so wins when both are given. Returning here skips the
        // check of combinations, which lets "--quiet --help" through.
        if (std::find(given.begin(), given.end(), alone) != given.end()) {
            request.action = alone;
            return {request, {}};
        }
    }
    // Checked after the last word, so the options may come in any order: "--fit --list" is as good
    // as "--list --fit".
    if (std::string problem = combinationProblem(request); !problem.empty()) {
        return refused(problem);
    }
    return {request, {}};
}

// The program's environment once its data folder is settled, except that it makes no
// folder: a data folder that the window would create on its first start holds nothing to
// read yet, and a failed run is to leave no trace.
class FolderKeepingEnvironment : public EnvironmentWithDataFolder {
public:
    using EnvironmentWithDataFolder::EnvironmentWithDataFolder;
    bool makeFolder(const std::string&) override { return false; }
};

// One record on one line, whatever a title imported from elsewhere holds.
void appendOneLine(std::string& text, std::string_view title) {
    // Remembers where the title begins, so that line breaks already in the text, such as those
    // ending earlier rows of the list, are kept. Each break character becomes one blank, so "\r\n"
    // gives two.
    const size_t start = text.size();
    text += title;
    std::replace(text.begin() + static_cast<long>(start), text.end(), '\r', ' ');
    std::replace(text.begin() + static_cast<long>(start), text.end(), '\n', ' ');
}

std::string versionText() {
    return "quillbox " + std::string(kPackageVersion) + " (" + kProgramVersion +
           ")\n"
           "Copyright (c) 2026 The Quillbox developers\n"
           "License: MIT <https://opensource.org/licenses/MIT>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Carries out one request. It is built once the folder is settled and then asked for its answer.
// It keeps references to the request, the random source and both streams, which must outlive it.
class Run {
public:
    // dataFolder: the absolute folder that --data-folder or QUILLBOX_HOME names, if any;
    // folderProblem: why the one named cannot be used.
    Run(const Request& request, platform::Environment& environment,
        const std::optional<std::string>& dataFolder, std::string folderProblem,
        platform::RandomSource& random, std::ostream& out, std::ostream& err)
        : request_(request),
          environment_(environment, dataFolder),
          folderProblem_(std::move(folderProblem)),
          files_(signatures::LocateProgramFiles(environment_)),
          random_(random),
          out_(out),
          err_(err) {}

    // Needs an action to be set: the value is read without a check, and RunCommandLine sends a
    // request without one to the window instead. --help and --version read neither settings nor
    // database.
    int answer() {
        switch (*request_.action) {
            case Kind::Help:
                // When the named folder cannot be used, the reason stands in its place in the help
                // text, as "none. " and the sentence.
                return write(UsageText(folderProblem_.empty() ? files_.dataFolder
                                                              : "none. " + folderProblem_));
            case Kind::Version:
                return write(versionText());
            case Kind::List:
                return list();
            case Kind::Next:
                return switchTo(signatures::Target::Write);
            case Kind::Print:
                return switchTo(signatures::Target::Leave);
            default:
                return kExitFailed;
        }
    }

private:
    // Prints the reason and hands back the failing status, so that a caller can report and return
    // in one step.
    int fail(const std::string& sentence) {
        err_ << sentence << '\n';
        err_.flush();
        return kExitFailed;
    }

    // The flush comes before the test because a buffered stream may accept the bytes and fail only
    // when they are passed on, as when the disk is full.
    int write(const std::string& bytes) {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out_.flush();
        if (!out_) {
            return fail("The output could not be written.");
        }
        return kExitDone;
    }

    // A database that is missing before the window ever ran on this folder: what to do.
    std::string withFirstSteps(const std::string& message, const signatures::Settings& settings) {
        // The advice is added when both the configuration and the database are missing. It relies
        // on configurationFound_, so readSettings must have run before.
        if (configurationFound_ || FileExists(settings.SigDBaseFile)) {
            return message;
        }
        return message +
               " Start Quillbox once without an option to create it, then write or import "
               "your signatures there.";
    }

    // The window's settings and the blocks they put around a text, read without writing
    // anything; false after a failure.
    bool readSettings(signatures::Settings& settings, signatures::HeaderFooter& blocks) {
        const signatures::ConfigurationRead read = signatures::ReadConfiguration(files_);
        // Noted before the message is looked at, for withFirstSteps to use later in the same run.
        configurationFound_ = read.found;
        if (!read.message.empty()) {
            fail(read.message);
            return false;
        }
        settings = signatures::ConvertedSettings(read.loaded, files_);
        // A block that is switched off counts as loaded: its file is not touched and its lines
        // stay as they were, so trouble with an unused header cannot stop the run.
        const auto load = [this](bool used, const std::string& path,
                                 std::vector<std::string>& lines) {
            if (!used) {
                return true;
            }
            const signatures::Outcome loaded =
                signatures::LoadBlock(path, signatures::MissingBlock::ReadOnly, lines);
            if (!loaded) {
                fail(loaded.failure());
            }
            return loaded.ok();
        };
        // The footer is not tried once the header has failed, so at most one reason is printed.
        return load(settings.UseHeaders, files_.HeaderFile, blocks.HeaderLines) &&
               load(settings.UseFooters, files_.FooterFile, blocks.FooterLines);
    }

    // Serves both --next and --print, which differ in the target handed to SwitchSignature and in
    // what is printed afterwards. The settings come first because they name the database.
    int switchTo(signatures::Target target) {
        signatures::Settings settings;
        signatures::HeaderFooter blocks;
        if (!readSettings(settings, blocks)) {
            return kExitFailed;
        }
        std::string message;
        ReadOnlyFile database;
        const std::optional<int> count =
            signatures::OpenDatabaseToSwitch(settings.SigDBaseFile, database, &message);
        if (!count) {
            return fail(withFirstSteps(message, settings));
        }
        // Stops numbers beyond the table before they reach SwitchSignature. If the database holds
        // fewer records than the table, the number simply does not exist; otherwise records past
        // the limit may exist but are not used. Both messages take the digits as typed, since
        // record may have been cut down to 99,999,999.
        if (request_.record >= kBeyondTable) {
            return fail(*count < formats::kMaxRecords
                            ? signatures::NoSuchSignature(" " + request_.recordDigits)
                            : "Only the first" + NumberText(formats::kMaxRecords) +
                                  " signatures of the database are used; there is no signature # " +
                                  request_.recordDigits + " among them.");
        }
        // For a numbered record the pattern is unset and fit is false, as combinationProblem lets
        // no other request through.
        const signatures::DrawScope scope{files_.dataFolder, request_.titlePattern, request_.fit};
        const signatures::Expected<signatures::SwitchedSignature> switched =
            signatures::SwitchSignature(settings, blocks, scope, *count, request_.record, random_,
                                        target, &database);
        if (!switched) {
            return fail(switched.failure());
        }
        // A warning does not change the exit status. It goes to the error stream, so the output of
        // --print holds the signature and nothing else.
        if (!switched->warning.empty()) {
            err_ << switched->warning << '\n';
        }
        // This comes before the test of quiet, so "--print --quiet" still prints the signature.
        if (target == signatures::Target::Leave) {
            return write(signatures::TargetFileBytes(switched->block, settings.SignatureLineEnds));
        }
        if (request_.quiet) {
            return kExitDone;
        }
        std::string said = "Wrote signature #" + NumberText(switched->record) + " (";
        appendOneLine(said, switched->title);
        // The switch has been made by now: if this sentence cannot be written, the exit status is
        // 1 although the signature was switched.
        return write(said + ") to " + signatures::TargetFilePath(settings) + ".\n");
    }

    // Each record's size is that of the block a switch to it would write.
    int list() {
        signatures::Settings settings;
        signatures::HeaderFooter blocks;
        if (!readSettings(settings, blocks)) {
            return kExitFailed;
        }
        const signatures::TitleCache titles =
            signatures::LoadTitleCache(settings, blocks, files_.dataFolder);
        if (!titles.read) {
            return fail(withFirstSteps(titles.message, settings));
        }
        const bool selects = request_.titlePattern || request_.fit;
        std::vector<int> records;
        if (selects) {
            records = signatures::SelectedRecords(titles, request_.titlePattern, request_.fit);
            // A selection that matches nothing is a failure, whereas a database read with no
            // records gives an empty list and exit status 0.
            if (records.empty()) {
                return fail(signatures::NothingSelected(request_.titlePattern, request_.fit));
            }
        } else {
            records.resize(static_cast<size_t>(titles.count));
            for (size_t i = 0; i < records.size(); ++i) {
                // Records are numbered from 1, so a count of 3 gives 1, 2, 3. The ascending order
                // is what listLines needs.
                records[i] = static_cast<int>(i) + 1;
            }
        }
        // A warning (more records than the table holds, a last record cut short) does not
        // stop the list: the window shows the same records.
        if (!titles.warning.empty()) {
            err_ << titles.warning << '\n';
        }
        return write(listLines(titles, records));
    }

    // One line a record (records in ascending order): its number and size right-aligned,
    // and its title.
    static std::string listLines(const signatures::TitleCache& titles,
                                 const std::vector<int>& records) {
        // Without records there is no last one to take the width from below.
        if (records.empty()) {
            return {};
        }
        std::vector<signatures::CachedTitle> shown;
        shown.reserve(records.size());
        signatures::ForEachCachedTitle(titles, [&](int n, const signatures::CachedTitle& entry) {
            // Walks the titles and the wanted records side by side: the number of entries kept so
            // far is also the index of the next record wanted. For records 2 and 5, title 2 is
            // kept at index 0, titles 3 and 4 are passed over, and 5 is kept at index 1. This
            // needs the titles to come in ascending order; one out of turn would be missed.
            if (shown.size() < records.size() && records[shown.size()] == n) {
                shown.push_back(entry);
            }
        });
        const auto digits = [](int number) { return std::to_string(number).size(); };
        // The records ascend, so the last has the most digits: a list ending at 120 needs a width
        // of 3.
        const size_t width = digits(records.back());
        size_t sizeWidth = 0;
        for (const signatures::CachedTitle& entry : shown) {
            // The 1 is for the "x" between the numbers, so a size of 4x80 takes 1 + 1 + 2 = 4
            // columns.
            sizeWidth =
                std::max(sizeWidth, digits(entry.size.lines) + 1 + digits(entry.size.widest));
        }
        std::string lines;
        // An estimate that saves repeated growing; the string still grows when titles are longer.
        lines.reserve(records.size() * (width + sizeWidth + 24));
        for (size_t i = 0; i < shown.size(); ++i) {
            const signatures::SignatureSize& size = shown[i].size;
            const std::string number = std::to_string(records[i]);
            const std::string sizeText =
                std::to_string(size.lines) + "x" + std::to_string(size.widest);
            // Neither subtraction of lengths can go below zero, as both widths are the largest in
            // the list. With records 7 and 120 of sizes 4x72 and 12x80, the widths are 3 and 5,
            // and the first line starts "  7   4x72  ".
            lines.append(width - number.size(), ' ');
            lines += number;
            lines += "  ";
            lines.append(sizeWidth - sizeText.size(), ' ');
            lines += sizeText;
            lines += "  ";
            appendOneLine(lines, shown[i].title);
            lines += '\n';
        }
        return lines;
    }

    // A reference, so the parsed arguments must live until answer() has returned.
    const Request& request_;
    FolderKeepingEnvironment environment_;
    const std::string folderProblem_;
    bool configurationFound_ = false;
    // Must stay declared after environment_: members are initialised in the order of declaration,
    // and locating the files uses that environment.
    const signatures::ProgramFiles files_;
    platform::RandomSource& random_;
    std::ostream& out_;
    std::ostream& err_;
};

// An option's names and value as --help shows them: "  -h, --help", "      --next[=N]".
std::string optionColumn(const Option& option) {
    // Both beginnings are six characters wide for a two-character short name, so the long names
    // line up.
    std::string column =
        option.shortName.empty() ? "      " : "  " + std::string(option.shortName) + ", ";
    column += option.name;
    if (option.takes == Takes::OptionalNumber) {
        column += "[=" + std::string(option.valueName) + "]";
    } else if (option.takes == Takes::Text) {
        column += "=" + std::string(option.valueName);
    }
    return column;
}

}  // namespace

// The views returned point into the table's literals, so the caller may keep them.
std::vector<std::string_view> OptionNames() {
    std::vector<std::string_view> names;
    for (const Option& option : kOptions) {
        names.push_back(option.name);
        if (!option.shortName.empty()) {
            names.push_back(option.shortName);
        }
    }
    return names;
}

std::string UsageText(const std::string& dataFolder) {
    constexpr size_t kHelpColumn = 24;
    std::string text =
        "Usage: quillbox [OPTION]...\n"
        "Without an option, opens the Quillbox window.\n"
        "\n";
    for (const Option& option : kOptions) {
        std::string column = optionColumn(option);
        // A name column that reaches the help column still gets one blank, and the test keeps the
        // unsigned subtraction from wrapping. "      --data-folder=DIR" is 23 wide and gets 1
        // blank.
        column.append(kHelpColumn > column.size() ? kHelpColumn - column.size() : 1, ' ');
        text += column;
        for (const char c : option.help) {
            text += c;
            // A help text of several lines brings its own line breaks, and each following line is
            // moved to the help column here.
            if (c == '\n') {
                text.append(kHelpColumn, ' ');
            }
        }
        text += '\n';
    }
    return text +
           "\n"
           "The signature is framed by the header and footer, and written to the signature\n"
           "file, as the configuration says; the window's \"Update Now\" does the same.\n"
           "With DrawWithoutRepeats=True in the configuration, every random draw takes the\n"
           "next signature of a shuffled cycle, so that none comes again before every other\n"
           "has had its turn; each selection of --match and --fit has a cycle of its own.\n"
           "With DrawOnlyFitting=True, every random draw takes only signatures that fit.\n"
           "\n"
           "These options never change the configuration, the database, the header or the\n"
           "footer. Besides the signature file, --next, --print and --list write only two\n"
           "files of their own in the data folder, each replaced whole: " +
           signatures::CycleFileName + "\n(the rotation's cycles) and " +
           signatures::TitleCacheFileName +
           " (the title cache: titles and sizes).\n"
           "\n"
           "The data folder in use: " +
           dataFolder +
           "\n"
           "It holds quillbox.INI, the database qbx.dat, header.dat and footer.dat. It is\n"
           "the folder that --data-folder or QUILLBOX_HOME names; without either, it is\n"
           "$XDG_DATA_HOME/quillbox (~/.local/share/quillbox when XDG_DATA_HOME is not\n"
           "set), except that a program whose folder is not named bin (a build folder, an\n"
           "unpacked archive) keeps them beside itself when it may write there.\n"
           "\n"
           "Exit status: 0 when done; 1 when it failed, as for a signature number beyond\n"
           "the last signature (the reason is on standard error); 2 for a wrong use of the\n"
           "options, such as an unknown option or a signature number that is not a whole\n"
           "number from 1 up.\n";
}

int RunCommandLine(const std::vector<std::string>& arguments, platform::Environment& environment,
                   platform::RandomSource& random, std::ostream& out, std::ostream& err,
                   const WindowOpener& openWindow) {
    const ParsedArguments parsed = parseArguments(arguments);
    // A wrong use ends here with status 2, before any folder is looked at.
    if (!parsed.request) {
        err << parsed.problem << "\nTry 'quillbox --help'.\n";
        err.flush();
        return kExitWrongUsage;
    }
    const Request& request = *parsed.request;
    // The folder named is made absolute once, at start, for this run and for the window.
    EnvironmentWithDataFolder named(environment, request.dataFolder);
    const std::optional<AbsoluteFolder> dataFolder = DataFolderOverride(named);
    const std::string problem = dataFolder ? dataFolder->problem : std::string();
    // --help and --version answer all the same, --help naming the problem.
    const bool needsFolder =
        !request.action || (*request.action != Kind::Help && *request.action != Kind::Version);
    // A folder that cannot be used stops the window as well as the list and the switches, before
    // any of them starts.
    if (!problem.empty() && needsFolder) {
        err << problem << '\n';
        err.flush();
        return kExitFailed;
    }
    // Stays empty both when no folder was named and when the named one has a problem; the second
    // case gets this far for --help and --version alone.
    const std::optional<std::string> folder = dataFolder && problem.empty()
                                                  ? std::optional<std::string>(dataFolder->folder)
                                                  : std::nullopt;
    if (!request.action) {
        // The opener is empty by default, and calling an empty std::function throws.
        if (!openWindow) {
            err << "The window cannot be opened from here.\n";
            return kExitFailed;
        }
        return openWindow(folder.value_or(std::string()));
    }
    // The Run is a temporary that lives until answer() has returned, while the request it refers
    // to belongs to parsed above.
    return Run(request, environment, folder, problem, random, out, err).answer();
}

}  // namespace qbx::cli
