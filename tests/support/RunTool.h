#pragma once

// Runs one of the project's command-line programs from the build's bin
// folder, with arguments passed as they are (no shell), and collects what
// it printed on standard output and on standard error.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace fixture {

struct ToolRun {
    int exitCode = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// With `timeoutSeconds`, a run that takes longer is ended by SIGALRM (exit code 142).
inline ToolRun RunTool(const std::string& program, const std::vector<std::string>& args,
                       unsigned timeoutSeconds = 0) {
    int pipeFds[2];
    // A file rather than a second pipe: the child never blocks on a full
    // pipe that is not being read.
    FILE* errFile = std::tmpfile();
    if (!errFile) return {};
    if (pipe(pipeFds) != 0) {
        std::fclose(errFile);
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(fileno(errFile), STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        std::string path = program;
        argv.push_back(path.data());
        std::vector<std::string> copies = args;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (timeoutSeconds > 0) alarm(timeoutSeconds);  // kept across exec
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    ToolRun run;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) run.out.append(buf, n);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::rewind(errFile);
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, errFile)) > 0;) run.err.append(buf, n);
    std::fclose(errFile);
    return run;
}

}  // namespace fixture
