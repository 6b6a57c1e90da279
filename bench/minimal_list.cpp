// The least a widgets program does to show the titles of a signature database: it reads
// the file in 1 MB pieces, takes each record's title, and shows them in one list. The
// start-up benchmark measures the window program against it.
//
//   quillbox_bench_minimal_list DATABASE

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QListWidget>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

constexpr size_t kRecordSize = 5104;
constexpr size_t kTitleOffset = 4;
constexpr size_t kTitleWidth = 100;
constexpr size_t kRecordsPerPiece = 200;

QStringList readTitles(const char* path) {
    QStringList titles;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(path);
        return titles;
    }
    std::vector<char> buffer(kRecordSize * kRecordsPerPiece);
    size_t filled = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (got <= 0) {
            break;
        }
        filled += static_cast<size_t>(got);
        size_t at = 0;
        for (; at + kRecordSize <= filled; at += kRecordSize) {
            const char* title = buffer.data() + at + kTitleOffset;
            size_t width = kTitleWidth;
            while (width > 0 && title[width - 1] == ' ') {
                --width;
            }
            titles.append(QString::fromLatin1(title, static_cast<qsizetype>(width)));
        }
        std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(at),
                  buffer.begin() + static_cast<std::ptrdiff_t>(filled), buffer.begin());
        filled -= at;
    }
    ::close(fd);
    return titles;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: quillbox_bench_minimal_list DATABASE\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    QListWidget list;
    list.setWindowTitle(QStringLiteral("Titles"));
    list.addItems(readTitles(argv[1]));
    list.show();
    return QApplication::exec();
}
