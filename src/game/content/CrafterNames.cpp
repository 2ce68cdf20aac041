/*
 * Builds the table of crafter names by specialty on the first call and hands out a reference to
 * that same table from then on.
 */
#include "game/content/CrafterNames.h"

namespace game {

const std::vector<CrafterNameRow>& crafterNames() {
    static const std::vector<CrafterNameRow> rows = [] {
        std::vector<CrafterNameRow> r;
        // Appends one row per name under the given specialty, so the order of these calls and of
        // the names in them is the row order.
        auto add = [&](const char* cls, std::initializer_list<const char*> names) {
            for (const char* n : names) r.push_back({n, cls});
        };
        add("Blacksmithing", {"Sigurd", "Vyre", "Kalas", "Anlow", "Baldur", "Robern", "Elhard", "Giles"});
        add("Woodworking", {"Ral", "Ferel", "Gaerlan", "Morian", "Orlan", "Seylas"});
        add("Armorsmithing", {"Hagrid", "Arnan", "Morak", "Roken", "Rogar", "Ornn"});
        add("Leatherworking", {"Taran", "Galye", "Atiel", "Elyern", "Indis", "Irel", "Eryn"});
        add("Clothworking", {"Azura", "Vencia", "Zoya", "Moria", "Lyne", "Vleda", "Mera", "Sabel"});
        return r;
    }();
    return rows;
}

} // namespace game
