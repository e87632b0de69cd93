// fork + exec of the built program with its standard output and standard error on pipes.
#include "support/Program.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace dd {

// Starts the built program as a child process, collects what it prints and searches the resulting
// lines. PlayLevel fills in options for PlayScript, which writes the script and settings files,
// builds the argument list and passes it to RunProgram. RunProgram forks, drains both pipes until
// they close and only then reaps the child. An exitCode of -1 is left when a pipe cannot be made,
// or set when the child is ended by a signal.
bool ProgramRun::Has(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool ProgramRun::HasPrefix(const std::string& prefix) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

std::vector<nlohmann::json> ProgramRun::Fields(const std::string& target, const std::string& field) const {
    // The closing space ends the field name, so asking for "speed" does not also match
    // "speedLimit". The rest of the line must be valid JSON, or parse throws.
    const std::string prefix = "field " + target + " " + field + " ";
    std::vector<nlohmann::json> values;
    for (const std::string& line : lines)
        if (line.starts_with(prefix)) values.push_back(nlohmann::json::parse(line.substr(prefix.size())));
    return values;
}

std::vector<glm::vec3> ProgramRun::Vectors(const std::string& target, const std::string& field) const {
    std::vector<glm::vec3> vectors;
    for (const nlohmann::json& xyz : Fields(target, field))
        vectors.emplace_back(xyz[0].get<float>(), xyz[1].get<float>(), xyz[2].get<float>());
    return vectors;
}

namespace {

// Keeps empty lines and a last line without a newline, while a final newline adds no entry:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Both pipes are read as they fill, so a child writing much to one never blocks on the other.
void ReadBoth(int out, int err, std::string& outText, std::string& errText) {
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* texts[2] = {&outText, &errText};
    int open = 2;
    char buffer[4096];
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            // Testing for any event, not just POLLIN, lets a hang-up reach read, whose result of
            // zero then retires the pipe.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so the finished pipe drops out while the other
                // is still read.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments) {
    ProgramRun run;
    int out[2];
    int err[2];
    if (pipe(out) != 0) return run;
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // Standard output and error now hold their own copies of the write ends, so the program
        // starts without the spare descriptors.
        for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        std::vector<char*> argv;
        std::string program = DD_PROGRAM;
        argv.push_back(program.data());
        // execv wants pointers to mutable, null-terminated strings, so argv points into these
        // copies, which must not change once their addresses are taken.
        std::vector<std::string> copies = arguments;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and stream buffers inherited
        // from the test process, which exit would run and flush a second time.
        _exit(127);
    }
    // The parent must give up its write ends, or the pipes would never report end of file and
    // ReadBoth would not return.
    close(out[1]);
    close(err[1]);
    std::string outText;
    std::string errText;
    // Reading comes before waitpid because a child blocked on a full pipe would never exit.
    ReadBoth(out[0], err[0], outText, errText);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.lines = SplitLines(outText);
    run.errors = SplitLines(errText);
    std::cerr << errText;  // still shown, as before it was captured (sanitizer reports, for one)
    return run;
}

ProgramRun PlayScript(const std::filesystem::path& workDir, const std::string& script, const PlayOptions& options) {
    const auto data = workDir / "data";
    if (!options.sdkSettings.empty()) WriteFile(data, "sdk-settings.json", options.sdkSettings);
    const auto file = WriteFile(workDir, "play.script", script);
    std::vector<std::string> arguments = {"--headless", "--data-dir", data.string(), "--script", file.string()};
    if (!options.content.empty()) arguments.insert(arguments.end(), {"--content", options.content.string()});
    if (options.level) arguments.insert(arguments.end(), {"--level", std::to_string(*options.level)});
    arguments.insert(arguments.end(), options.more.begin(), options.more.end());
    // Looks for "--seed" as an argument of its own; a joined form such as "--seed=5" would not
    // stop the default from being added.
    if (std::find(options.more.begin(), options.more.end(), "--seed") == options.more.end())
        arguments.insert(arguments.end(), {"--seed", "1"});
    return RunProgram(arguments);
}

ProgramRun PlayLevel(const std::filesystem::path& workDir, int level, const std::string& script,
                     std::vector<std::string> more) {
    return PlayScript(workDir, script, {.level = level, .sdkSettings = kNoAppOpen, .more = std::move(more)});
}

std::filesystem::path WriteFile(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
    const auto path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // caller gets the path and starts a program that reads it.
    std::ofstream(path) << text;
    return path;
}

}  // namespace dd
