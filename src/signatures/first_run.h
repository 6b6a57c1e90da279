#pragma once

// The first run, when there is no configuration file: a first database holding the
// welcome signature, then the minimal configuration file. The database comes first and
// the configuration last, so that a first run cut short is a first run again at the
// next start.

#include <string>

#include "formats/sig_record.h"
#include "signatures/outcome.h"
#include "signatures/program_files.h"
#include "signatures/settings.h"

namespace qbx::signatures {

// The signature a first database holds.
formats::SigRecord WelcomeRecord(const std::string& programVersion);

// Writes the welcome record into a database that has no records (an existing database
// keeps every signature it holds), then the default configuration file. Nothing is
// written after a step fails.
Outcome WriteFirstRun(const ProgramFiles& files, const FileStamp& stamp);

}  // namespace qbx::signatures
