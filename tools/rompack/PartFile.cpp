#include "rompack/PartFile.hpp"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <iterator>

namespace rompack {

namespace {

constexpr int kRemoving[] = {SIGINT, SIGTERM, SIGHUP};

// The part file the handler removes, or null. Set only while the signals are held back, so the handler
// never sees a name half made or one that was renamed away.
std::atomic<const char*> removeOnSignal{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

struct sigaction previousActions[std::size(kRemoving)];
bool installed[std::size(kRemoving)];
struct sigaction previousSizeAction;

extern "C" void removeAndEnd(int signal) {
    if (const char* part = removeOnSignal.load()) ::unlink(part);
    ::signal(signal, SIG_DFL);
    ::raise(signal);  // held until the handler returns, then it ends the packer as it would have
}

sigset_t removing() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : kRemoving) sigaddset(&set, s);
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

PartFile::PartFile(const std::string& folder) : path_(folder + ".rompack-part-XXXXXX") {
    held([&] {
        struct sigaction action {};
        action.sa_handler = removeAndEnd;
        action.sa_mask = removing();
        for (std::size_t i = 0; i < std::size(kRemoving); ++i) {
            ::sigaction(kRemoving[i], nullptr, &previousActions[i]);
            installed[i] = previousActions[i].sa_handler != SIG_IGN;
            if (installed[i]) ::sigaction(kRemoving[i], &action, nullptr);
        }
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &previousSizeAction);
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
        for (std::size_t i = 0; i < std::size(kRemoving); ++i)
            if (installed[i]) ::sigaction(kRemoving[i], &previousActions[i], nullptr);
        ::sigaction(SIGXFSZ, &previousSizeAction, nullptr);
    });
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
