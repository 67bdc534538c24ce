// The packer's output file when the write is interrupted or refused: a signal, or the file size limit,
// leaves no part file beside the ROM, and the ROM that was there stays whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "NeedsKit.hpp"
#include "rompack/OutputFile.hpp"
#include "rompack/PartFile.hpp"
#include "support/FreshDir.hpp"

namespace {

// Set by a test: the files each fsync of this program flushed, and a signal sent to the program at the
// flush of the part file, when the ROM is written but not yet renamed.
std::vector<std::string>* flushed = nullptr;
int signalAtPartFlush = 0;

}  // namespace

// Every fsync of this test program comes here and then to the system's.
extern "C" int fsync(int fd) {
    const int result = static_cast<int>(::syscall(SYS_fsync, fd));
    char target[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    const std::string name = n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
    if (flushed) flushed->push_back(name);
    if (signalAtPartFlush != 0 && name.find("/.rompack-part-") != std::string::npos) ::raise(signalAtPartFlush);
    return result;
}

namespace {

namespace fs = std::filesystem;

class OutputDir : public testing::Test {
protected:
    void SetUp() override { write("rom.bin", "good ROM"); }
    void write(const std::string& name, const std::string& bytes) { fresh_.write(name, bytes); }
    std::string path(const std::string& name) const { return fresh_.path(name); }
    std::string text(const std::string& name) const { return fresh_.text(name); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    support::FreshDir fresh_{"rompack_out"};
    const fs::path dir_ = fresh_.dir();
};

// How a child that runs f and exits 0 ends; an alarm ends one that blocks.
int statusOfChild(const std::function<void()>& f) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::alarm(10);
        f();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

struct Interruption {
    const char* name;
    int signal;
    bool ignoredAtStart;  // as under nohup: the packer then goes on and writes the ROM
};

void PrintTo(const Interruption& c, std::ostream* os) { *os << c.name; }

class Interruptions : public OutputDir, public testing::WithParamInterface<Interruption> {};

TEST_P(Interruptions, LeaveNoPartFileAndTheOldRomWhole) {
    const Interruption& c = GetParam();
    const int status = statusOfChild([&] {
        // SIGQUIT would leave a core file as it ends the child.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (c.ignoredAtStart) std::signal(c.signal, SIG_IGN);
        signalAtPartFlush = c.signal;
        rompack::writeOutputFile(path("rom.bin"), vek::Bytes(100'000, 7));
    });
    EXPECT_EQ(names(), std::vector<std::string>{"rom.bin"});
    if (c.ignoredAtStart) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(text("rom.bin"), std::string(100'000, 7));
    } else {
        // Ended by the signal itself, as the shell and the parent expect of one.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        EXPECT_EQ(text("rom.bin"), "good ROM");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Output, Interruptions,
    testing::Values(Interruption{"SIGINT", SIGINT, false}, Interruption{"SIGTERM", SIGTERM, false},
                    Interruption{"SIGHUP", SIGHUP, false}, Interruption{"SIGQUIT", SIGQUIT, false},
                    Interruption{"SIGUSR1", SIGUSR1, false}, Interruption{"SIGUSR2", SIGUSR2, false},
                    Interruption{"SIGALRM", SIGALRM, false}, Interruption{"SIGVTALRM", SIGVTALRM, false},
                    Interruption{"SIGPROF", SIGPROF, false}, Interruption{"SIGXCPU", SIGXCPU, false},
                    Interruption{"SIGPIPE", SIGPIPE, false}, Interruption{"SIGSYS", SIGSYS, false},
                    Interruption{"SIGTRAP", SIGTRAP, false}, Interruption{"SIGSTKFLT", SIGSTKFLT, false},
                    Interruption{"SIGPWR", SIGPWR, false}, Interruption{"SIGRTMIN", SIGRTMIN, false},
                    Interruption{"SIGRTMAX", SIGRTMAX, false}, Interruption{"SIGHUP_ignored", SIGHUP, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The ROM is read back from the part file before the rename: what refuses it there, a throw or a signal,
// leaves the old ROM and no part file.
TEST_F(OutputDir, WhatRefusesThePartFileLeavesTheOldRom) {
    std::string seen;
    EXPECT_THROW(rompack::writeOutputFile(path("rom.bin"), vek::Bytes(10, 7),
                                          [&](const std::string& part) {
                                              seen = part;
                                              throw std::runtime_error("refused");
                                          }),
                 std::runtime_error);
    EXPECT_EQ(seen.rfind(path(".rompack-part-"), 0), 0u) << seen;
    EXPECT_EQ(names(), std::vector<std::string>{"rom.bin"});
    const int status = statusOfChild([&] {
        rompack::writeOutputFile(path("rom.bin"), vek::Bytes(10, 7), [](const std::string&) { ::raise(SIGUSR1); });
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1) << status;
    EXPECT_EQ(names(), std::vector<std::string>{"rom.bin"});
    EXPECT_EQ(text("rom.bin"), "good ROM");
}

// The part file is flushed before the rename and the folder after it; the signals are as they were once
// the write is done.
TEST_F(OutputDir, FlushesThePartFileThenTheFolder) {
    struct sigaction before {
    }, sizeBefore{};
    ::sigaction(SIGINT, nullptr, &before);
    ::sigaction(SIGXFSZ, nullptr, &sizeBefore);
    std::vector<std::string> seen;
    flushed = &seen;
    rompack::writeOutputFile(path("rom.bin"), vek::Bytes{'n', 'e', 'w'});
    flushed = nullptr;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].rfind(path(".rompack-part-"), 0), 0u) << seen[0];
    EXPECT_EQ(seen[1], dir_.string());
    EXPECT_EQ(text("rom.bin"), "new");
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    ::sigaction(SIGXFSZ, nullptr, &after);
    EXPECT_EQ(after.sa_handler, sizeBefore.sa_handler);
}

// The signal handler knows one part file, so a second made while one lives is refused; once the first
// is gone, with its file, the next is made.
TEST_F(OutputDir, OnePartFileAtATime) {
    const std::string folder = dir_.string() + "/";
    {
        const rompack::PartFile first(folder);
        ASSERT_GE(first.fd(), 0);
        EXPECT_THROW(rompack::PartFile second(folder), std::logic_error);
        ::close(first.fd());
    }
    EXPECT_EQ(names(), std::vector<std::string>{"rom.bin"});
    const rompack::PartFile next(folder);
    EXPECT_GE(next.fd(), 0);
    ::close(next.fd());
}

// Under `ulimit -f` the write past the limit fails: the packer says so and exits 1, where SIGXFSZ would
// have killed it and left its part file.
TEST_F(OutputDir, TheFileSizeLimitIsAWriteError) {
    std::mt19937 random(3);
    std::string noise(65536, '\0');
    for (char& b : noise) b = static_cast<char>(random());
    write("noise.bin", noise);  // does not shrink: the ROM is larger than the limit
    write("palette.txt", "0 . 000000\n1 k ffffff\n");
    write("rom.manifest", needs_kit::withNeeds(fresh_, "palette palette.txt\ndata noise noise.bin\n"));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const int status = statusOfChild([&] {
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        const std::string manifest = path("rom.manifest"), out = path("rom.bin");
        ::execl(ROMPACK_BINARY, ROMPACK_BINARY, manifest.c_str(), out.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    });
    ::close(fds[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(said, "rompack: cannot write " + path("rom.bin") + ": File too large\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"needs", "noise.bin", "palette.txt", "rom.bin", "rom.manifest"}));
    EXPECT_EQ(text("rom.bin"), "good ROM");
}

}  // namespace
