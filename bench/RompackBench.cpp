// The packer's checks that look at every pair of names or words, measured at growing sizes: one
// quote of many words, one sprite of many animations. Both grow linearly: items per second stays
// level as the size doubles, and the fitted complexity is O(N).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "rompack/ImageSources.hpp"
#include "rompack/PaletteSource.hpp"
#include "rompack/TextChecks.hpp"

namespace {

// Word i as five lower-case Cyrillic letters, a base-32 number: all distinct, none starts another,
// so the check runs to the end of the quote.
std::string word(std::size_t i) {
    std::u16string letters;
    for (int k = 0; k < 5; ++k, i /= 32) letters.push_back(static_cast<char16_t>(u'а' + i % 32));
    std::string out;
    for (char16_t c : letters) {  // every letter is two bytes in UTF-8
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

void BM_QuoteWordsCheck(benchmark::State& state) {
    const auto words = static_cast<std::size_t>(state.range(0));
    std::string quote;
    for (std::size_t i = 0; i < words; ++i) quote += (i ? " " : "") + word(i);
    const vek::Bytes text(quote.begin(), quote.end());
    for (auto _ : state) rompack::checkQuotes(text, "quotes.txt", u"", "f");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words));
    state.SetComplexityN(static_cast<std::int64_t>(words));
}
// The shape: one quote of 320,000 words, 5.4 MB.
BENCHMARK(BM_QuoteWordsCheck)
    ->RangeMultiplier(2)
    ->Range(10'000, 320'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A folder of its own for the sprite file, removed when the run ends.
class SpriteFiles {
public:
    SpriteFiles() {
        std::string name = (std::filesystem::temp_directory_path() / "rompack_bench_XXXXXX").string();
        if (::mkdtemp(name.data())) dir_ = name;
        std::ofstream(dir_ / "palette.txt") << "0 . 000000\n1 k 101018\n";
        palette_ = rompack::PaletteSource::parse((dir_ / "palette.txt").string());
    }
    ~SpriteFiles() {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    // One 1 x 1 sprite of one frame and `animations` animations of distinct names.
    std::string write(std::size_t animations) {
        const auto path = dir_ / ("s" + std::to_string(animations) + ".txt");
        std::ofstream out(path);
        out << "sprite s 1 1\n";
        for (std::size_t i = 0; i < animations; ++i) out << "anim a" << i << " 0 0\n";
        out << "frame 100\nk\n";
        return path.string();
    }
    const rompack::PaletteSource& palette() const { return palette_; }

private:
    std::filesystem::path dir_;
    rompack::PaletteSource palette_;
};

void BM_AnimationNamesCheck(benchmark::State& state) {
    static SpriteFiles files;
    const auto animations = static_cast<std::size_t>(state.range(0));
    const std::string path = files.write(animations);
    for (auto _ : state) benchmark::DoNotOptimize(rompack::parseSprites(path, files.palette()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * animations));
    state.SetComplexityN(static_cast<std::int64_t>(animations));
}
// Up to the 65,535 animations a sprite may hold.
BENCHMARK(BM_AnimationNamesCheck)
    ->RangeMultiplier(2)
    ->Range(4096, 65535)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
