#pragma once
#include <optional>
#include <string>

#include "engine/system/Json.h"

namespace game {

// The generic name of an item crafted without a matching recipe; saved inside the equipment record.
class GenericRecipeRecord {
public:
    std::string name;       // prefix, a blank and the template name
    bool itemImage = false; // the prefix came from a gathered material: show the template's picture

    // {name, itemImage (only when true)}.
    engine::Json getSaveData() const;
    // Null for anything that is not an object with a text name.
    static std::optional<GenericRecipeRecord> fromRecord(const engine::Json& record);

    bool operator==(const GenericRecipeRecord&) const = default;
};

} // namespace game
