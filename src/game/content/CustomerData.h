#pragma once
#include <string>
#include <vector>

namespace game {

struct CustomerRow {
    std::string name;
    std::vector<std::string> prefTable; // 11 preference words, in order
};

// The eight regular customers, in the order the new game creates them.
const std::vector<CustomerRow>& customerData();
const CustomerRow* findCustomer(const std::string& name);

} // namespace game
