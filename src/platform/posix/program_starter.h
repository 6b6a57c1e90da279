#pragma once

// Starting programs and opening documents, through Qt Core's process support.

#include "platform/services.h"

namespace qbx::platform {

class PosixProgramStarter : public ProgramStarter {
public:
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               StartWindowState state, std::string* error) override;
};

// Opens files with the desktop's opener, xdg-open, given the path as one argument, and
// watches it end through Qt's event loop: under a bare window manager it may fail only
// after a while, or run until the editor it opened closes.
class PosixDocumentOpener : public DocumentOpener {
public:
    // opener: the program that opens a file, a bare name looked up in PATH.
    explicit PosixDocumentOpener(std::string opener = "xdg-open");
    void open(const std::string& path, Failed failed) override;

private:
    std::string opener_;
};

}  // namespace qbx::platform
