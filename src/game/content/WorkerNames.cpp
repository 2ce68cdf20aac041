/*
 * Supplies the fixed list of eleven worker names, built on the first call and shared by reference
 * afterwards.
 */
#include "game/content/WorkerNames.h"

namespace game {

const std::vector<std::string>& workerNames() {
    static const std::vector<std::string> names = {"Jon",   "Sawyer",  "Randy",  "Mason", "Asher", "Reed",
                                                   "Tobias", "Florian", "Waldur", "Rolph", "Davin"};
    return names;
}

} // namespace game
