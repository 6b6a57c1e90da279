#pragma once

// What a newsreader or mailer is told to read the signature from: the target file, or a
// command it runs for every message. Every such line the program shows is built here, so
// that each names the data folder in use.

#include <string>

namespace qbx::signatures {

// A word as a POSIX shell reads it back unchanged: as it is when it holds only characters
// that a shell leaves alone, else in single quotes.
std::string ShellWord(const std::string& word);

// The command that prints a signature: "quillbox --print", with the data folder named
// (--data-folder=FOLDER, quoted for a shell) when it is not the default one.
std::string PrintCommand(const std::string& dataFolder, const std::string& defaultDataFolder);

// The lines that point mutt, tin, slrn and Pan at the file or at the command, each quoted
// as that program reads its configuration, ready to be copied. Joined by CR LF, with no
// line end after the last.
std::string NewsreaderSettingLines(const std::string& file, const std::string& command);

}  // namespace qbx::signatures
