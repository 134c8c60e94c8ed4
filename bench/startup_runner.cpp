// Starts each start-up probe many times, interleaved, and reports the median
// time from just before the process is spawned to its first frame (which the
// probe reports on the same monotonic clock) and its median peak memory.
//
//   startup_runner RUNS NAME=PROGRAM...
//
// One warm-up round comes first and is not counted; then every round starts
// each probe once, the order turning by one each round.

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/probe.h"

namespace {

struct Probe {
    std::string name;
    std::string program;
    std::vector<double> startMs;
    std::vector<double> peakKb;
};

// Probes killed because they did not end after their report.
int exitHangs = 0;

struct Sample {
    double startMs = -1;
    double peakKb = -1;
};

// Reads the figures out of what the probe printed so far.
void takeReport(const std::string& text, std::int64_t spawned, Sample& sample)
{
    std::istringstream lines(text.substr(0, text.rfind('\n') + 1));
    std::string key;
    long long value = 0;
    while (lines >> key >> value) {
        if (key == "first_frame_ns") {
            sample.startMs = static_cast<double>(value - spawned) / 1e6;
        } else if (key == "peak_kb") {
            sample.peakKb = static_cast<double>(value);
        }
    }
}

#ifdef _WIN32
Sample runOnce(const std::string& program)
{
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (CreatePipe(&readEnd, &writeEnd, &inherited, 0) == FALSE) {
        (void)std::fprintf(stderr, "cannot make a pipe (error %lu)\n", GetLastError());
        std::exit(2);
    }
    (void)SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child{};
    std::string commandLine = "\"" + program + "\"";
    const auto spawned = tarvelo::bench::monotonicNs();
    const BOOL started =
        CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child);
    CloseHandle(writeEnd);
    if (started == FALSE) {
        (void)std::fprintf(stderr, "cannot start %s (error %lu)\n", program.c_str(), GetLastError());
        std::exit(2);
    }

    Sample sample;
    std::string text;
    std::array<char, 4096> buffer{};
    DWORD got = 0;
    while ((sample.startMs < 0 || sample.peakKb < 0) &&
           ReadFile(readEnd, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) != FALSE && got > 0) {
        text.append(buffer.data(), got);
        takeReport(text, spawned, sample);
    }
    CloseHandle(readEnd);
    if (sample.startMs < 0 || sample.peakKb < 0) {
        (void)std::fprintf(stderr, "%s did not report its first frame\n", program.c_str());
        std::exit(2);
    }
    DWORD status = 0;
    if (WaitForSingleObject(child.hProcess, 10'000) != WAIT_OBJECT_0) {
        TerminateProcess(child.hProcess, 1);
        WaitForSingleObject(child.hProcess, INFINITE);
        ++exitHangs;
    } else if (GetExitCodeProcess(child.hProcess, &status) == FALSE || status != 0) {
        (void)std::fprintf(stderr, "%s exited with status %lu after its first frame\n", program.c_str(), status);
        std::exit(2);
    }
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return sample;
}
#else
Sample runOnce(const std::string& program)
{
    std::array<int, 2> out{};
    if (pipe(out.data()) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::string path = program;
    std::array<char*, 2> argv{path.data(), nullptr};

    pid_t child = 0;
    const auto spawned = tarvelo::bench::monotonicNs();
    const int error = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (error != 0) {
        (void)std::fprintf(stderr, "cannot start %s\n", program.c_str());
        std::exit(2);
    }

    // Read until both figures are in: what the probe does after its report
    // is not timed.
    Sample sample;
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    while ((sample.startMs < 0 || sample.peakKb < 0) && (got = read(out[0], buffer.data(), buffer.size())) > 0) {
        text.append(buffer.data(), static_cast<std::size_t>(got));
        takeReport(text, spawned, sample);
    }
    close(out[0]);
    if (sample.startMs < 0 || sample.peakKb < 0) {
        (void)std::fprintf(stderr, "%s did not report its first frame\n", program.c_str());
        std::exit(2);
    }
    // Qt 6.4's wayland platform can hang in its exit, waiting for its event
    // thread, when the application quits right after its first frame: the
    // probe gets ten seconds, then is killed and the hang noted.
    int status = 0;
    for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited) {
        if (waited == 1000) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ++exitHangs;
            return sample;
        }
        usleep(10'000);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (WIFSIGNALED(status)) {
            (void)std::fprintf(stderr, "%s was ended by signal %d after its first frame\n", program.c_str(),
                               WTERMSIG(status));
        } else {
            (void)std::fprintf(stderr, "%s exited with status %d after its first frame\n", program.c_str(),
                               WEXITSTATUS(status));
        }
        std::exit(2);
    }
    return sample;
}
#endif

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double position = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const auto above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        (void)std::fprintf(stderr, "usage: %s RUNS NAME=PROGRAM...\n", argv[0]);
        return 2;
    }
    const long runs = std::strtol(argv[1], nullptr, 10);
    if (runs < 1) {
        (void)std::fprintf(stderr, "RUNS must be at least 1\n");
        return 2;
    }
    std::vector<Probe> probes;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos) {
            (void)std::fprintf(stderr, "not NAME=PROGRAM: %s\n", argv[i]);
            return 2;
        }
        probes.push_back({argument.substr(0, equals), argument.substr(equals + 1), {}, {}});
    }

    for (long round = 0; round <= runs; ++round) {
        for (std::size_t i = 0; i < probes.size(); ++i) {
            auto& probe = probes[(i + static_cast<std::size_t>(round)) % probes.size()];
            const Sample sample = runOnce(probe.program);
            if (round > 0) {
                probe.startMs.push_back(sample.startMs);
                probe.peakKb.push_back(sample.peakKb);
            }
        }
    }

    for (const auto& probe : probes) {
        (void)std::printf("%s start_median_ms %.2f start_p25_ms %.2f start_p75_ms %.2f peak_median_kb %.0f runs %zu\n",
                          probe.name.c_str(), quantile(probe.startMs, 0.5), quantile(probe.startMs, 0.25),
                          quantile(probe.startMs, 0.75), quantile(probe.peakKb, 0.5), probe.startMs.size());
    }
    if (exitHangs > 0) {
        (void)std::fprintf(stderr, "startup_runner: %d runs hung in their exit after reporting, and were killed\n",
                           exitHangs);
    }
    return 0;
}
