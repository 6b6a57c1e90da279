// The input is a signature database file: read whole, record by record, and changed.

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "store/database_file.h"
#include "support/test_app.h"

namespace {

using qbx::fuzz::require;
using namespace qbx::store;

bool sameRecord(const SigRecord& a, const SigRecord& b) {
    return a.Reserved == b.Reserved && a.MarkedForDeletion == b.MarkedForDeletion &&
           a.Title == b.Title && a.Text == b.Text;
}

void checkCodec(std::string_view bytes) {
    const SigRecord decoded = decodeRecord(bytes);
    const std::string encoded = encodeRecord(decoded);
    require(encoded.size() == static_cast<size_t>(kRecordSize), "a record is 5104 bytes");
    require(sameRecord(decodeRecord(encoded), decoded), "a decoded record encodes losslessly");
}

void checkFile(qbx::testing::TestApp& folder, std::string_view bytes) {
    folder.writeFile("qbx.dat", std::string(bytes));
    const DatabaseFile database(folder.path("qbx.dat"));
    std::string error;
    const auto contents = database.readAll(&error);
    require(contents.has_value(), "a readable file reads whole");
    const int count = RecordCountForLength(static_cast<long long>(bytes.size()));
    require(static_cast<int>(contents->titles.size()) == count, "one title per record");

    SigRecord record;
    for (int n = 1; n <= count; ++n) {
        require(database.read(n, record, &error) == ReadResult::Ok, "every counted record reads");
        require(record.Title == contents->titles[static_cast<size_t>(n - 1)],
                "a record's title is the listed one");
    }
    require(database.read(count + 1, record, &error) == ReadResult::BeyondEnd,
            "nothing reads after the last record");

    const SigRecord added = qbx::testing::Record("Added", "text\r\n", true);
    require(database.write(count + 1, added, &error), "a record can be added after the last");
    require(database.read(count + 1, record, &error) == ReadResult::Ok && sameRecord(record, added),
            "an added record reads back");
    require(database.remove(count + 1, &error), "the added record can be taken out");
    const auto left = database.length(&error);
    require(left.has_value() && RecordCountForLength(*left) == count,
            "taking out the added record leaves the count as it was");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkCodec(bytes.substr(0, kRecordSize));
    qbx::testing::TestApp folder;
    checkFile(folder, bytes);
    return 0;
}
