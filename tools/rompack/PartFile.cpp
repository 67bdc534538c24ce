#include "rompack/PartFile.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace rompack {

namespace {

// The part file the handler removes, or null. Set only while the signals are held back, so the handler
// never sees a name half made or one that was renamed away.
std::atomic<const char*> removeOnSignal{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);
// Whether a part file lives: the handler has room for one.
std::atomic<bool> alive{false};

extern "C" void removeAndEnd(int signal) {
    if (const char* part = removeOnSignal.load()) ::unlink(part);
    ::signal(signal, SIG_DFL);
    ::raise(signal);  // held until the handler returns, then it ends the packer as it would have
}

sigset_t removing() {
    sigset_t set;
    sigemptyset(&set);
    for (int s = 1; s < NSIG; ++s)
        if (PartFile::removes(s)) sigaddset(&set, s);
    return set;
}

// The signals held back while f runs.
template <class F>
void held(F&& f) {
    const sigset_t set = removing();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &set, &before);
    f();
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

bool PartFile::removes(int signal) {
    switch (signal) {
        // Ignored, stopping or going on by default, or never caught.
        case SIGCHLD:
        case SIGCONT:
        case SIGURG:
        case SIGWINCH:
        case SIGSTOP:
        case SIGTSTP:
        case SIGTTIN:
        case SIGTTOU:
        case SIGKILL:
        // A write past the file size limit fails instead.
        case SIGXFSZ: return false;
        default:
            // The C library keeps the real-time signals below SIGRTMIN for its threads.
            return signal > 0 && signal < NSIG && (signal < 32 || (signal >= SIGRTMIN && signal <= SIGRTMAX));
    }
}

PartFile::PartFile(const std::string& folder) : path_(folder + ".rompack-part-XXXXXX") {
    if (alive.exchange(true)) throw std::logic_error("a part file is made while another lives");
    held([&] {
        struct sigaction action {};
        action.sa_handler = removeAndEnd;
        action.sa_mask = removing();
        for (int s = 1; s < NSIG; ++s) {
            if (!removes(s) || ::sigaction(s, nullptr, &previous_[s]) != 0) continue;
            installed_[s] = previous_[s].sa_handler != SIG_IGN;
            if (installed_[s]) ::sigaction(s, &action, nullptr);
        }
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &previousSize_);
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0)
            error_ = errno;
        else
            removeOnSignal.store(path_.c_str());
    });
}

PartFile::~PartFile() {
    held([&] {
        if (removeOnSignal.exchange(nullptr)) ::unlink(path_.c_str());
        for (int s = 1; s < NSIG; ++s)
            if (installed_[s]) ::sigaction(s, &previous_[s], nullptr);
        ::sigaction(SIGXFSZ, &previousSize_, nullptr);
    });
    alive.store(false);
}

int PartFile::renameTo(const std::string& target) {
    int error = 0;
    held([&] {
        if (std::rename(path_.c_str(), target.c_str()) != 0)
            error = errno;
        else
            removeOnSignal.store(nullptr);
    });
    return error;
}

}  // namespace rompack
