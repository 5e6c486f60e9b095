#pragma once

namespace Quillmark {

class IWorkerJob;

// A queued job and the argument its run gets.
struct WorkerJobEntry {
    IWorkerJob* job;
    void* argument;
};

} // namespace Quillmark
