#pragma once
#include <memory>
#include <string>

namespace game {

// A regular customer of the shop. The sales model fills this class out.
class Customer {
public:
    int id = 0;
    std::string name;
};

using CustomerPtr = std::shared_ptr<Customer>;

} // namespace game
