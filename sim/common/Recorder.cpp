/*
 * Appends event lines to a file under a lock, so that lines from several threads do not mix;
 * timedLine formats its prefix and hands the result to line.
 */
#include "sim/common/Recorder.h"

namespace sim {

Recorder::Recorder(const std::string& path)
{
    // An empty path or a failed open leaves m_file null, and line then writes nothing.
    if (!path.empty())
        m_file = std::fopen(path.c_str(), "a");
}

Recorder::~Recorder()
{
    if (m_file)
        std::fclose(m_file);
}

void Recorder::line(const std::string& text)
{
    std::lock_guard lock(m_lock);
    if (!m_file)
        return;
    std::fputs(text.c_str(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}

void Recorder::timedLine(std::chrono::steady_clock::time_point started, std::chrono::steady_clock::time_point at, const char* party,
    const std::string& meaning)
{
    const double seconds = std::chrono::duration<double>(at - started).count();
    char time[32];
    std::snprintf(time, sizeof time, "%.6f %-5s ", seconds, party);
    line(time + meaning);
}

} // namespace sim
