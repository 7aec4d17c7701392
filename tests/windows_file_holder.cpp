// A Windows program that holds a file open as another program would, a
// spreadsheet that has a table open say, until its standard input ends:
//   windows_file_holder SHARING FILE
// SHARING is what it lets others do with the file meanwhile: none, read,
// read-write or all (reading, writing and deletion). It opens the file for
// reading, prints "holding" on standard output once it holds it, and status 1
// with the Windows error on standard error when it cannot.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const struct {
        const char *name;
        DWORD sharing;
    } modes[] = {{"none", 0},
                 {"read", FILE_SHARE_READ},
                 {"read-write", FILE_SHARE_READ | FILE_SHARE_WRITE},
                 {"all", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}};
    const DWORD *sharing = nullptr;
    for (const auto &mode : modes)
        if (argc == 3 && std::strcmp(argv[1], mode.name) == 0)
            sharing = &mode.sharing;
    if (sharing == nullptr) {
        std::fprintf(stderr, "usage: windows_file_holder none|read|read-write|all FILE\n");
        return 2;
    }
    HANDLE file = CreateFileA(argv[2], GENERIC_READ, *sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open %s: error %lu\n", argv[2], GetLastError());
        return 1;
    }
    std::puts("holding");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    CloseHandle(file);
    return 0;
}
