#include "game/adventure/Status.h"

#include "engine/system/Error.h"
#include "game/content/StatusData.h"
#include "game/base/RecordFields.h"

namespace game {

Status::Status(const engine::Json& entry) : name(entry.value("status", std::string())) {
    const StatusRow* row = findStatus(name);
    if (row == nullptr) throw engine::Error("No data for status named " + name);
    duration = numberAt(entry, "duration");
    dmgMod = numberAt(entry, "dmgMod");
    physicalDmg = numberAt(entry, "physicalDmg");
    magicalDmg = numberAt(entry, "magicalDmg");
    healAmnt = numberAt(entry, "healAmnt");
    refreshAmnt = numberAt(entry, "refreshAmnt");
    trigger = row->trigger;
    graphic = row->graphic;
    auto it = entry.find("effect");
    bool given = it != entry.end() && it->is_object() && !it->empty();
    effect = given ? *it : row->effect;
}

engine::Json Status::getSaveData() const {
    engine::Json record{{"status", name}};
    // Turns and amounts are whole in play; write them as whole numbers, not as 3.0.
    auto put = [&](const char* key, const std::optional<double>& v) {
        if (v) record[key] = engine::wholeNumbersAsIntegers(*v);
    };
    put("duration", duration);
    put("dmgMod", dmgMod);
    put("physicalDmg", physicalDmg);
    put("magicalDmg", magicalDmg);
    put("healAmnt", healAmnt);
    put("refreshAmnt", refreshAmnt);
    record["effect"] = effect;
    return record;
}

} // namespace game
