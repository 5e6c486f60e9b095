#pragma once

#include <chrono>
#include <mutex>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A simulator (sim_headamp unless another program is named) with its output read on a
// thread of its own, each line with its time; commands go to its standard input.
class HeadAmpProcess {
public:
    using Clock = std::chrono::steady_clock;

#ifdef QM_SIM_HEADAMP
    explicit HeadAmpProcess(std::vector<std::string> arguments)
        : HeadAmpProcess(QM_SIM_HEADAMP, std::move(arguments))
    {
    }
#endif
    HeadAmpProcess(const char* program, std::vector<std::string> arguments)
    {
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        m_input = input[1];
        m_reader = std::thread([this, fd = output[0]] { readLines(fd); });
    }
    ~HeadAmpProcess()
    {
        close(m_input);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_reader.joinable())
            m_reader.join();
    }
    void send(const std::string& line) const
    {
        [[maybe_unused]] ssize_t written = write(m_input, line.data(), line.size());
    }
    struct Line {
        std::string text;
        Clock::time_point time;
    };
    std::vector<Line> lines()
    {
        std::lock_guard guard(m_lock);
        return m_lines;
    }
    // The requests the units took, in order, as hex text.
    std::vector<std::string> requests()
    {
        std::vector<std::string> found;
        for (const Line& line : lines()) {
            if (line.text.rfind("rx ", 0) == 0)
                found.push_back(line.text.substr(3));
        }
        return found;
    }

private:
    void readLines(int fd)
    {
        std::string pending;
        char buffer[512];
        for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
            pending.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                std::lock_guard guard(m_lock);
                m_lines.push_back({ pending.substr(0, end), Clock::now() });
            }
        }
        close(fd);
    }

    pid_t m_pid = -1;
    int m_input = -1;
    std::thread m_reader;
    std::mutex m_lock;
    std::vector<Line> m_lines;
};
