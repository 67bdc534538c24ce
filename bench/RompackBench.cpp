// The packer's checks that look at every pair of names or words, measured at growing sizes: one
// quote of many words, one sprite of many animations, one file of many sprites. The checks sort, so
// no choice of names makes them quadratic; names that share a long start are the costliest to sort,
// and are timed beside short ones. Each grows as N log N, near enough linearly that items per second
// stays level as the size doubles and the fitted complexity is O(N).
#include <benchmark/benchmark.h>

#include <string>

#include "rompack/ImageSources.hpp"
#include "rompack/PaletteSource.hpp"
#include "rompack/TextChecks.hpp"

namespace {

// Word i as five lower-case Cyrillic letters, a base-32 number, after `shared` letters that every
// word starts with: all distinct, none starts another, so the check runs to the end of the quote.
std::string word(std::size_t i, std::size_t shared = 0) {
    std::u16string letters(shared, u'ж');
    for (int k = 0; k < 5; ++k, i /= 32) letters.push_back(static_cast<char16_t>(u'а' + i % 32));
    std::string out;
    for (char16_t c : letters) {  // every letter is two bytes in UTF-8
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

void quoteWordsCheck(benchmark::State& state, std::size_t shared) {
    const auto words = static_cast<std::size_t>(state.range(0));
    std::string quote;
    for (std::size_t i = 0; i < words; ++i) quote.append(i ? " " : "").append(word(i, shared));
    const vek::Bytes text(quote.begin(), quote.end());
    for (auto _ : state) rompack::checkQuotes(text, "quotes.txt", u"", "f");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words));
    state.SetComplexityN(static_cast<std::int64_t>(words));
}

void BM_QuoteWordsCheck(benchmark::State& state) { quoteWordsCheck(state, 0); }
// One quote of 320,000 words, 5.4 MB.
BENCHMARK(BM_QuoteWordsCheck)
    ->RangeMultiplier(2)
    ->Range(10'000, 320'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Every word starts with the same 32 letters: each comparison of the sort reads them all.
void BM_QuoteWordsSharingTheirStart(benchmark::State& state) { quoteWordsCheck(state, 32); }
BENCHMARK(BM_QuoteWordsSharingTheirStart)
    ->RangeMultiplier(2)
    ->Range(10'000, 160'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

const rompack::PaletteSource& palette() {
    static const rompack::PaletteSource p = rompack::PaletteSource::parse("palette.txt", "0 . 000000\n1 k 101018\n");
    return p;
}

// One 1 x 1 sprite of one frame and `animations` animations of distinct names.
vek::Bytes oneSpriteOfAnimations(std::size_t animations) {
    std::string text = "sprite s 1 1\n";
    for (std::size_t i = 0; i < animations; ++i) text += "anim a" + std::to_string(i) + " 0 0\n";
    text += "frame 100\nk\n";
    return vek::Bytes(text.begin(), text.end());
}

// `sprites` 1 x 1 sprites of one frame, named `prefix` and a number.
vek::Bytes spritesNamed(std::size_t sprites, const std::string& prefix) {
    std::string text;
    for (std::size_t i = 0; i < sprites; ++i) text += "sprite " + prefix + std::to_string(i) + " 1 1\nframe 100\nk\n";
    return vek::Bytes(text.begin(), text.end());
}

void parseSprites(benchmark::State& state, const vek::Bytes& text, std::size_t items) {
    for (auto _ : state) benchmark::DoNotOptimize(rompack::parseSprites("s.txt", text, palette()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items));
    state.SetComplexityN(static_cast<std::int64_t>(items));
}

void BM_AnimationNamesCheck(benchmark::State& state) {
    const auto animations = static_cast<std::size_t>(state.range(0));
    parseSprites(state, oneSpriteOfAnimations(animations), animations);
}
// Up to the 65,535 animations a sprite may hold.
BENCHMARK(BM_AnimationNamesCheck)
    ->RangeMultiplier(2)
    ->Range(4096, 65535)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void spriteNamesCheck(benchmark::State& state, std::size_t shared) {
    const auto sprites = static_cast<std::size_t>(state.range(0));
    parseSprites(state, spritesNamed(sprites, std::string(shared, 'n')), sprites);
}

// Sprites named by number.
void BM_SpriteNamesCheck(benchmark::State& state) { spriteNamesCheck(state, 1); }
BENCHMARK(BM_SpriteNamesCheck)
    ->RangeMultiplier(2)
    ->Range(16384, 131072)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Sprites named by number after 200 letters that every name starts with.
void BM_SpriteNamesSharingTheirStart(benchmark::State& state) { spriteNamesCheck(state, 200); }
BENCHMARK(BM_SpriteNamesSharingTheirStart)
    ->RangeMultiplier(2)
    ->Range(16384, 131072)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
