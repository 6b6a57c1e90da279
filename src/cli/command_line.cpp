#include "cli/command_line.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "base/version.h"
#include "formats/database_file.h"
#include "signatures/blocks.h"
#include "signatures/configuration.h"
#include "signatures/program_files.h"
#include "signatures/records.h"
#include "signatures/settings.h"
#include "signatures/signature_size.h"
#include "signatures/signature_table.h"
#include "signatures/switch.h"

namespace qbx::cli {

namespace {

enum class Action { Help, Version, List, Next, Print };

struct Request {
    Action action = Action::Help;
    // The record asked for; 0 draws one. A number beyond every table the program can
    // hold is kept as kBeyondTable, with its digits for the message.
    int record = 0;
    std::string recordDigits;
};

constexpr int kBeyondTable = formats::kMaxRecords + 1;

struct ParsedArguments {
    std::optional<Request> request;
    std::string problem;  // why the arguments were refused
};

// A record number as the user writes it: decimal digits only, at least 1.
std::optional<Request> recordNumber(Action action, std::string_view digits) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == std::string_view::npos) {
        return std::nullopt;
    }
    Request request{action, 0, std::string(digits.substr(firstSignificant))};
    // Stop counting once the number cannot be a record, so that nothing overflows.
    for (const char digit : request.recordDigits) {
        request.record = request.record * 10 + (digit - '0');
        if (request.record >= kBeyondTable) {
            request.record = kBeyondTable;
            break;
        }
    }
    return request;
}

ParsedArguments parseArguments(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) {
        return {std::nullopt, "quillbox takes one option at a time."};
    }
    const std::string& argument = arguments.front();
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const bool hasValue = equals != std::string::npos;
    const std::string_view value =
        hasValue ? std::string_view(argument).substr(equals + 1) : std::string_view();

    const struct {
        std::string_view name;
        Action action;
        bool takesNumber;
    } options[] = {
        {"--help", Action::Help, false},  {"--version", Action::Version, false},
        {"--list", Action::List, false},  {"--next", Action::Next, true},
        {"--print", Action::Print, true},
    };
    for (const auto& option : options) {
        if (name != option.name) {
            continue;
        }
        if (!hasValue) {
            return {Request{option.action, 0, {}}, {}};
        }
        if (!option.takesNumber) {
            return {std::nullopt, "The option '" + name + "' takes no value."};
        }
        if (std::optional<Request> request = recordNumber(option.action, value)) {
            return {request, {}};
        }
        return {std::nullopt, "'" + std::string(value) +
                                  "' is not a signature number; give a whole number from 1 up."};
    }
    return {std::nullopt, "Unknown option '" + argument + "'."};
}

// The program's environment, except that it makes no folder: a data folder that the
// window would create on its first start holds nothing to read yet, and a failed run is
// to leave no trace.
class FolderKeepingEnvironment : public platform::Environment {
public:
    explicit FolderKeepingEnvironment(platform::Environment& environment)
        : environment_(environment) {}
    std::string programFolder() override { return environment_.programFolder(); }
    std::string executableName() override { return environment_.executableName(); }
    std::optional<std::string> variable(const std::string& name) override {
        return environment_.variable(name);
    }
    bool isWritableFolder(const std::string& folder) override {
        return environment_.isWritableFolder(folder);
    }
    bool makeFolder(const std::string&) override { return false; }

private:
    platform::Environment& environment_;
};

class Run {
public:
    Run(platform::Environment& environment, platform::RandomSource& random, std::ostream& out,
        std::ostream& err)
        : environment_(environment), random_(random), out_(out), err_(err) {}

    int answer(const Request& request) {
        switch (request.action) {
            case Action::Help:
                return write(UsageText());
            case Action::Version:
                return write("quillbox " + std::string(kProgramVersion) + "\n");
            case Action::List:
                return list();
            case Action::Next:
                return switchTo(request, signatures::Target::Write);
            case Action::Print:
                return switchTo(request, signatures::Target::Leave);
        }
        return kExitFailed;
    }

private:
    int fail(const std::string& sentence) {
        err_ << sentence << '\n';
        err_.flush();
        return kExitFailed;
    }

    int write(const std::string& bytes) {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out_.flush();
        if (!out_) {
            return fail("The output could not be written.");
        }
        return kExitDone;
    }

    // The window's settings, read without writing anything; false after a failure.
    bool readSettings(signatures::Settings& settings) {
        FolderKeepingEnvironment environment(environment_);
        const signatures::ProgramFiles files = signatures::LocateProgramFiles(environment);
        const signatures::ConfigurationRead read = signatures::ReadConfiguration(files);
        if (!read.message.empty()) {
            fail(read.message);
            return false;
        }
        settings = signatures::ConvertedSettings(read.loaded, files);
        headerFile_ = files.HeaderFile;
        footerFile_ = files.FooterFile;
        return true;
    }

    // Only the blocks the settings put around the text are read.
    bool readBlocks(const signatures::Settings& settings, signatures::HeaderFooter& blocks) {
        const auto load = [this](bool used, const std::string& path,
                                 std::vector<std::string>& lines) {
            if (!used) {
                return true;
            }
            const signatures::Outcome loaded =
                signatures::LoadBlock(path, signatures::MissingBlock::ReadOnly, lines);
            if (!loaded) {
                fail(loaded.message);
            }
            return loaded.ok;
        };
        return load(settings.UseHeaders, headerFile_, blocks.HeaderLines) &&
               load(settings.UseFooters, footerFile_, blocks.FooterLines);
    }

    int switchTo(const Request& request, signatures::Target target) {
        signatures::Settings settings;
        signatures::HeaderFooter blocks;
        if (!readSettings(settings) || !readBlocks(settings, blocks)) {
            return kExitFailed;
        }
        std::string message;
        const std::optional<int> count = signatures::CountRecords(settings.SigDBaseFile, &message);
        if (!count) {
            return fail(message);
        }
        if (request.record == kBeyondTable) {
            return fail(*count < formats::kMaxRecords
                            ? signatures::NoSuchSignature(" " + request.recordDigits)
                            : "Only the first" + NumberText(formats::kMaxRecords) +
                                  " signatures of the database are used; there is no signature # " +
                                  request.recordDigits + " among them.");
        }
        const signatures::SwitchOutcome outcome =
            signatures::SwitchSignature(settings, blocks, *count, request.record, random_, target);
        if (!outcome.message.empty()) {
            return fail(outcome.message);
        }
        if (target == signatures::Target::Leave) {
            return write(signatures::TargetFileBytes(outcome.block, settings.SignatureLineEnds));
        }
        return kExitDone;
    }

    // Each record's size is that of the block a switch to it would write.
    int list() {
        signatures::Settings settings;
        signatures::HeaderFooter blocks;
        if (!readSettings(settings) || !readBlocks(settings, blocks)) {
            return kExitFailed;
        }
        const signatures::TableRead read =
            signatures::ReadSignatureTable(settings.SigDBaseFile, formats::RecordTexts::Read);
        if (!read.read) {
            return fail(read.message);
        }
        // A warning (more records than the table holds, a last record cut short) does not
        // stop the list: the window shows the same records.
        if (!read.message.empty()) {
            err_ << read.message << '\n';
        }
        const size_t width = std::to_string(read.table.TotalNumberOfSigs).size();
        std::vector<std::string> sizes;
        size_t sizeWidth = 0;
        for (const std::string& text : read.SigText) {
            const signatures::SignatureSize size = signatures::MeasureSignature(
                signatures::ComposeSignatureBlock(settings, blocks, text));
            sizes.push_back(std::to_string(size.lines) + "x" + std::to_string(size.widest));
            sizeWidth = std::max(sizeWidth, sizes.back().size());
        }
        std::string lines;
        for (int n = 1; n <= read.table.TotalNumberOfSigs; ++n) {
            const std::string number = std::to_string(n);
            std::string title = read.table.titleOf(n);
            // One record per line, whatever a title imported from elsewhere holds.
            for (char& c : title) {
                if (c == '\r' || c == '\n') {
                    c = ' ';
                }
            }
            lines.append(width - number.size(), ' ');
            lines += number;
            lines += "  ";
            const std::string& size = sizes[static_cast<size_t>(n - 1)];
            lines.append(sizeWidth - size.size(), ' ');
            lines += size;
            lines += "  ";
            lines += title;
            lines += '\n';
        }
        return write(lines);
    }

    platform::Environment& environment_;
    platform::RandomSource& random_;
    std::ostream& out_;
    std::ostream& err_;
    std::string headerFile_;
    std::string footerFile_;
};

}  // namespace

std::string UsageText() {
    return "Usage: quillbox [OPTION]\n"
           "Without an option, opens the Quillbox window.\n"
           "\n"
           "  --next       write a signature drawn at random into the signature file\n"
           "  --next=N     write signature number N into the signature file\n"
           "  --print      write a signature drawn at random to standard output instead\n"
           "  --print=N    write signature number N to standard output instead\n"
           "  --list       list the number, size and title of every signature; the size\n"
           "               is that of what would be written, as lines x widest columns\n"
           "               (many newsreaders accept at most 4x80)\n"
           "  --help       show this text\n"
           "  --version    show the version\n"
           "\n"
           "The signature is framed by the header and footer, and written to the signature\n"
           "file, as the configuration says; the window's \"Update Now\" does the same.\n"
           "These options never change the configuration, the database, the header or the\n"
           "footer.\n"
           "\n"
           "The files (quillbox.INI, the database qbx.dat, header.dat, footer.dat) lie in\n"
           "the folder that QUILLBOX_HOME names; without it, in $XDG_DATA_HOME/quillbox\n"
           "(~/.local/share/quillbox when XDG_DATA_HOME is not set), except that a program\n"
           "whose folder is not named bin (a build folder, an unpacked archive) keeps them\n"
           "beside itself when it may write there.\n"
           "\n"
           "Exit status: 0 when done, 1 when it failed (the reason is on standard error),\n"
           "2 for an unknown option or a bad signature number.\n";
}

int RunCommandLine(const std::vector<std::string>& arguments, platform::Environment& environment,
                   platform::RandomSource& random, std::ostream& out, std::ostream& err) {
    const ParsedArguments parsed = parseArguments(arguments);
    if (!parsed.request) {
        err << parsed.problem << "\nTry 'quillbox --help'.\n";
        err.flush();
        return kExitWrongUsage;
    }
    return Run(environment, random, out, err).answer(*parsed.request);
}

}  // namespace qbx::cli
