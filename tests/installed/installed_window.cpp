// What the windows stage asks of the installed program, through Windows'
// own window messages rather than anything machine-wide on the host:
//
//   installed_window wait  TITLE SECONDS   a top-level window of that title
//                                          shows within SECONDS
//   installed_window close TITLE SECONDS   it is asked to close as its
//                                          title-bar button asks, and its
//                                          process ends within SECONDS;
//                                          exits 0 only for exit status 0
//
// TITLE is given as the hex digits of its UTF-8 bytes, so that no code page
// between the shell, wine and this program can change a letter of it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

std::wstring fromHex(const char* hex)
{
    std::string bytes;
    for (const char* p = hex; p[0] != '\0' && p[1] != '\0'; p += 2) {
        const char pair[3] = {p[0], p[1], '\0'};
        bytes.push_back(static_cast<char>(std::strtoul(pair, nullptr, 16)));
    }
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
    return text;
}

std::string toUtf8(const std::wstring& text)
{
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// What was there instead, for a failure to say.
BOOL CALLBACK printTitle(HWND window, LPARAM)
{
    wchar_t title[256] = {};
    if (IsWindowVisible(window) != FALSE && GetWindowTextW(window, title, 256) > 0) {
        std::printf("installed_window:   visible: \"%s\"\n", toUtf8(title).c_str());
    }
    return TRUE;
}

HWND waitForWindow(const std::wstring& title, DWORD seconds)
{
    const ULONGLONG deadline = GetTickCount64() + seconds * 1000ULL;
    for (;;) {
        HWND window = FindWindowW(nullptr, title.c_str());
        if (window != nullptr && IsWindowVisible(window) != FALSE) {
            return window;
        }
        if (GetTickCount64() > deadline) {
            std::printf("installed_window: no visible window \"%s\" within %lu s; the top-level windows:\n",
                        toUtf8(title).c_str(), seconds);
            EnumWindows(printTitle, 0);
            return nullptr;
        }
        Sleep(100);
    }
}

int closeAndWait(HWND window, const std::wstring& title, DWORD seconds)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        std::printf("installed_window: cannot watch process %lu (error %lu)\n", pid, GetLastError());
        return 2;
    }
    // The close button's request: the system command that the default
    // window procedure turns into WM_CLOSE.
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    const DWORD waited = WaitForSingleObject(process, seconds * 1000);
    if (waited != WAIT_OBJECT_0) {
        std::printf("installed_window: process %lu still runs %lu s after \"%s\" was asked to close; window %s\n", pid,
                    seconds, toUtf8(title).c_str(), IsWindow(window) != FALSE ? "still there" : "gone");
        EnumWindows(printTitle, 0);
        CloseHandle(process);
        return 3;
    }
    DWORD status = 0;
    GetExitCodeProcess(process, &status);
    CloseHandle(process);
    std::printf("installed_window: \"%s\" closed; process %lu ended with status %lu\n", toUtf8(title).c_str(), pid,
                status);
    return status == 0 ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: installed_window wait|close TITLE-IN-HEX SECONDS\n", stderr);
        return 2;
    }
    const std::wstring title = fromHex(argv[2]);
    const auto seconds = static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10));
    HWND window = waitForWindow(title, seconds);
    if (window == nullptr) {
        return 1;
    }
    if (std::string(argv[1]) == "wait") {
        std::printf("installed_window: \"%s\" shows\n", toUtf8(title).c_str());
        return 0;
    }
    return closeAndWait(window, title, seconds);
}
