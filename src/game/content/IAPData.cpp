#include "game/content/IAPData.h"

namespace game {

const std::vector<IAPRow>& IAPData() {
    static const std::vector<IAPRow> rows = [] {
        struct Offer {
            const char* name;
            const char* key;
            const char* only;
            const char* crafter;
        };
        const Offer offers[] = {{"Smithy Hammer", "smithy_hammer", "Blacksmith Only", "Blacksmith"},
                                {"Silver Saw", "silver_saw", "Woodworker Only", "Woodworker"},
                                {"King's Anvil", "kings_anvil", "Armorsmith Only", "Armorsmith"},
                                {"Artisan's Mitts", "tanners_mitts", "Leatherworker Only", "Leatherworker"},
                                {"Golden Needle", "golder_needle", "Clothworker Only", "Clothworker"}};
        std::vector<IAPRow> out;
        int id = 1;
        for (const auto& o : offers) {
            IAPRow r;
            r.name = o.name;
            r.key = o.key;
            r.crafterItem = o.name;
            r.desc = {o.only, "Increases Item Quality Chance by 10%"};
            r.infoText = {"Limited one time purchase",
                          std::string("Increases the chance for crafting High Quality Items with the ") +
                              o.crafter,
                          "Ex: Chance for Item +1 goes from 20% -> 30%", "This Item is Permanent"};
            r.id = id++;
            out.push_back(std::move(r));
        }
        return out;
    }();
    return rows;
}

const IAPRow* findIAP(const std::string& key) {
    for (const auto& r : IAPData())
        if (r.key == key) return &r;
    return nullptr;
}

} // namespace game
