// Which file a path leads to: what tells a file that was read from the same name's file
// now.

#include "base/file_identity.h"

#include <gtest/gtest.h>

#include <functional>

namespace qbx {
namespace {

// Any one field that differs makes another file, both when compared and in the word kept
// in a file; the modification time and the change time each count on their own, since
// either can move without the other (touch -d, cp -p).
TEST(FileIdentity, DiffersInEveryFieldOnItsOwn) {
    FileIdentity read;
    read.device = 2049;
    read.inode = 131;
    read.size = 5104;
    read.modifiedSeconds = 1'700'000'000;
    read.modifiedNanoseconds = 5;
    read.changedSeconds = 1'700'000'100;
    read.changedNanoseconds = 7;
    const struct {
        const char* field;
        std::function<void(FileIdentity&)> change;
    } cases[] = {
        {"device", [](FileIdentity& f) { ++f.device; }},
        {"inode", [](FileIdentity& f) { ++f.inode; }},
        {"size", [](FileIdentity& f) { ++f.size; }},
        {"modified seconds", [](FileIdentity& f) { ++f.modifiedSeconds; }},
        {"modified nanoseconds", [](FileIdentity& f) { ++f.modifiedNanoseconds; }},
        {"changed seconds", [](FileIdentity& f) { ++f.changedSeconds; }},
        {"changed nanoseconds", [](FileIdentity& f) { ++f.changedNanoseconds; }},
    };
    EXPECT_TRUE(read == read);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        FileIdentity now = read;
        c.change(now);
        EXPECT_FALSE(now == read);
        EXPECT_TRUE(now != read);
        EXPECT_NE(now.text(), read.text());
        EXPECT_EQ(now.text().find(' '), std::string::npos);
    }
}

}  // namespace
}  // namespace qbx
