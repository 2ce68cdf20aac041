#pragma once
#include <memory>

#include "game/economy/Character.h"
#include <string>

namespace game {

// A regular customer of the shop. The sales model fills this class out.
class Customer : public Character {
public:
};

using CustomerPtr = std::shared_ptr<Customer>;

} // namespace game
