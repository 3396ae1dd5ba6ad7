#pragma once

#include <csignal>

namespace engine {

// While it lives, SIGINT and SIGTERM ask the run to end after its frame, saving as any quit does,
// instead of killing the process. A windowed run hears them from SDL as a quit event, so only a run
// without a window catches them here.
class QuitSignals {
public:
    explicit QuitSignals(bool catchThem);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    bool received() const { return _caught && _received != 0; }

private:
    static void Handle(int signal);

    // A signal handler can reach nothing but a flag of the whole process.
    static volatile std::sig_atomic_t _received;
    bool _caught;
    struct sigaction _previousInterrupt {};
    struct sigaction _previousTerminate {};
};

} // namespace engine
