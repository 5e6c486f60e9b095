#pragma once

#include <cstdio>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace dante::test {

// A child process with its standard input (and output, when asked) on pipes.
class Child {
public:
    explicit Child(std::vector<std::string> arguments, bool readOutput = false)
    {
        int input[2];
        int output[2] = { -1, -1 };
        if (pipe2(input, O_CLOEXEC) != 0 || (readOutput && pipe2(output, O_CLOEXEC) != 0))
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        if (readOutput)
            posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        m_input = input[1];
        if (readOutput) {
            close(output[1]);
            m_output = fdopen(output[0], "r");
        }
    }
    ~Child()
    {
        if (m_output)
            std::fclose(m_output);
        close(m_input);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool running() const { return m_pid > 0; }
    void send(const char* line) const
    {
        [[maybe_unused]] ssize_t written = write(m_input, line, std::strlen(line));
    }
    std::string line() const
    {
        char buffer[128] = {};
        return m_output && std::fgets(buffer, sizeof buffer, m_output) ? buffer : "";
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    std::FILE* m_output = nullptr;
};

} // namespace dante::test
