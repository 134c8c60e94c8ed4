#pragma once

// What a benchmark process reports about itself: the monotonic clock, which
// the start-up runner reads too, and the peak resident memory.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#ifdef _WIN32
#include <windows.h>

#include <psapi.h>
#endif

namespace tarvelo::bench {

#ifdef _WIN32
// The performance counter: one clock for every process of the machine.
inline std::int64_t monotonicNs()
{
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    const auto seconds = now.QuadPart / frequency.QuadPart;
    const auto rest = now.QuadPart % frequency.QuadPart;
    return seconds * 1'000'000'000 + rest * 1'000'000'000 / frequency.QuadPart;
}

// The peak working set, Windows' counterpart of VmHWM, in KiB.
inline long peakResidentKb()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) == FALSE) {
        return -1;
    }
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}
#else
inline std::int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// VmHWM from /proc/self/status, in KiB; -1 if it cannot be read.
inline long peakResidentKb()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return -1;
    }
    long peak = -1;
    std::array<char, 256> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), status) != nullptr) {
        if (std::strncmp(line.data(), "VmHWM:", 6) == 0) {
            peak = std::strtol(line.data() + 6, nullptr, 10);
            break;
        }
    }
    (void)std::fclose(status);
    return peak;
}
#endif

// One "key value" line on standard output, flushed at once: the runner reads
// it while the process is still running.
inline void report(const char* key, long long value)
{
    (void)std::printf("%s %lld\n", key, value);
    (void)std::fflush(stdout);
}

// What every start-up probe reports at its first frame. With
// TARVELO_BENCH_EXIT_AT_FIRST_FRAME set, the process then ends at once, so
// that an instruction count (callgrind) stops there too.
inline void reportFirstFrame()
{
    const auto now = monotonicNs();
    report("first_frame_ns", now);
    report("peak_kb", peakResidentKb());
    if (std::getenv("TARVELO_BENCH_EXIT_AT_FIRST_FRAME") != nullptr) {
        std::_Exit(0);
    }
}

}  // namespace tarvelo::bench
