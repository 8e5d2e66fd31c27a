// Start-up time and memory of the program beside its floor (floor_window), both measured by the
// probe plugin: process start to the first painted frame of the window, and the peak resident
// memory at that moment; then the program's memory over rounds of worksheet, check and preview,
// with the resident size just before "打印" and 5 s after the print window closed on every tenth.
// Runs under whatever display QT_QPA_PLATFORM names (run_figures.sh uses Xvfb).
// usage: bench_startup PROGRAM FLOOR PLUGIN_DIR [RUNS] [ROUNDS]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The parent's environment, which launch copies into the child's.
extern char** environ;

namespace {

// The start-up figure in Samples::add is the probe's painted "at" value minus this stamp, taken on
// the monotonic clock.
long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000 + now.tv_nsec;
}

// What one run reported: every "probe: NAME k v k v ..." line as NAME -> {k -> v}, plus when the
// process was started.
struct Run {
    long long startedNs = 0;
    int exitCode = -1;
    std::map<std::string, std::map<std::string, long long>> lines;
    std::vector<std::string> failures;

    // Gives -1 when the line or the key was not reported; callers read any negative as absent, as
    // launch does with painted "at" and row does with "hwm".
    long long value(const std::string& line, const std::string& key) const {
        const auto found = lines.find(line);
        if (found == lines.end()) return -1;
        const auto field = found->second.find(key);
        return field == found->second.end() ? -1 : field->second;
    }
};

// "round 10 hwm 1 rss 2" is the line "round 10" with the fields hwm and rss.
void parseProbeLine(const std::string& text, Run& run) {
    std::istringstream words(text);
    std::string name;
    words >> name;
    if (name == "FAIL") {
        run.failures.push_back(text);
        return;
    }
    std::vector<std::string> rest;
    for (std::string word; words >> word;)
        rest.push_back(word);
    if (name == "round" && !rest.empty()) {
        name += " " + rest.front();
        rest.erase(rest.begin());
    }
    for (size_t i = 0; i + 1 < rest.size(); i += 2)
        run.lines[name][rest[i]] = std::atoll(rest[i + 1].c_str());
}

Run launch(const std::vector<std::string>& command, const std::string& pluginDir,
           const std::string& probeSpec) {
    // Any inherited QT_PLUGIN_PATH or QT_QPA_GENERIC_PLUGINS is dropped, so only the given plugin
    // folder and the probe apply; with a spec the plugin entry reads "vevuzovprobe:rounds=100".
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "QT_PLUGIN_PATH=", 15) != 0 &&
            std::strncmp(*entry, "QT_QPA_GENERIC_PLUGINS=", 23) != 0)
            environment.emplace_back(*entry);
    environment.push_back("QT_PLUGIN_PATH=" + pluginDir);
    environment.push_back("QT_QPA_GENERIC_PLUGINS=vevuzovprobe" +
                          (probeSpec.empty() ? "" : ":" + probeSpec));
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // posix_spawn wants non-const char pointers, so the arguments are copied into strings that
    // outlive the spawn.
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The child's stderr goes into the pipe and its stdout to /dev/null, and the child drops its
    // copy of the read end.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);

    Run run;
    pid_t child = 0;
    // Stamped just before the spawn, so start-up counts process creation too; argv[0] is used as a
    // path, with no PATH search.
    run.startedNs = monotonicNanoseconds();
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, read returns 0 once every holder of it has exited.
    close(pipeEnds[1]);

    std::string output;
    char buffer[4096];
    // All output is read before waitpid, so a child filling the pipe is never left blocked.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal reports 128 plus the signal, the shell's convention.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("probe: ", 0) == 0) parseProbeLine(line.substr(7), run);
    // A nonzero exit, any FAIL line or no painted frame ends the whole bench, printing the child's
    // output.
    if (run.exitCode != 0 || !run.failures.empty() || run.value("painted", "at") < 0) {
        std::fprintf(stderr, "%s failed (exit %d):\n%s\n", command[0].c_str(), run.exitCode,
                     output.c_str());
        std::exit(1);
    }
    return run;
}

// Linear interpolation between neighbouring sorted values: for four values and q 0.25 the position
// is 0.75, giving v0 plus 0.75 of (v1 minus v0); q 0.5 on an odd count gives the middle value.
double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double position = q * double(values.size() - 1);
    const size_t below = size_t(position);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - double(below));
}

struct Samples {
    std::vector<double> startupMs;
    std::vector<double> cpuMs;
    std::vector<double> peakMb;
    void add(const Run& run) {
        // Start-up and processor time come out in milliseconds, and the peak "hwm" divided by 1024
        // is printed as MiB.
        startupMs.push_back(double(run.value("painted", "at") - run.startedNs) / 1e6);
        cpuMs.push_back(double(run.value("painted", "cpu")) / 1e6);
        peakMb.push_back(double(run.value("startup", "hwm")) / 1024.0);
    }
};

void printRow(const char* what, const std::vector<double>& program,
              const std::vector<double>& floor, const char* unit) {
    // The ratio is the program's median over the floor's median; the brackets hold each side's
    // 25th to 75th percentile.
    const double p = quantile(program, 0.5), f = quantile(floor, 0.5);
    std::printf("%-30s %9.1f %-3s (%.1f-%.1f) %9.1f %-3s (%.1f-%.1f) %7.2fx\n", what, p, unit,
                quantile(program, 0.25), quantile(program, 0.75), f, unit, quantile(floor, 0.25),
                quantile(floor, 0.75), p / f);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PROGRAM FLOOR PLUGIN_DIR [RUNS] [ROUNDS]\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1], floor = argv[2], plugins = argv[3];
    // RUNS defaults to 25 and ROUNDS to 100; atoi reads anything unparsable as 0.
    const int runs = argc > 4 ? std::atoi(argv[4]) : 25;
    const int rounds = argc > 5 ? std::atoi(argv[5]) : 100;

    // The floor holds what the real window holds, as the probe counts it there.
    const Run census = launch({program}, plugins, "");
    // A count the census did not report turns into the argument "-1".
    auto count = [&census](const char* what) {
        return std::to_string(census.value("widgets", what));
    };
    // The floor is handed the program's widget counts on its command line so it builds as many.
    const std::vector<std::string> floorCommand = {
        floor,          count("labels"),  count("shownlabels"),
        count("edits"), count("buttons"), count("shownbuttons")};
    std::printf("main window: %s labels (%s shown), %s line edits, %s push buttons (%s shown), a "
                "tab widget and two group boxes; the floor the same\n",
                floorCommand[1].c_str(), floorCommand[2].c_str(), floorCommand[3].c_str(),
                floorCommand[4].c_str(), floorCommand[5].c_str());

    // Taken in turn, so that a slow spell of the machine falls on both alike.
    Samples programSamples, floorSamples;
    // Program and floor alternate, one each per turn.
    for (int i = 0; i < runs; ++i) {
        programSamples.add(launch({program}, plugins, ""));
        floorSamples.add(launch(floorCommand, plugins, ""));
    }
    std::printf("\n%d runs each; median (25th-75th percentile)\n", runs);
    std::printf("%-30s %-24s %-24s %8s\n", "", "program", "floor", "ratio");
    printRow("start-up to first frame", programSamples.startupMs, floorSamples.startupMs, "ms");
    printRow("  processor time until then", programSamples.cpuMs, floorSamples.cpuMs, "ms");
    printRow("peak resident after start-up", programSamples.peakMb, floorSamples.peakMb, "MiB");

    // One long run in which the probe is given the round count.
    const Run soak = launch({program}, plugins, "rounds=" + std::to_string(rounds));
    std::printf(
        "\nprogram over %d rounds of worksheet, check and preview (MiB); resident read just "
        "before \"打印\",\nas the print window closes, and 5 s after it closed\n",
        rounds);
    std::printf("%-12s %8s %8s %8s %8s %8s %8s %10s\n", "after", "peak", "heap", "before", "closed",
                "+5 s", "x before", "x before 1");
    // A round the probe did not report is skipped; "x before" is rss over that round's "before"
    // and "x before 1" is rss over the "first" field.
    auto row = [&](const std::string& line, const std::string& label) {
        if (soak.value(line, "hwm") < 0) return;
        auto mib = [&](const char* key) { return double(soak.value(line, key)) / 1024; };
        std::printf("%-12s %8.1f %8.1f %8.1f %8.1f %8.1f %8.2f %10.2f\n", label.c_str(), mib("hwm"),
                    mib("heap"), mib("before"), mib("closed"), mib("rss"),
                    mib("rss") / mib("before"), mib("rss") / mib("first"));
    };
    // At start-up there is no print window yet, so the before and closed columns stay blank.
    std::printf("%-12s %8.1f %8.1f %8s %8s %8.1f\n", "start-up",
                double(soak.value("startup", "hwm")) / 1024,
                double(soak.value("startup", "heap")) / 1024, "", "",
                double(soak.value("startup", "rss")) / 1024);
    row("round 1", "round 1");
    const std::string last = "round " + std::to_string(rounds);
    // With 100 rounds this prints round 1, rounds 10 to 90 in steps of ten, then round 100; the
    // loop stops below rounds so the last is not printed twice.
    for (int r = 10; r < rounds; r += 10)
        row("round " + std::to_string(r), "round " + std::to_string(r));
    row(last, last);
    // The first rounds fill caches (fonts, clips, the sound module) once; growth after that
    // would be a leak.
    const std::string base = rounds >= 20 ? "round 10" : "round 1";
    // Growth is in KiB between the two rounds; the base is round 10 only when at least 20 rounds
    // ran, so it always comes before the last.
    std::printf("growth from %s to %s: heap used %+lld KiB, peak %+lld KiB\n", base.c_str(),
                last.c_str(), soak.value(last, "heap") - soak.value(base, "heap"),
                soak.value(last, "hwm") - soak.value(base, "hwm"));
    return 0;
}
