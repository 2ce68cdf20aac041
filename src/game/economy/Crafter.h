#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace game {

// A crafter of the shop. The crafting model fills this class out.
class Crafter {
public:
    int id = 0;
    std::string name;
    std::string className; // its specialty
    bool hasCraft = false;
    int64_t craftCompleteTime = 0;

    // A craft whose end time has passed.
    bool isComplete() const;
};

using CrafterPtr = std::shared_ptr<Crafter>;

} // namespace game
