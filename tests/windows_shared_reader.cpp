// A Windows program that reads a file as another program does while ortavin
// writes it: opened sharing reads and writes with others, its content taken
// under a shared lock (which a region locked by a writer refuses), and printed
// on standard output. Status 1 with the Windows error on standard error when
// it cannot; the end-to-end tests run it under wine.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: windows_shared_reader FILE\n");
        return 2;
    }
    HANDLE file = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    LARGE_INTEGER size = {};
    OVERLAPPED start = {};
    if (!GetFileSizeEx(file, &size) ||
        (size.QuadPart > 0 && !LockFileEx(file, LOCKFILE_FAIL_IMMEDIATELY, 0, DWORD(size.QuadPart), 0, &start))) {
        std::fprintf(stderr, "cannot lock %s for reading: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    _setmode(_fileno(stdout), _O_BINARY); // the bytes as they are in the file
    char block[65536];
    DWORD got = 0;
    while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0)
        std::fwrite(block, 1, got, stdout);
    return 0;
}
