/*
 * Starts the host binary through the shell, gathers its output and exit code, and moves small text
 * files between a test and the program.
 */
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// Runs of the host program as a user runs it, for the host's tests.
struct HostRun {
    // Stays -1 when the pipe cannot be opened or the command does not exit normally.
    int exitCode;
    std::string output; // stdout and stderr together
};

inline HostRun runHost(const std::string& arguments, const char* binary = HOST_BINARY) {
    // Only the binary is quoted here; the arguments reach the shell unchanged, so callers quote
    // their own paths.
    std::string command = std::string("'") + binary + "' " + arguments + " 2>&1";
    HostRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
