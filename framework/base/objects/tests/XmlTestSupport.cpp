#include "XmlTestSupport.h"

#include <cstdio>
#include <sys/wait.h>

namespace Quillmark {

// xmllint reads the document from a pipe; its messages come back through a temporary file.
bool passesXmllint(const std::string& document, std::string& messages)
{
    std::FILE* output = std::tmpfile();
    if (!output)
        return false;
    std::string command = "xmllint --noout - 2>/dev/fd/" + std::to_string(fileno(output));
    std::FILE* pipe = popen(command.c_str(), "w");
    if (!pipe) {
        std::fclose(output);
        return false;
    }
    std::fwrite(document.data(), 1, document.size(), pipe);
    int status = pclose(pipe);
    std::rewind(output);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), output)) > 0)
        messages.append(buffer, n);
    std::fclose(output);
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace Quillmark
