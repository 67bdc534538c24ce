// rompack: builds the game's ROM from assets/, and shows what a ROM holds.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <ostream>
#include <string>

#include "plat/Heap.hpp"
#include "plat/Printable.hpp"
#include "rompack/FdStreamBuf.hpp"
#include "rompack/OutputFile.hpp"
#include "rompack/PackError.hpp"
#include "rompack/Packer.hpp"
#include "rompack/RomListing.hpp"
#include "rompack/SourceText.hpp"
#include "vek/rom/RomFile.hpp"

namespace {

int usage() {
    std::cerr << "usage: rompack MANIFEST OUT.bin       pack the manifest's chunks into a ROM\n"
                 "       rompack --check MANIFEST       check the sources, write nothing\n"
                 "       rompack --list FILE            list a ROM's chunks\n"
                 "       rompack --sheet FILE OUT.png   draw a contact sheet of a ROM's pictures\n";
    return 2;
}

// What the game goes without in a ROM that packs: said, and no refusal.
void tellLacking(const rompack::Packer& packer) {
    for (const std::string& lacking : packer.lacking())
        std::cerr << "rompack: warning: " << plat::printableMessage(lacking) << ": the game goes without it\n";
}

// What the ROM at path is refused for, under its name: the reader's and the game's words say what is
// wrong, not where. Its "Cannot read PATH" names the file already.
template <class F>
auto refusingRom(const std::string& path, F&& f) {
    try {
        return f();
    } catch (const vek::rom::CannotRead&) {
        throw;
    } catch (const vek::Error& e) {
        throw rompack::PackError(path, e.what());
    } catch (const std::bad_alloc& e) {
        throw rompack::PackError(path, plat::heap::describe(e));
    }
}

// The listing to standard output: a write that fails, a full disk or a reader gone with SIGPIPE ignored,
// ends the listing with the system's reason, never with exit 0. Names are escaped as the listing is made.
void list(const std::string& path) {
    rompack::FdStreamBuf buffer(1);
    std::ostream out(&buffer);
    try {
        refusingRom(path, [&] {
            rompack::listRom(path, out);
            out.flush();
        });
    } catch (const vek::Error&) {
        // What was listed goes out before the refusal, whatever the buffer held.
        out.flush();
        if (buffer.error() == 0) throw;
    }
    if (buffer.error() != 0)
        throw vek::Error(std::string("cannot write the listing: ") + std::strerror(buffer.error()));
}

// Where --check writes the ROM it reads back, and removes.
std::string temporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::strcmp(argv[1], "--list") == 0) {
            list(argv[2]);
            return 0;
        }
        if (argc == 4 && std::strcmp(argv[1], "--sheet") == 0) {
            rompack::FileIdentity rom;
            const rompack::Picture sheet =
                refusingRom(argv[2], [&] { return rompack::contactSheet(argv[2], 3, &rom); });
            rompack::refuseToOverwrite(argv[3], {rom});
            rompack::writePng(sheet, argv[3]);
            return 0;
        }
        if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
            rompack::Packer packer(argv[2]);
            packer.check(temporaryFolder());
            tellLacking(packer);
            return 0;
        }
        if (argc == 3 && argv[1][0] != '-') {
            rompack::Packer packer(argv[1]);
            packer.pack(argv[2]);
            tellLacking(packer);
            return 0;
        }
        return usage();
    } catch (const std::bad_alloc& e) {
        std::cerr << "rompack: " << plat::heap::describe(e) << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Names, paths and quoted words are escaped where each message is made; this is the net.
        std::cerr << "rompack: " << plat::printableMessage(e.what()) << "\n";
        return 1;
    }
}
