#pragma once
#include <array>
#include <string>
#include <vector>

namespace game {

// One offer of the Silver shop.
struct IAPRow {
    std::string name;
    int price = 200;
    std::string currency = "Silver";
    std::string category = "Items";
    std::string size = "Regular";
    std::string specialTag;
    std::string key;
    std::string crafterItem; // what the purchase grants
    std::array<std::string, 2> desc;
    std::array<std::string, 4> infoText;
    int id = 0; // the row's position, from 1
};

const std::vector<IAPRow>& IAPData();
const IAPRow* findIAP(const std::string& key);

} // namespace game
