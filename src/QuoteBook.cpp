#include "QuoteBook.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "vek/Error.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/rom/RomBudget.hpp"

namespace {

constexpr std::string_view kCharge = "data \"quotes.txt\" as quotes";

struct Entry {
    std::weak_ptr<vek::rom::Rom> rom;
    systems::QuoteSystem::Quotes quotes;
    bool anyWord = false;
};

// One entry per ROM still alive; the program has one, tests make many in turn.
std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
}

bool sameRom(const std::weak_ptr<vek::rom::Rom>& a, const std::shared_ptr<vek::rom::Rom>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

systems::QuoteSystem::Quotes QuoteBook::of(const std::shared_ptr<vek::rom::Rom>& rom) {
    if (!rom) throw vek::Error("No ROM to take quotes from");
    auto& list = entries();
    std::erase_if(list, [](const Entry& e) { return e.rom.expired(); });
    auto it = std::find_if(list.begin(), list.end(), [&rom](const Entry& e) { return sameRom(e.rom, rom); });
    if (it == list.end()) {
        const auto* data = rom->data.find("quotes.txt");
        if (!data) throw vek::Error("No data \"quotes.txt\" in the ROM");
        rom->budget.charge(kCharge, footprint(*data));
        Entry entry{rom, std::make_shared<const std::vector<std::u16string>>(systems::QuoteSystem::splitQuotes(*data))};
        // Enemies carrying only empty words could never be killed.
        entry.anyWord = std::any_of(entry.quotes->begin(), entry.quotes->end(),
                                    [](const std::u16string& q) { return q.find_first_not_of(u' ') != q.npos; });
        list.push_back(std::move(entry));
        it = list.end() - 1;
    }
    if (!it->anyWord) throw vek::Error("The data \"quotes.txt\" holds no words");
    return it->quotes;
}

void QuoteBook::chargeTo(vek::rom::Rom& rom) {
    if (const auto* data = rom.data.find("quotes.txt")) rom.budget.charge(kCharge, footprint(*data));
}

std::uint64_t QuoteBook::footprint(std::span<const std::uint8_t> text) {
    // The list sits in one block with its shared count, beside its own buffer.
    constexpr std::uint64_t kSharedControl = 16 + sizeof(void*);  // counts and the control block's vtable
    return vek::rom::RomBudget::heapBlock(kSharedControl + sizeof(std::vector<std::u16string>)) +
           systems::QuoteSystem::splitFootprint(text);
}
