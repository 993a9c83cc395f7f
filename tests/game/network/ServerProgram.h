/*
 * Starts the server executable found beside the running test, learns its port from the first line
 * it prints, and terminates it in the destructor. A port of 0 after construction means no port was
 * learned, so tests check it first.
 */
#pragma once
// The real vantrel-server on a free loopback port, for the connection tests; ended when the test ends.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace vantrel::test {

struct ServerProgram {
    pid_t pid = -1;
    unsigned port = 0;
    explicit ServerProgram(const std::string& key) {
        const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vantrel-server";
        int out[2];
        if (!std::filesystem::exists(program) || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string path = program.string();
        std::vector<char*> argv = {const_cast<char*>(path.c_str()), const_cast<char*>("--port"),
                                   const_cast<char*>("0"),          const_cast<char*>("--key"),
                                   const_cast<char*>(key.c_str()),  nullptr};
        posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's copy closed, a child that exits silently gives end of file below
        // instead of a read that blocks forever.
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[128] = {};
        if (fgets(line, sizeof line, stream)) std::sscanf(line, "listening on 127.0.0.1:%u", &port);
        fclose(stream);
    }
    ~ServerProgram() {
        // kill with a pid of -1 would signal every process the user may signal.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    // Two copies would end and reap the same process.
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;
};

}  // namespace vantrel::test
