#pragma once
#include <string>
#include <vector>

namespace game {

struct FormulaRow {
    std::string name; // the template
    double atk = 0;
    double matk = 0;
    double def = 0;
    double mdef = 0;
    double spd = 0;
    double atkPlv = 0;
    double matkPlv = 0;
    double defPlv = 0;
    double mdefPlv = 0;
    double spdPlv = 0;
    double deflect = 0; // Buckler family only
    double deflectPlv = 0;
    double resist = 0; // the other off-hands (Trinket family, Ring)
    double resistPlv = 0;
    std::vector<std::string> equippable; // hero classes, or the single entry "All"
};

// One row per template, in template id order.
const std::vector<FormulaRow>& formulaData();
// The formula of that template, or nullptr.
const FormulaRow* findFormula(const std::string& name);

} // namespace game
