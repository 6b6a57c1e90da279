#pragma once

// Starting programs and opening documents, through Qt Core's process support.

#include "platform/services.h"

namespace qbx::platform {

class PosixProgramStarter : public ProgramStarter {
public:
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               StartWindowState state, std::string* error) override;
};

// Opens files with the desktop's opener, xdg-open, given the path as one argument.
class PosixDocumentOpener : public DocumentOpener {
public:
    bool open(const std::string& path, std::string* error) override;
};

}  // namespace qbx::platform
