/*
 * Turns SIGINT and SIGTERM into a flag the run can poll, and puts the previous handlers back on
 * destruction.
 */
#include "platform/QuitSignals.h"

namespace engine {

volatile std::sig_atomic_t QuitSignals::_received = 0;

QuitSignals::QuitSignals(bool catchThem) : _caught(catchThem) {
    if (!_caught) return;
    // Cleared before the handlers go in, so a signal caught by an earlier instance does not end
    // this run.
    _received = 0;
    struct sigaction action {};
    action.sa_handler = Handle;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &_previousInterrupt);
    sigaction(SIGTERM, &action, &_previousTerminate);
}

QuitSignals::~QuitSignals() {
    if (!_caught) return;
    sigaction(SIGINT, &_previousInterrupt, nullptr);
    sigaction(SIGTERM, &_previousTerminate, nullptr);
}

void QuitSignals::Handle(int) {
    _received = 1;
}

} // namespace engine
