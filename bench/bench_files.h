#pragma once

// What every benchmark program shares, the process benchmark included: a full database,
// the scratch folder they work in, and the plain file operations the program's own are
// measured against. Neither Qt nor the application: only the files.

#include <string>
#include <vector>

namespace qbx::bench {

// The bytes of a database with every slot of the table filled: 10,001 records, 51 MB.
const std::string& FullDatabaseBytes();

// Points TMPDIR, which every temporary folder follows, at the folder the benchmarks work
// in: QUILLBOX_BENCH_FOLDER when set, else /dev/shm when it is a writable tmpfs, else
// TMPDIR as it was. Returns the folder and its kind of file system, for the report.
std::string ChooseScratchFolder();

// The fastest plain read of a whole file: read() in 1 MB pieces into one buffer that is
// kept from call to call, so that only the reading is measured.
void ReadInPieces(const std::string& path, std::vector<char>& buffer);
// Reads the whole file through one reused 1 MB piece, as a reader that keeps only what
// it decodes does: the plain twin of the full read.
void ReadThroughOnePiece(const std::string& path, std::vector<char>& piece);

// Writes bytes to a new file beside `path`, flushes it (fsync, as a safe replacement
// does) and renames it over `path`.
void ReplaceRaw(const std::string& path, const char* bytes, size_t size);

// Copies a file in 1 MB pieces the same safe way: a new file, flushed, renamed over `to`
// (which may be `from` itself).
void CopyRaw(const std::string& from, const std::string& to);

// Puts the bytes back as the file's before a timed run, flushed to the disk with the
// folder, so that no timed run pays, or is spared, writing back what the last one left in
// the page cache: an unflushed baseline is written back during whichever run comes next,
// unless that run renames a new file over it first.
void RestoreFlushed(const std::string& path, const std::string& bytes);

}  // namespace qbx::bench
