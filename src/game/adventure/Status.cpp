#include "game/adventure/Status.h"

#include <cmath>
#include <cstdint>

#include "engine/system/Error.h"
#include "game/content/StatusData.h"

namespace game {

namespace {
std::optional<double> number(const engine::Json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}
} // namespace

Status::Status(const engine::Json& entry) : name(entry.value("status", std::string())) {
    const StatusRow* row = findStatus(name);
    if (row == nullptr) throw engine::Error("No data for status named " + name);
    duration = number(entry, "duration");
    dmgMod = number(entry, "dmgMod");
    physicalDmg = number(entry, "physicalDmg");
    magicalDmg = number(entry, "magicalDmg");
    healAmnt = number(entry, "healAmnt");
    refreshAmnt = number(entry, "refreshAmnt");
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
        if (!v) return;
        if (std::isfinite(*v) && std::floor(*v) == *v && std::fabs(*v) < 1e15)
            record[key] = static_cast<std::int64_t>(*v);
        else
            record[key] = *v;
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
