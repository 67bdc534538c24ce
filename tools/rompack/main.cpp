// rompack: builds the game's ROM from assets/, and shows what a ROM holds.
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

#include "plat/Heap.hpp"
#include "plat/Printable.hpp"
#include "rompack/FdStreamBuf.hpp"
#include "rompack/OutputFile.hpp"
#include "rompack/PackError.hpp"
#include "rompack/Packer.hpp"
#include "rompack/RomListing.hpp"
#include "rompack/SourceText.hpp"
#include "vek/rom/Rom.hpp"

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

// A refusal of the ROM at path, named: the reader's own words say what is wrong, not where.
[[noreturn]] void refuseRom(const std::string& path, const vek::Error& e) {
    // A PackError, or the reader's "Cannot read PATH", names the file already.
    const std::string_view said = e.what();
    if (dynamic_cast<const rompack::PackError*>(&e) || said.find(path) != said.npos ||
        said.find(plat::printable(path)) != said.npos)
        throw;
    throw rompack::PackError(path, 0, e.what());
}

// The listing to standard output: a write that fails, a full disk or a reader gone, ends the listing
// with the system's reason, never with exit 0. Names are escaped as the listing is made.
void list(const std::string& path) {
    rompack::FdStreamBuf buffer(1);
    std::ostream out(&buffer);
    try {
        rompack::listRom(path, out);
        out.flush();
    } catch (const vek::Error& e) {
        if (buffer.error() == 0) refuseRom(path, e);
    }
    if (buffer.error() != 0)
        throw vek::Error(std::string("cannot write the listing: ") + std::strerror(buffer.error()));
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
            rompack::Picture sheet;
            try {
                sheet = rompack::contactSheet(argv[2], 3, &rom);
            } catch (const vek::Error& e) {
                refuseRom(argv[2], e);
            }
            rompack::refuseToOverwrite(argv[3], {rom});
            rompack::writePng(sheet, argv[3]);
            return 0;
        }
        if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
            rompack::Packer packer(argv[2]);
            packer.romFile();
            tellLacking(packer);
            return 0;
        }
        if (argc == 3 && argv[1][0] != '-') {
            rompack::Packer packer(argv[1]);
            const vek::Bytes rom = packer.romFile();
            rompack::refuseToOverwrite(argv[2], packer.sources());
            rompack::writeOutputFile(argv[2], rom);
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
