// The browser stand-in on Windows, where a shell script cannot stand in: a
// copy of this program, named as the browser, appends each run's parent
// process and arguments to the record that a file beside it names, and
// exits with the status that the same file gives (complaining first, as a
// browser that cannot open does). Plain Win32, so that it starts fast.

#include <windows.h>

#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) {
        WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    }
    return result;
}

DWORD parentProcess()
{
    const DWORD self = GetCurrentProcessId();
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more != FALSE; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == self) {
            parent = entry.th32ParentProcessID;
            break;
        }
    }
    CloseHandle(snapshot);
    return parent;
}

}  // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 1) {
        return 100;
    }
    // The settings file: this program's path with ".txt" for ".exe".
    std::wstring settings(MAX_PATH * 4, L'\0');
    settings.resize(GetModuleFileNameW(nullptr, settings.data(), static_cast<DWORD>(settings.size())));
    settings.replace(settings.size() - 3, 3, L"txt");
    FILE* file = _wfopen(settings.c_str(), L"rb");
    if (file == nullptr) {
        return 101;
    }
    char record[4096] = {};
    int status = 0;
    if (std::fscanf(file, "%4095[^\n]\n%d", record, &status) < 1) {
        std::fclose(file);
        return 102;
    }
    std::fclose(file);

    // One line a run, written at once, as the shell stand-in writes it.
    std::string line = std::to_string(parentProcess()) + '\t' + std::to_string(count - 1) + '\t';
    for (int i = 1; i < count; ++i) {
        line += utf8(arguments[i]) + '\t';
    }
    line += '\n';
    FILE* out = std::fopen(record, "ab");
    if (out == nullptr) {
        return 103;
    }
    std::fwrite(line.data(), 1, line.size(), out);
    std::fclose(out);
    LocalFree(arguments);
    if (status != 0) {
        std::fputs("cannot open a window\n", stderr);
    }
    return status;
}
