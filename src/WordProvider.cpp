/*
 * Keeps the word list with an index by length, and draws random words and pseudo-words from it.
 * init fills all_ and byLen_ together, so countOf and positionOf can map the i-th word of a length
 * to its place in all_. rnd, arnd and syl all draw from vek::tools::RNG. arnd shuffles positions
 * with its own merge sort driven by a random comparator. The one instance lives in a
 * function-local slot that resetInstance replaces.
 */
#include "WordProvider.hpp"

#include <memory>
#include <utility>

#include "RomNeeds.hpp"
#include "plat/Heap.hpp"
#include "vek/Error.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tools/RNG.hpp"

namespace {

// A function-local static is built on the first call, so it does not depend on the order of static
// initialisation.
std::unique_ptr<WordProvider>& slot() {
    static std::unique_ptr<WordProvider> provider;
    return provider;
}

// Stable top-down merge sort that takes the left element whenever compare(left, right) <= 0.
// The shuffle's comparator answers at random, which no standard sort may be given.
template <class T, class Compare>
void mergeSort(std::vector<T>& items, std::vector<T>& scratch, std::size_t from, std::size_t to, Compare& compare) {
    // A range of 0 or 1 elements is already in order, which ends the recursion.
    if (to - from < 2) return;
    const std::size_t mid = from + (to - from) / 2;
    mergeSort(items, scratch, from, mid, compare);
    mergeSort(items, scratch, mid, to, compare);
    std::size_t i = from, j = mid, k = from;
    while (i < mid && j < to) scratch[k++] = compare(items[i], items[j]) <= 0 ? items[i++] : items[j++];
    while (i < mid) scratch[k++] = items[i++];
    while (j < to) scratch[k++] = items[j++];
    // Copies the merged run back so that the caller's next merge reads it from items.
    for (std::size_t n = from; n < to; ++n) items[n] = scratch[n];
}

template <class T, class Compare>
void stableSort(std::vector<T>& items, Compare compare) {
    // One full-size scratch buffer serves every level of the recursion, indexed by the same
    // positions as items.
    std::vector<T> scratch(items.size());
    mergeSort(items, scratch, 0, items.size(), compare);
}

std::vector<std::u16string> letters(std::initializer_list<const char16_t*> list) {
    std::vector<std::u16string> out;
    for (const char16_t* s : list) out.emplace_back(s);
    return out;
}

}  // namespace

WordProvider::WordProvider()
    : vowels(letters({u"а", u"и", u"е", u"ё", u"о", u"у", u"ы", u"э", u"ю", u"я"})),
      consonants(letters({u"б", u"в", u"г", u"д", u"ж", u"з", u"й", u"к", u"л", u"м", u"н",
                          u"п", u"р", u"с", u"т", u"ф", u"х", u"ц", u"ч", u"ш", u"щ"})),
      other(letters({u"ъ", u"ь"})) {}

WordProvider& WordProvider::instance() {
    auto& p = slot();
    // The instance is built on first use only; later calls return the same object until
    // resetInstance replaces it.
    if (!p) p = std::make_unique<WordProvider>();
    return *p;
}

// Any reference taken earlier from instance() refers to the destroyed object after this.
void WordProvider::resetInstance() { slot() = std::make_unique<WordProvider>(); }

void WordProvider::init(std::span<const std::uint8_t> data) {
    TextLines::each(data, kLines, [this](const TextLines::Line& line) {
        std::u16string word = vek::utf8ToU16(line.text);
        // The index is read before push_back, so it is the new word's position in all_. The length
        // counts UTF-16 code units, so a five-letter word lands under 5.
        byLen_[static_cast<int>(word.size())].push_back(all_.size());
        all_.push_back(std::move(word));
    });
}

void WordProvider::initFrom(const vek::rom::Rom& rom) {
    const plat::heap::Task stage("building the word list");
    if (const vek::Bytes* words = RomNeeds::data(rom, RomNeeds::kWords)) init(*words);
}

std::size_t WordProvider::countOf(std::optional<int> len) const {
    if (!len) return all_.size();
    const auto it = byLen_.find(*len);
    // An unknown length gives 0 without adding an empty entry to byLen_.
    return it == byLen_.end() ? 0 : it->second.size();
}

std::size_t WordProvider::positionOf(std::optional<int> len, std::size_t i) const {
    // at() throws for a length missing from byLen_; rnd and arnd call this only after countOf has
    // found words of that length.
    return len ? byLen_.at(*len)[i] : i;
}

std::u16string WordProvider::rnd(std::optional<int> len) const {
    // An empty result means no index could be drawn, as for a count of 0, and is reported below as
    // no words.
    const auto at = vek::tools::RNG::position(countOf(len));
    if (!at) {
        throw vek::Error(len ? "WordProvider: no words of length " + std::to_string(*len)
                             : std::string("WordProvider: the word list is empty"));
    }
    return all_[positionOf(len, *at)];
}

std::u16string WordProvider::syl() const {
    using vek::tools::RNG;
    // All three are drawn every time, in this order, whether or not the sign is kept.
    const auto v = RNG::oneof(vowels);
    const auto c = RNG::oneof(consonants);
    const auto s = RNG::oneof(other);
    return *v + *c + RNG::chance<std::u16string>(0.1, *s, u"");
}

std::u16string WordProvider::gen(int count) const {
    std::u16string word;
    for (int i = 0; i < count; ++i) word += syl();
    return word;
}

std::vector<std::u16string> WordProvider::arnd(int count, std::optional<int> len) const {
    const std::size_t n = countOf(len);
    // This returns early when there is nothing to shuffle, so the sort never sees an empty list.
    if (n == 0) return {};
    std::vector<std::size_t> positions(n);
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    // Each comparison answers -1 or 1 at random and never 0, so the merge order, and with it the
    // permutation, is random. The orders are not all equally likely.
    stableSort(positions, [](std::size_t, std::size_t) { return vek::tools::RNG::platformRandom() > 0.5 ? -1 : 1; });
    // A count of 0 or less keeps none; a count of 5 over 3 positions keeps 3.
    const std::size_t keep = count <= 0 ? 0 : std::min(positions.size(), static_cast<std::size_t>(count));
    std::vector<std::u16string> words;
    words.reserve(keep);
    // The first keep shuffled positions are all different, so no word position repeats in the
    // result.
    for (std::size_t i = 0; i < keep; ++i) words.push_back(all_[positionOf(len, positions[i])]);
    return words;
}
