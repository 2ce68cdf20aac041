#pragma once
#include <string>

#include "engine/system/Json.h"

namespace game {

// A tiered temporary change of one stat.
class Buff {
public:
    // From a buff entry or a BuffRecord.
    explicit Buff(const engine::Json& entry);

    std::string type;
    std::string stat;
    int tier = 0;
    int duration = 0;
    std::string trigger = "On Turn End";

    int addBuff(double unbuffed) const;
    void compileBuff(const engine::Json& entry);
    double getTier() const;
    engine::Json getSaveData() const;
};

} // namespace game
